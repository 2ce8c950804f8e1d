// The thirteen figures of the view window, and the dialog that shows them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.h"

struct RunStatistics {
    std::int16_t totalRuns;
    // The kilometres are those every view shows of the miles beside them (ShownKilometres,
    // values/distance.h): a total converts once, from the total of the miles.
    float totalMiles;
    double totalKm;
    float longestMiles;
    double longestKm;
    float averageMiles;
    double averageKm;
    float bestPracticePacePerMile, bestPracticePacePerKm;        // 1e8: no practice run
    float bestCompetitionPacePerMile, bestCompetitionPacePerKm;  // 1e8: no competition run
    float averagePacePerMile, averagePacePerKm;                  // NO_PACE: no run with a distance above 0
};
constexpr float NO_PACE = 1e8f;

// Over runs first..last of the table (a window inside 0..lastRun holding at least one run).
RunStatistics ComputeRunStatistics(int first, int last);
// The same figures over runs held elsewhere (databases other than the open one), in the
// order given: the sums are single floats, so the order is part of the result.
struct StatisticsRun {
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
};
RunStatistics ComputeStatisticsOf(std::span<const StatisticsRun> runs);

// A pace in minutes as whole seconds: × 60 truncated toward zero; NO_PACE_SECONDS (db/fields.h)
// when that does not fit in 32 bits.
std::int32_t PaceWholeSeconds(float paceMinutes);

// The text of figure `row` (1..13, in the dialog's order) as the dialog and the printed page
// write it: "%d", "%.2f" or the hours-minutes-seconds of a pace. False, and nothing written,
// for a pace figure that found no run (NO_PACE).
constexpr int STATISTIC_TEXT_SIZE = 64;
bool FormatStatistic(const RunStatistics& figures, int row, char* buffer);

BOOL STATISTICSDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
