// Finding and reading a log's years: which databases belong to it, what a broken one does,
// and that the open database counts as it stands in memory.
#include "years/years_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "state/display_unit.h"
#include "tests/years/years_support.h"
#include "years/years_figures.h"

using namespace yearstest;

namespace {

struct FileCase {
    std::string name;
    int runs;  // -1: bytes that are no database
};

struct SetCase {
    const char* what;
    std::string open;             // the open database's name in the folder
    int openRuns;                 // runs in the table (the file on disk has none)
    std::vector<FileCase> files;  // beside it
    std::map<int, int> years;     // the years expected, with their runs
    int openYear;
    std::vector<std::string> leftOut;  // names expected left out
};

TEST(YearsLog, FindsTheYearsOfTheOpenDatabaseAndReadsEach) {
    const SetCase cases[] = {
        {"gaps between the years",
         "runs-2021.flg",
         4,
         {{"runs-2016.flg", 3}, {"runs-2018.flg", 2}, {"other-2017.flg", 5}, {"runs-20190.flg", 1}},
         {{2016, 3}, {2018, 2}, {2021, 4}},
         2021,
         {}},
        {"a year of no runs",
         "runs-2019.flg",
         2,
         {{"runs-2018.flg", 0}, {"runs-2017.flg", 1}},
         {{2017, 1}, {2018, 0}, {2019, 2}},
         2019,
         {}},
        {"a broken file among them",
         "runs-2020.flg",
         1,
         {{"runs-2018.flg", 2}, {"runs-2019.flg", -1}},
         {{2018, 2}, {2020, 1}},
         2020,
         {"runs-2019.flg"}},
        {"the databases an import makes beside NAME.flg",
         "log.flg",
         3,
         {{"log-2015.flg", 2}, {"log-2016.flg", 1}, {"log-2016-old.flg", 4}, {"logs-2014.flg", 2}},
         {{2015, 2}, {2016, 1}, {2022, 3}},
         2022,
         {}},
        {"the open database with no year and no runs",
         "log.flg",
         0,
         {{"log-2010.flg", 1}},
         {{2010, 1}},
         0,
         {}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Folder folder;
        // The open database's file holds nothing: what counts is the table.
        WriteYear(folder / c.open, {});
        for (const FileCase& file : c.files) {
            if (file.runs < 0) {
                apptest::WriteFile(folder / file.name, "This is a shopping list, not a log.\n");
                continue;
            }
            const Result<NameYear> named = YearInName(file.name);
            const int year = named ? named->year : 0;
            WriteYear(folder / file.name, SomeRuns(year, file.runs));
        }
        const Result<NameYear> openNamed = YearInName(c.open);
        const int openYear = openNamed ? openNamed->year : 2022;
        OpenAs(folder / c.open, SomeRuns(openYear, c.openRuns));

        const YearsLog log = ReadOpenLog();
        std::map<int, int> years;
        for (const LogYear& year : log.years) years[year.year] = static_cast<int>(year.runs.size());
        EXPECT_EQ(years, c.years);
        EXPECT_EQ(log.openYear, c.openYear);
        std::vector<std::string> leftOut;
        for (const std::string& name : c.leftOut)
            leftOut.push_back((folder / name) + " is not a Footlog database file");
        EXPECT_EQ(log.leftOut, leftOut);
        ClearRuns();
    }
}

TEST(YearsLog, TheOpenDatabaseCountsWithItsUnsavedRuns) {
    apptest::Folder folder;
    const YearRuns saved = SomeRuns(2020, 2);
    WriteYear(folder / "runs-2020.flg", saved);
    WriteYear(folder / "runs-2019.flg", SomeRuns(2019, 5));
    YearRuns edited = saved;
    edited.Add(DateOf(2020, 200), 13.1f, 5400, 1);  // typed, not saved
    edited.runs[0].miles = 20.0f;                   // changed, not saved
    OpenAs(folder / "runs-2020.flg", edited);

    const YearsSummary summary = SumYears(ReadOpenLog());
    ASSERT_EQ(summary.years.size(), 2u);
    EXPECT_EQ(summary.years[1].year, 2020);
    EXPECT_EQ(summary.years[1].runs, 3);
    EXPECT_EQ(summary.years[1].figures.longestMiles, 20.0f);
    EXPECT_EQ(summary.lifetime.runs, 8);
    ClearRuns();
}

TEST(YearsLog, ARunGoesToTheYearOfItsDateAndAnUndatedOneToItsDatabasesYear) {
    apptest::Folder folder;
    YearRuns mixed;
    mixed.Add("12/31/2017", 3.0f, 1500);  // a late run kept in the next year's database
    mixed.Add("13/01/2018", 4.0f, 1800);  // no date one can read: the name's year
    mixed.Add("-3/-1/2018", 5.0f, 2000);  // a negative month or day is no day of any year
    mixed.Add("01/02/2018", 6.0f, 2400);
    WriteYear(folder / "runs-2018.flg", mixed);
    YearRuns undated;
    undated.Add("xx/yy/zzzz", 7.0f, 2500);
    OpenAs(folder / "runs.flg", undated);

    const YearsLog log = ReadOpenLog();
    ASSERT_EQ(log.years.size(), 2u);
    EXPECT_EQ(log.years[0].year, 2017);
    EXPECT_EQ(log.years[0].runs.size(), 1u);
    EXPECT_EQ(log.years[1].year, 2018);
    EXPECT_EQ(log.years[1].runs.size(), 3u);
    ASSERT_EQ(log.undated.size(), 1u);
    EXPECT_EQ(SumYears(log).lifetime.runs, 5);
    ClearRuns();
}

TEST(YearsLog, TheDatabasesNamedAreReadAndNoOthers) {
    apptest::Folder folder;
    WriteYear(folder / "a-2010.flg", SomeRuns(2010, 2));
    WriteYear(folder / "a-2011.flg", SomeRuns(2011, 3));
    WriteYear(folder / "b-2012.flg", SomeRuns(2012, 1));
    const YearsLog log = ReadNamedLog({folder / "a-2010.flg", folder / "b-2012.flg", folder / "missing.flg"});
    ASSERT_EQ(log.years.size(), 2u);
    EXPECT_EQ(log.years[0].year, 2010);
    EXPECT_EQ(log.years[1].year, 2012);
    EXPECT_EQ(log.openYear, 0);
    ASSERT_EQ(log.leftOut.size(), 1u);
    EXPECT_EQ(log.leftOut[0], (folder / "missing.flg") + " cannot be opened: " + std::strerror(ENOENT));
}

TEST(YearsLog, AFolderNamedLikeAYearIsPassedOver) {
    apptest::Folder folder;
    std::filesystem::create_directory(folder / "runs-2018.flg");
    WriteYear(folder / "runs-2017.flg", SomeRuns(2017, 1));
    OpenAs(folder / "runs-2019.flg", SomeRuns(2019, 1));
    const YearsLog log = ReadOpenLog();
    EXPECT_EQ(log.years.size(), 2u);
    ASSERT_EQ(log.leftOut.size(), 1u);
    ClearRuns();
}

// Past the limit the oldest years are left out, each named once, and the newest are read.
TEST(YearsLog, PastTheLimitTheOldestYearsAreLeftOutAndNamedOnce) {
    apptest::Folder folder;
    for (int year = 1923; year <= 2024; ++year)
        WriteYear(folder / ("runs-" + std::to_string(year) + ".flg"), SomeRuns(year, 1));
    OpenAs(folder / "runs-2025.flg", SomeRuns(2025, 1));
    const YearsLog log = ReadOpenLog();
    // 102 files besides the open one: the two oldest give way.
    EXPECT_EQ(log.leftOut,
              (std::vector<std::string>{
                  (folder / "runs-1923.flg") + " (a log reads the newest 100 years besides the open one)",
                  (folder / "runs-1924.flg") + " (a log reads the newest 100 years besides the open one)"}));
    ASSERT_EQ(log.years.size(), 101u);
    EXPECT_EQ(log.years.front().year, 1925);
    EXPECT_EQ(log.years.back().year, 2025);
    ClearRuns();
}

// A year file cut inside its last record is read to the run before, and named for it.
TEST(YearsLog, AYearFileCutShortIsNamed) {
    apptest::Folder folder;
    const YearRuns three = SomeRuns(2019, 3);
    const std::string bytes = apptest::DatabaseBytes(three.Records());
    apptest::WriteFile(folder / "runs-2019.flg", bytes.substr(0, bytes.size() - 40));
    WriteYear(folder / "runs-2018.flg", SomeRuns(2018, 2));
    OpenAs(folder / "runs-2020.flg", SomeRuns(2020, 1));
    const YearsLog log = ReadOpenLog();
    EXPECT_EQ(log.leftOut, std::vector<std::string>{(folder / "runs-2019.flg") +
                                                    ": its last run, cut short by the end of the file"});
    ASSERT_EQ(log.years.size(), 3u);
    EXPECT_EQ(log.years[1].runs.size(), 2u);
    ClearRuns();
}

TEST(YearsLog, TheYearOfANameIsItsLastGroupOfExactlyFourDigits) {
    const struct {
        const char* path;
        int place;
        int year;
    } cases[] = {
        {"runs-2019.flg", 5, 2019},       {"/logs/2015/runs.flg", -1, 0},
        {"2018-runs-2019.flg", 10, 2019}, {"runs-20190.flg", -1, 0},
        {"runs-0999.flg", -1, 0},         {"/a/b/2016.flg", 5, 2016},
        {"runs2017v2.flg", 4, 2017},      {"", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Result<NameYear> named = YearInName(c.path);
        EXPECT_EQ(named ? static_cast<int>(named->place) : -1, c.place);
        EXPECT_EQ(named ? named->year : 0, c.year);
    }
}

}  // namespace
