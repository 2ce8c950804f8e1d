// Summing a log's years. Every figure a year shares with the statistics is the
// statistics' own (ComputeStatisticsOf, FormatStatistic), so a year's row shows what the
// Statistics dialog shows for that year's database viewed whole.
#include "years/years_figures.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "db/fields.h"
#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "state/list_heads.h"
#include "values/distance.h"

namespace {

struct RecordDistance {
    const char* name;
    double kilometres;
};

const RecordDistance* Distances() {
    static const RecordDistance all[RECORD_DISTANCES] = {
        {"1 mile", KilometresOf(1.0f)}, {"5 km", 5.0},        {"10 km", 10.0},
        {"Half marathon", 21.0975},     {"Marathon", 42.195},
    };
    return all;
}

// A total rounded half up to whole hundredths, as a view rounds what it shows; in double,
// so that no total a hostile file gives (an infinity, a NaN) meets an integer conversion.
double Hundredths(double total) { return std::floor(total * 100 + 0.5); }

// The miles of runs summed exactly: a double holds a sum of many floats without the
// drift a single float gathers over thousands of runs.
double MilesOf(const std::vector<const LogRun*>& runs) {
    double miles = 0;
    for (const LogRun* run : runs) miles += run->miles;
    return miles;
}

YearFigures Figures(int year, const std::vector<const LogRun*>& runs) {
    std::vector<StatisticsRun> counted;
    counted.reserve(runs.size());
    YearFigures row{year, static_cast<std::int64_t>(runs.size()), 0, 0, 0, {}};
    for (const LogRun* run : runs) {
        counted.push_back({run->miles, run->seconds, run->kind});
        row.seconds += run->seconds;
    }
    const double miles = MilesOf(runs);
    row.mileHundredths = Hundredths(miles);
    row.kmHundredths = Hundredths(miles * KM_PER_MILE);
    row.figures = ComputeStatisticsOf(counted);
    return row;
}

void TakeRecords(const LogRun& run, YearRecord* records) {
    for (int d = 0; d < RECORD_DISTANCES; ++d) {
        const std::optional<std::int32_t> seconds =
            RecordSeconds(run.miles, run.seconds, Distances()[d].kilometres);
        if (!seconds) continue;
        YearRecord& record = records[d];
        if (record.found && record.seconds <= *seconds) continue;
        record = {true, *seconds, run};
    }
}

std::string Statistic(const RunStatistics& figures, int row) {
    char text[STATISTIC_TEXT_SIZE];
    return FormatStatistic(figures, row, text) ? std::string(text) : std::string("-");
}

// The columns hold the most a log can have: 101 databases besides the open one of 1000
// runs each (six digits of runs), each up to 1000 miles (twelve characters of kilometres)
// and 99:59:59 (fourteen of hours).
constexpr ListHead MILE_YEAR_HEADS[YEAR_LINE_HEAD_COUNT] = {
    {"Year", 0},      {"Runs", 10},    {"Miles", 18},     {"Time", 32},
    {"Avg pace", 48}, {"Longest", 60}, {"Best prac", 70}, {"Best comp", 82},
};
constexpr ListHead KILOMETRE_YEAR_HEADS[YEAR_LINE_HEAD_COUNT] = {
    {"Year", 0},         {"Runs", 10},    {"Km", 18},        {"Time", 32},
    {"Avg pace/km", 48}, {"Longest", 60}, {"Best prac", 70}, {"Best comp", 82},
};
constexpr ListHead MILE_RECORD_HEADS[RECORD_LINE_HEAD_COUNT] = {
    {"Record", 0}, {"Time", 16}, {"Date", 27}, {"Miles run", 40}};
constexpr ListHead KILOMETRE_RECORD_HEADS[RECORD_LINE_HEAD_COUNT] = {
    {"Record", 0}, {"Time", 16}, {"Date", 27}, {"Km run", 40}};

}  // namespace

std::optional<std::int32_t> RecordSeconds(float miles, std::int32_t seconds, double standard) {
    if (!(miles > 0.0f) || seconds <= 0) return std::nullopt;
    // In full, as a pace takes them: the record is timed, not shown.
    const double kilometres = KilometresOf(miles);
    if (!(kilometres >= standard * (1 - RECORD_MARGIN) && kilometres <= standard * (1 + RECORD_MARGIN)))
        return std::nullopt;
    // 13.11 miles typed for a half marathon is 0.8 m long: that run is the half marathon,
    // and scaling it would make the record a second faster than the runner ran.
    if (Hundredths(miles) == Hundredths(standard * MILES_PER_KM)) return seconds;
    const double scaled = std::round(seconds * (standard / kilometres));
    if (!(scaled < 2147483648.0)) return std::nullopt;
    return static_cast<std::int32_t>(scaled);
}

