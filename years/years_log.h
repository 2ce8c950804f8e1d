// The years of a log: a runner's databases of one year each, read together. Since an
// archive lands as one database per year ("runs-2016.flg" ... "runs-2025.flg", or
// "NAME-2019.flg" beside an open "NAME.flg"), the questions asked of a whole log (how far
// in all, this year against last year, the best 10 km) need them all at once. Nothing
// here writes a database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/run_table.h"
#include "values/result.h"

// What a year's figures, records and graph need of a run.
struct LogRun {
    char date[DATE_BLOCK_SIZE];  // as stored; date[10] is always NUL
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
};

struct LogYear {
    int year;
    std::vector<LogRun> runs;  // databases in the order of their years, runs in file order
};

struct YearsLog {
    std::vector<LogYear> years;   // ascending, each once; a database of no runs still gives its year
    std::vector<LogRun> undated;  // runs with no date one can read: in the lifetime only
    int openYear = 0;             // the year of the open database, 0 when it has none
    // What was left out, as the words after "Left out: ": a database found or named that
    // could not be read ("PATH is not a Footlog database file"), one past the limit ("PATH
    // (a log reads the newest 100 years besides the open one)"), the last run of a file cut
    // short ("PATH: its last run, cut short by the end of the file"). The others are read.
    std::vector<std::string> leftOut;
    int databasesRead = 0;  // files read, each once however often it was named
};

// At most this many databases besides the open one are read: a runner's lifetime of years.
// More (a folder of generated files) are named and left out, the oldest first, so the work
// stays bounded. A database named twice (another path, a link) is read once.
constexpr int MAX_YEAR_DATABASES = 100;

// A four-digit year of a name: where the last group of exactly four digits starts, within
// the file name (not its folder), and its value 1000..3000.
struct NameYear {
    std::size_t place;
    int year;
};
// Refused when the name has none.
Result<NameYear> YearInName(const std::string& path);

struct YearFile {
    int year;
    std::string path;
};
// The other databases of the log of `path`, by year: the names that are path's with another
// year in the same place (runs-2019.flg: runs-2018.flg, runs-2020.flg) or, for a name
// without a year, NAME-YYYY.flg beside NAME.flg. Folders and other non-files are passed over.
std::vector<YearFile> FindYearFiles(const std::string& path);

// The log of the open database (databasePath), which counts as the run table holds it,
// unsaved changes and all, together with the year databases found beside it.
YearsLog ReadOpenLog();
// The log of these databases only, each read from its file.
YearsLog ReadNamedLog(const std::vector<std::string>& paths);

// The day of a run's year, 1..365, in the program's day numbers (years of 365 days); the
// stored date's failure when it is no real day.
Result<int> RunDayOfYear(const char* date);
