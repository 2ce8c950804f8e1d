// The thirteen figures of the statistics, computed in the one place that the dialog, the
// printed page and flgtool share. Every stored intermediate is a single float reduced after
// each step, so the last printed digit comes out as users of the program have always seen it.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "state/run_table.h"
#include "stats/statistics.h"
#include "values/distance.h"
#include "values/run_time.h"

static_assert(std::numeric_limits<float>::is_iec559, "paces rely on IEEE single floats");

namespace {

const float SECONDS_PER_MINUTE = 60.0f;

// Products and quotients are formed in double; storing one is where it is reduced. A value
// beyond the float range (a pace over a tiny distance from a foreign file) becomes an
// infinity here rather than through a conversion the language leaves undefined.
float Reduce(double value) {
    constexpr double ROUNDS_TO_INFINITY = 0x1.ffffffp+127;  // FLT_MAX and half its last place
    if (value >= ROUNDS_TO_INFINITY) return std::numeric_limits<float>::infinity();
    if (value <= -ROUNDS_TO_INFINITY) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The kilometres every view shows of the miles; beyond the float range (a foreign file's
// distances) an infinity, as the miles beside them would be.
double KilometresFigure(float miles) {
    const double kilometres = ShownKilometres(miles);
    return std::fabs(kilometres) > FLT_MAX ? Reduce(kilometres) : kilometres;
}

// A run with no distance (or a distance that is not a number) has no pace: dividing by it
// would give infinities or NaN, so it is left out of every pace figure.
bool HasPace(const StatisticsRun& run) { return run.miles > 0.0f; }

float RunMinutes(const StatisticsRun& run) {
    return Reduce(static_cast<double>(run.seconds) / SECONDS_PER_MINUTE);
}

}  // namespace

RunStatistics ComputeRunStatistics(int first, int last) {
    if (first < 0 || last >= MAX_RUNS || last < first) return ComputeStatisticsOf({});
    StatisticsRun runs[MAX_RUNS];
    for (int i = first; i <= last; ++i)
        runs[i - first] = {RunTable[i].miles, RunTable[i].seconds, RunTable[i].kind};
    return ComputeStatisticsOf(
        std::span<const StatisticsRun>(runs, static_cast<std::size_t>(last - first + 1)));
}

RunStatistics ComputeStatisticsOf(std::span<const StatisticsRun> runs) {
    RunStatistics figures{};
    figures.bestPracticePacePerMile = NO_PACE;
    figures.bestPracticePacePerKm = NO_PACE;
    figures.bestCompetitionPacePerMile = NO_PACE;
    figures.bestCompetitionPacePerKm = NO_PACE;
    figures.averagePacePerMile = NO_PACE;
    figures.averagePacePerKm = NO_PACE;
    if (runs.empty()) return figures;
    // Many databases read together may hold more runs than the count's 16 bits: the count
    // is held at its top, and the average divides by the true number.
    const double count = static_cast<double>(runs.size());
    figures.totalRuns = static_cast<std::int16_t>(std::min<std::size_t>(runs.size(), INT16_MAX));

    float sumMiles = 0.0f;
    float longest = 0.0f;
    float sumPacePerMile = 0.0f, sumPacePerKm = 0.0f;
    int runsWithPace = 0;
    for (const StatisticsRun& run : runs) {
        sumMiles = Reduce(static_cast<double>(sumMiles) + run.miles);
        if (run.miles > longest) longest = run.miles;
        if (!HasPace(run)) continue;

        const float minutes = RunMinutes(run);
        const double kms = KilometresOf(run.miles);
        // The best-pace searches compare each pace as stored; the average sums take it at
        // full precision and reduce only the sum.
        const double pacePerMile = static_cast<double>(minutes) / run.miles;
        const double pacePerKm = static_cast<double>(minutes) / kms;
        ++runsWithPace;
        sumPacePerMile = Reduce(sumPacePerMile + pacePerMile);
        sumPacePerKm = Reduce(sumPacePerKm + pacePerKm);

        float* bestPerMile = nullptr;
        float* bestPerKm = nullptr;
        if (run.kind == 0) {
            bestPerMile = &figures.bestPracticePacePerMile;
            bestPerKm = &figures.bestPracticePacePerKm;
        } else if (run.kind == 1) {
            bestPerMile = &figures.bestCompetitionPacePerMile;
            bestPerKm = &figures.bestCompetitionPacePerKm;
        } else {
            continue;  // neither practice nor competition: only the averages count it
        }
        const float mile = Reduce(pacePerMile);
        const float km = Reduce(pacePerKm);
        if (mile < *bestPerMile) *bestPerMile = mile;
        if (km < *bestPerKm) *bestPerKm = km;
    }

    figures.totalMiles = sumMiles;
    figures.totalKm = KilometresFigure(sumMiles);
    figures.longestMiles = longest;
    figures.longestKm = KilometresFigure(longest);
    figures.averageMiles = Reduce(static_cast<double>(sumMiles) / count);
    figures.averageKm = KilometresFigure(figures.averageMiles);
    // The mean of the per-run paces, over the runs that have one.
    if (runsWithPace > 0) {
        figures.averagePacePerMile = Reduce(static_cast<double>(sumPacePerMile) / runsWithPace);
        figures.averagePacePerKm = Reduce(static_cast<double>(sumPacePerKm) / runsWithPace);
    }
    return figures;
}

std::int32_t PaceWholeSeconds(float paceMinutes) {
    // The product of two floats is exact in double, so truncating it never rounds up.
    const double seconds = static_cast<double>(paceMinutes) * SECONDS_PER_MINUTE;
    // A count that does not fit is no pace one can show.
    constexpr double LIMIT = 2147483648.0;
    if (!(seconds < LIMIT && seconds > -LIMIT - 1.0)) return NO_PACE_SECONDS;
    return static_cast<std::int32_t>(seconds);
}

bool FormatStatistic(const RunStatistics& figures, int row, char* buffer) {
    const double numbers[] = {figures.totalMiles, figures.totalKm,      figures.longestMiles,
                              figures.longestKm,  figures.averageMiles, figures.averageKm};
    const float paces[] = {figures.bestPracticePacePerMile,    figures.bestPracticePacePerKm,
                           figures.bestCompetitionPacePerMile, figures.bestCompetitionPacePerKm,
                           figures.averagePacePerMile,         figures.averagePacePerKm};
    if (row == 1) {
        std::snprintf(buffer, STATISTIC_TEXT_SIZE, "%d", figures.totalRuns);
        return true;
    }
    if (row >= 2 && row <= 7) {
        std::snprintf(buffer, STATISTIC_TEXT_SIZE, "%.2f", numbers[row - 2]);
        return true;
    }
    if (row < 8 || row > 13 || paces[row - 8] == NO_PACE) return false;
    FormatHms(PaceWholeSeconds(paces[row - 8]), buffer);
    return true;
}
