// Importing one year of runs that do not all fit the open database: the whole year, from
// its first day to its last, and a word for every run the year's dates left out. Counts in
// these messages are plain digits on every desktop, a German one included.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "tests/app/app_harness.h"
#include "tests/support/run_fill.h"

using namespace apptest;

namespace {

constexpr UINT CMD_IMPORT = 123;
constexpr int FOUND_TEXT = 101, YEAR_LIST = 102, ONE_YEAR = 103;

// A database of `count` runs of 1990 to 1992, none of them on a day of the CSVs below.
std::string OldRuns(int count) {
    static std::vector<std::string> dates;
    dates.clear();
    for (int i = 0; i < count; ++i) {
        char date[11];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + i % 12, 1 + i % 28, 1990 + i / 336);
        dates.push_back(date);
    }
    std::vector<Run> runs;
    for (int i = 0; i < count; ++i) runs.push_back({dates[i].c_str(), 3, 1500 + i, 0, ""});
    return DatabaseBytes(runs);
}

// What the years dialog said, the summary after it and the table's dates then.
struct Shown {
    std::string found;
    std::vector<std::string> years;
    std::string counts;
    std::vector<std::string> dates;
};

// Opens the database, imports the CSV choosing the year at `line` of the years dialog, and
// quits without saving.
Shown ImportOneYear(const std::string& database, const std::string& csv, int line) {
    Shown shown;
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({csv});
        scripted::ScriptDialog("ImportYears",
                               {scripted::Inspect([&](HWND dialog) {
                                    shown.found = TextOf(GetDlgItem(dialog, FOUND_TEXT));
                                    shown.years = ListLines(dialog, YEAR_LIST);
                                }),
                                scripted::ChooseLine(YEAR_LIST, line), scripted::Click(ONE_YEAR)});
        scripted::ScriptDialog(
            "IMPORTSUMMARY",
            {scripted::Inspect([&](HWND dialog) { shown.counts = TextOf(GetDlgItem(dialog, 101)); }),
             scripted::Click(IDOK)});
        Command(CMD_IMPORT);
        shown.dates = TableDates();
        Quit();
    });
    RunFootlog(database);
    return shown;
}

// The year chosen runs from 1 January to 31 December: both ends are imported, and the runs
// of the years around it are counted as left out.
TEST(ImportOneYear, TakesTheYearFromItsFirstToItsLastDay) {
    Folder folder;
    const std::string database = folder / "full.flg";
    WriteFile(database, OldRuns(995));
    WriteFile(folder / "ends.csv",
              "date,miles,seconds\n"
              "2019-12-31,3,1000\n"
              "2020-01-01,4,1500\n2020-06-01,4,1600\n2020-07-01,4,1700\n2020-12-31,4,1800\n"
              "2021-01-01,5,2000\n");
    const Shown shown = ImportOneYear(database, folder / "ends.csv", 1);
    EXPECT_EQ(shown.years, (std::vector<std::string>{"2019: 1 run", "2020: 4 runs", "2021: 1 run"}));
    EXPECT_EQ(shown.counts, "4 runs imported, 2 outside the dates asked.");
    ASSERT_EQ(shown.dates.size(), 999u);
    EXPECT_EQ(std::vector<std::string>(shown.dates.end() - 4, shown.dates.end()),
              (std::vector<std::string>{"01/01/2020", "06/01/2020", "07/01/2020", "12/31/2020"}));
    ExpectNoScriptFailures();
}

// On a German desktop, where "1,204" reads as a decimal, counts of a thousand and more are
// written as they are everywhere else: in plain digits.
TEST(ImportOneYear, CountsArePlainDigitsOnAGermanDesktop) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps makes it)";
    Folder folder;
    const std::string database = folder / "empty.flg";
    WriteFile(database, DatabaseBytes({}));
    // 1000 runs of 2019, one a day and then again, and 204 of 2020.
    std::string csv = "date,miles,seconds\n";
    for (int i = 0; i < 1204; ++i) {
        const int year = i < 1000 ? 2019 : 2020;
        const int day = i < 1000 ? i % 365 : i - 1000;
        char line[64];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d,3,%d\n", year, 1 + day / 28 % 12, 1 + day % 28,
                      1000 + i);
        csv += line;
    }
    WriteFile(folder / "many.csv", csv);
    const Shown shown = ImportOneYear(database, folder / "many.csv", 1);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(shown.found,
              "1204 runs were found: too many for this database, which holds 0 runs and can keep 1000.");
    EXPECT_EQ(shown.years, (std::vector<std::string>{"2019: 1000 runs", "2020: 204 runs"}));
    EXPECT_EQ(shown.counts, "204 runs imported, 1000 outside the dates asked.");
    ExpectNoScriptFailures();
}

}  // namespace
