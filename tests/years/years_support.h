// What the tests of a log's years share: year databases written into a scratch folder, and
// the open database as the run table holds it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "state/shell.h"
#include "tests/app/app_harness.h"
#include "tests/support/run_fill.h"

namespace yearstest {

using apptest::Run;

// "MM/DD/YYYY" of a day of the program's 365-day year.
inline std::string DateOf(int year, int day) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (month < 11 && day > lengths[month]) day -= lengths[month++];
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month + 1, day, year);
    return text;
}

// Runs held as strings, so the Run records that point into them stay valid.
struct YearRuns {
    std::vector<std::string> dates;
    std::vector<Run> runs;
    void Add(const std::string& date, float miles, std::int32_t seconds, std::int16_t kind = 0) {
        dates.push_back(date);
        runs.push_back({nullptr, miles, seconds, kind, "Loop"});
    }
    std::vector<Run> Records() const {
        std::vector<Run> out = runs;
        for (std::size_t i = 0; i < out.size(); ++i) out[i].date = dates[i].c_str();
        return out;
    }
    std::vector<TestRun> TableRuns() const {
        std::vector<TestRun> out;
        for (std::size_t i = 0; i < runs.size(); ++i)
            out.push_back({dates[i], runs[i].miles, runs[i].seconds, runs[i].kind, "Loop"});
        return out;
    }
};

// A year of `count` runs of varied length and kind, the n-th on day 1 + 3n.
inline YearRuns SomeRuns(int year, int count) {
    YearRuns y;
    for (int i = 0; i < count; ++i)
        y.Add(DateOf(year, 1 + (3 * i) % 365), 2.5f + static_cast<float>(i % 7) * 1.13f, 1200 + 97 * i,
              static_cast<std::int16_t>(i % 4 == 3));
    return y;
}

inline void WriteYear(const std::string& path, const YearRuns& runs) {
    apptest::WriteFile(path, apptest::DatabaseBytes(runs.Records()));
}

// Opens `path` as the program would hold it: its name in databasePath, these runs in the table.
inline void OpenAs(const std::string& path, const YearRuns& runs) {
    std::snprintf(databasePath, sizeof databasePath, "%s", path.c_str());
    FillRuns(runs.TableRuns());
}

}  // namespace yearstest
