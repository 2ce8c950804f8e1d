// The figures of a log's years: one row per year and one for the lifetime, worked out by
// the statistics' own rule (stats/), and the records at the standard distances. The
// texts are the ones the dialog, the printed page and flgtool all show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/list_heads.h"
#include "stats/statistics.h"
#include "years/years_log.h"

struct YearFigures {
    int year;              // 0 for the lifetime row
    std::int64_t runs;     // the true count; the statistics' own is 16 bits
    std::int64_t seconds;  // the time of every run
    // The distance in hundredths of a mile and of a kilometre, as the row shows it: each a
    // year's exact sum rounded half up once, and the lifetime's the sum of the years' rows
    // (and of the undated runs), so that the rows add up to it on the page.
    double mileHundredths, kmHundredths;
    RunStatistics figures;  // as the Statistics dialog would show them for these runs
};

// The standard distances of the records, in kilometres; the mile is the stored mile's.
// A run's kilometres are taken in full (KilometresOf, values/distance.h).
constexpr int RECORD_DISTANCES = 5;
const char* RecordName(int distance);  // "1 mile", "5 km", "10 km", "Half marathon", "Marathon"

struct YearRecord {
    bool found;
    std::int32_t seconds;  // the run's time at the standard distance (RecordSeconds)
    LogRun run;            // the run it comes from
};

struct YearsSummary {
    std::vector<YearFigures> years;  // as the log's years
    YearFigures lifetime;            // every run, undated ones too
    YearRecord records[RECORD_DISTANCES];
};

// A run counts for a standard distance when its distance lies within 2 % of it (both ends
// included) and it has a time; its time is scaled to the standard distance. The fastest
// wins, the earlier of two equal ones.
constexpr double RECORD_MARGIN = 0.02;
// The time a run gives a standard distance (kilometres); none when it does not count. A
// run whose miles are the standard's to the hundredth the dialogs keep is that distance
// and counts with its own time; any other is scaled and rounded to the nearest second.
std::optional<std::int32_t> RecordSeconds(float miles, std::int32_t seconds, double standard);
YearsSummary SumYears(const YearsLog& log);

// The columns of a year row and a record line, in the display unit. Each text is whole
// and fits the list's columns: YEAR_LINE_HEAD_COUNT and RECORD_LINE_HEAD_COUNT heads.

constexpr int YEAR_LINE_HEAD_COUNT = 8;
const ListHead* YearLineHeads();
std::string FormatYearLine(const YearFigures& row);
constexpr int RECORD_LINE_HEAD_COUNT = 4;
const ListHead* RecordLineHeads();
std::string FormatRecordLine(const YearsSummary& summary, int distance);
// A time of many hours: "HH:MM:SS" with as many digits of hours as it needs.
std::string FormatTotalTime(std::int64_t seconds);

// The whole table as lines of text, for paper and for flgtool: the year heads, a line per
// year, the lifetime line, then the record heads and a line per record.
std::vector<std::string> AllYearsLines(const YearsSummary& summary);