const char* RecordName(int distance) {
    return distance >= 0 && distance < RECORD_DISTANCES ? Distances()[distance].name : "";
}

YearsSummary SumYears(const YearsLog& log) {
    YearsSummary summary{};
    std::vector<const LogRun*> all;
    for (const LogYear& year : log.years) {
        std::vector<const LogRun*> runs;
        runs.reserve(year.runs.size());
        for (const LogRun& run : year.runs) {
            runs.push_back(&run);
            all.push_back(&run);
            TakeRecords(run, summary.records);
        }
        summary.years.push_back(Figures(year.year, runs));
    }
    std::vector<const LogRun*> undated;
    for (const LogRun& run : log.undated) {
        all.push_back(&run);
        undated.push_back(&run);
        TakeRecords(run, summary.records);
    }
    summary.lifetime = Figures(0, all);
    // The lifetime is what the rows above it add up to, not a sum of its own.
    const YearFigures rest = Figures(0, undated);
    summary.lifetime.mileHundredths = rest.mileHundredths;
    summary.lifetime.kmHundredths = rest.kmHundredths;
    for (const YearFigures& row : summary.years) {
        summary.lifetime.mileHundredths += row.mileHundredths;
        summary.lifetime.kmHundredths += row.kmHundredths;
    }
    return summary;
}

std::string FormatTotalTime(std::int64_t seconds) {
    if (seconds < 0) return "--:--:--";
    char text[48];
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02d:%02d", seconds / 3600,
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

const ListHead* YearLineHeads() {
    return displayUnit == DISPLAY_KILOMETRES ? KILOMETRE_YEAR_HEADS : MILE_YEAR_HEADS;
}

const ListHead* RecordLineHeads() {
    return displayUnit == DISPLAY_KILOMETRES ? KILOMETRE_RECORD_HEADS : MILE_RECORD_HEADS;
}

std::string FormatYearLine(const YearFigures& row) {
    // The statistics' rows in the display unit: total, longest, best practice, best
    // competition and average pace, each per mile or per kilometre.
    const int km = displayUnit == DISPLAY_KILOMETRES ? 1 : 0;
    char year[16], runs[32];
    if (row.year == 0)
        std::snprintf(year, sizeof year, "Lifetime");
    else
        std::snprintf(year, sizeof year, "%d", row.year);
    std::snprintf(runs, sizeof runs, "%" PRId64, row.runs);
    char total[STATISTIC_TEXT_SIZE];
    std::snprintf(total, sizeof total, "%.2f", (km ? row.kmHundredths : row.mileHundredths) / 100);
    const RunStatistics& f = row.figures;
    char line[256];
    std::snprintf(line, sizeof line, "%-8s  %-6s  %-12s  %-14s  %-10s  %-8s  %-10s  %s", year, runs, total,
                  FormatTotalTime(row.seconds).c_str(), Statistic(f, 12 + km).c_str(),
                  Statistic(f, 4 + km).c_str(), Statistic(f, 8 + km).c_str(), Statistic(f, 10 + km).c_str());
    return line;
}

std::string FormatRecordLine(const YearsSummary& summary, int distance) {
    if (distance < 0 || distance >= RECORD_DISTANCES) return {};
    const YearRecord& record = summary.records[distance];
    char line[160];
    if (!record.found) {
        std::snprintf(line, sizeof line, "%-14s  %-9s  %-11s  %s", RecordName(distance), "-", "-", "-");
        return line;
    }
    char time[16];
    FormatHms(record.seconds, time);
    std::snprintf(line, sizeof line, "%-14s  %-9s  %-11s  %.2f", RecordName(distance), time, record.run.date,
                  ShownDistance(record.run.miles));
    return line;
}

std::vector<std::string> AllYearsLines(const YearsSummary& summary) {
    std::vector<std::string> lines;
    lines.push_back(FormatListHeads(YearLineHeads(), YEAR_LINE_HEAD_COUNT));
    for (const YearFigures& row : summary.years) lines.push_back(FormatYearLine(row));
    lines.push_back(FormatYearLine(summary.lifetime));
    lines.emplace_back();
    lines.push_back(FormatListHeads(RecordLineHeads(), RECORD_LINE_HEAD_COUNT));
    for (int d = 0; d < RECORD_DISTANCES; ++d) lines.push_back(FormatRecordLine(summary, d));
    return lines;
}
