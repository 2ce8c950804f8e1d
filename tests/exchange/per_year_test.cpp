// One database per year: each year's runs into its own database, created or loaded, under
// the duplicate rule and the 1000-run limit; what cannot be loaded fails its year alone; a dry
// run writes nothing; the open table and database stay as they were; the same bytes as an
// import of that year into one database, and with one worker as with four.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/stored_database.h"
#include "entry/calendar.h"
#include "exchange/table/import.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace {

// Builds a run as the stored database holds it; snprintf cuts the date to the field's size and
// always ends it with a terminator.
StoredRun Stored(const char* date, float miles, std::int32_t seconds) {
    StoredRun run;
    std::snprintf(run.date, sizeof run.date, "%s", date);
    run.miles = miles;
    run.seconds = seconds;
    return run;
}

// A database's runs as "date miles seconds", in file order.
std::vector<std::string> RunsOf(const std::string& path) {
    // A database that cannot be read gives a one-line list holding its reason, so a failed
    // expectation shows why instead of an empty list.
    const Result<StoredDatabase> database = ReadStoredDatabase(path.c_str());
    if (!database) return {database.Reason()};
    std::vector<std::string> runs;
    for (const StoredRun& run : database->runs) {
        char line[80];
        // Miles are rounded to two places, so the 10000 metres of the 2021 TCX below read as 6.21.
        std::snprintf(line, sizeof line, "%s %.2f %d", run.date, run.miles, run.seconds);
        runs.push_back(line);
    }
    return runs;
}

// A year's report as one line.
std::string Line(const YearReport& year) {
    char line[200];
    // Each flag is added only when set, and a failure only when not empty. The string made by the
    // concatenation lasts until snprintf returns, and anything past 199 characters is cut.
    std::snprintf(line, sizeof line, "%d: %d imported, %d skipped%s%s%s", year.year, year.imported,
                  year.skipped, year.created ? ", created" : "", year.tooMany ? ", too many" : "",
                  year.failure.empty() ? "" : (", " + year.failure).c_str());
    return line;
}

// Keeps the report's own order of years, which the tests expect to be ascending.
std::vector<std::string> Lines(const PerYearReport& report) {
    std::vector<std::string> lines;
    for (const YearReport& year : report.years) lines.push_back(Line(year));
    return lines;
}

class PerYear : public testing::Test {
protected:
    void SetUp() override {
        // The window's own database stays open throughout.
        FillRuns({{"01/02/2024", 2, 900, 0, "open"}, {"01/03/2024", 3, 1200, 1, ""}}, {0, 7, 1});
        // The open database's path names a file that is never written, so any write to it would
        // show in ExpectTheOpenDatabaseUntouched.
        std::snprintf(databasePath, sizeof databasePath, "%s", (scratch / "open.flg").c_str());
        std::filesystem::create_directories(scratch / "in");
    }
    // Puts the shared run table, path and view settings back as a new database has them, so no
    // test sees another's state.
    void TearDown() override {
        ClearRuns();
        databasePath[0] = '\0';
        viewSettings = {1, 1, 0};
    }

    std::string Pattern() const { return scratch / "runs-%Y.flg"; }
    // Builds the path for a year by hand, not through YearPath, so the tests check where
    // ImportPerYear writes rather than repeat it.
    std::string Year(int year) const { return scratch / ("runs-" + std::to_string(year) + ".flg"); }
    // The default of zero workers is passed on as it stands; only the last test sets a count.
    PerYearReport Import(const std::vector<std::string>& sources, const ImportOptions& options = {},
                         unsigned workers = 0) {
        ReadingOptions how;
        how.workers = workers;
        return ImportPerYear(ReadImport(sources, how), Pattern(), options);
    }
    // Whatever an import per year did, the open database is as it was.
    void ExpectTheOpenDatabaseUntouched() {
        // Only the two runs SetUp filled are there, at indices 0 and 1.
        EXPECT_EQ(lastRun, 1);
        EXPECT_EQ(BlockText(RunTable[0].notesBlock), "open");
        EXPECT_EQ(BlockText(RunTable[1].dateBlock), "01/03/2024");
        EXPECT_EQ(std::string(databasePath), scratch / "open.flg");
        EXPECT_EQ(viewSettings.viewCount, 7);
        // The path was never written, and an import per year must not create it.
        EXPECT_FALSE(std::filesystem::exists(scratch / "open.flg"));
    }

    ScratchFolder scratch;
    // The machine's zone is fixed to UTC for each test, so the days written in the sources are the
    // days their runs get.
    MachineZone zone{"UTC"};
};

TEST_F(PerYear, EachYearGoesIntoItsOwnDatabaseCreatedOrLoaded) {
    // 2020 exists: one of its runs is imported again, and its view settings stay.
    StoredDatabase old;
    old.settings = {0, 3, 1};
    old.runs = {Stored("06/01/2020", 3, 1500)};
    // An empty reason means the write went through.
    ASSERT_EQ(WriteStoredDatabase(Year(2020).c_str(), old).Reason(), "");
    WriteWhole(
        scratch / "in/a.csv",
        "date,miles,seconds\n2020-06-01,3,1500\n2019-12-31,4,2000\n2020-01-15,5,2500\n2019-03-02,2,1000\n");
    WriteWhole(scratch / "in/b.tcx", RunTcx("2019-03-02", 3219, 1000));  // the row of 03/02/2019 again
    WriteWhole(scratch / "in/c.tcx", RunTcx("2021-07-04", 10000, 3000));

    // The folder is a single source, so one SourceReport gathers the lines of all three files. In
    // 2019 the CSV row and the December run go in and b.tcx is skipped; in 2020 the January run
    // goes in and the June row is skipped.
    const PerYearReport report = Import({scratch / "in"});
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{"2019: 2 imported, 1 skipped, created", "2020: 1 imported, 1 skipped",
                                        "2021: 1 imported, 0 skipped, created"}));
    // The totals are the sums over the years: 2 + 1 + 1 imported and 1 + 1 + 0 skipped.
    EXPECT_EQ(report.totals.imported, 4);
    EXPECT_EQ(report.totals.skipped, 2);
    EXPECT_EQ(report.totals.failed, 0);
    ASSERT_EQ(report.totals.sources.size(), 1u);
    EXPECT_EQ(report.totals.sources[0].skippedLines,
              (std::vector<std::string>{"in/a.csv, line 2: already in the database",
                                        "in/b.tcx, 03/02/2019: read twice in this import"}));
    // Each database holds its year's runs in date order.
    EXPECT_EQ(RunsOf(Year(2019)), (std::vector<std::string>{"03/02/2019 2.00 1000", "12/31/2019 4.00 2000"}));
    EXPECT_EQ(RunsOf(Year(2020)), (std::vector<std::string>{"01/15/2020 5.00 2500", "06/01/2020 3.00 1500"}));
    EXPECT_EQ(RunsOf(Year(2021)), (std::vector<std::string>{"07/04/2021 6.21 3000"}));
    const Result<StoredDatabase> kept = ReadStoredDatabase(Year(2020).c_str());
    ASSERT_EQ(kept.Reason(), "");
    EXPECT_EQ(kept->settings.viewCount, 3);
    ExpectTheOpenDatabaseUntouched();
}

TEST_F(PerYear, AYearPastAThousandGetsNothingAndTheOthersGoIn) {
    StoredDatabase full;
    // Each run gets its own number of seconds, from 600 to 1598. That leaves room for one more
    // run, and the CSV brings two for 2021.
    for (int i = 0; i < 999; ++i) full.runs.push_back(Stored("01/01/2021", 1, 600 + i));
    ASSERT_EQ(WriteStoredDatabase(Year(2021).c_str(), full).Reason(), "");
    // The file's bytes are kept so the test can show that a refused year is not rewritten at all.
    const std::string before = ReadWhole(Year(2021));
    WriteWhole(scratch / "in/a.csv",
               "date,miles,seconds\n2021-05-01,3,1500\n2022-05-01,3,1500\n2021-05-02,3,1500\n");

    // 999 + 2 would pass the limit, so neither 2021 run goes in, while 2022 still gets its one
    // run.
    const PerYearReport report = Import({scratch / "in/a.csv"});
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"2021: 0 imported, 0 skipped, too many",
                                                       "2022: 1 imported, 0 skipped, created"}));
    EXPECT_EQ(report.totals.imported, 1);
    EXPECT_EQ(report.totals.refused, 2);  // the two runs of 2021 failed: no room for them
    // The source counts only the run that went in.
    EXPECT_EQ(report.totals.sources[0].imported, 1);
    EXPECT_EQ(ReadWhole(Year(2021)), before);
    EXPECT_EQ(RunsOf(Year(2022)), std::vector<std::string>{"05/01/2022 3.00 1500"});
}

TEST_F(PerYear, ADatabaseThatCannotBeLoadedFailsItsYearAlone) {
    // One file has a foreign head and the other a known head with nothing after it, so the two
    // fail for different reasons. Each is left byte for byte as it was.
    WriteWhole(Year(2019), "FLX100 not ours");
    WriteWhole(Year(2020), "FLG101");
    WriteWhole(scratch / "in/a.csv",
               "date,miles,seconds\n2019-05-01,3,1500\n2020-05-01,3,1500\n2021-05-01,3,1500\n");

    const PerYearReport report = Import({scratch / "in/a.csv"});
    EXPECT_EQ(Lines(report), (std::vector<std::string>{
                                 "2019: 0 imported, 0 skipped, is not a Footlog database file",
                                 "2020: 0 imported, 0 skipped, is from a different version or is corrupt",
                                 "2021: 1 imported, 0 skipped, created"}));
    EXPECT_EQ(report.totals.imported, 1);
    // The two years that could not be loaded count as failed, not as refused.
    EXPECT_EQ(report.totals.failed, 2);
    EXPECT_EQ(report.totals.sources[0].imported, 1);
    EXPECT_EQ(ReadWhole(Year(2019)), "FLX100 not ours");
    EXPECT_EQ(ReadWhole(Year(2020)), "FLG101");
    EXPECT_EQ(RunsOf(Year(2021)), std::vector<std::string>{"05/01/2021 3.00 1500"});
    ExpectTheOpenDatabaseUntouched();
}

// Where a year's database should be lies something that is no file: it is named as what
// it is, and left as it was.
TEST_F(PerYear, AYearDatabaseThatIsNoFileIsNamedAsWhatItIs) {
    ASSERT_EQ(mkfifo(Year(2019).c_str(), 0600), 0);
    std::filesystem::create_directory(Year(2020));
    // A link that points at itself, so following it never reaches a file.
    std::filesystem::create_symlink(Year(2021), Year(2021));
    std::filesystem::create_symlink("/dev/null", Year(2022));
    WriteWhole(scratch / "in/a.csv",
               "date,miles,seconds\n2019-05-01,3,1500\n2020-05-01,3,1500\n"
               "2021-05-01,3,1500\n2022-05-01,3,1500\n2023-05-01,3,1500\n");
    const PerYearReport report = Import({scratch / "in/a.csv"});
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{"2019: 0 imported, 0 skipped, is a pipe, not a database file",
                                        "2020: 0 imported, 0 skipped, is a folder, not a database file",
                                        "2021: 0 imported, 0 skipped, is a link that leads round in a loop",
                                        "2022: 0 imported, 0 skipped, is a device, not a database file",
                                        "2023: 1 imported, 0 skipped, created"}));
    // Each thing found is left as it was: the pipe is still a pipe, the folder is still empty and
    // the link still points at /dev/null.
    EXPECT_TRUE(std::filesystem::is_fifo(Year(2019)));
    EXPECT_TRUE(std::filesystem::is_empty(Year(2020)));
    EXPECT_EQ(std::filesystem::read_symlink(Year(2022)), "/dev/null");
}

TEST_F(PerYear, ADryRunCountsAsTheImportWouldAndWritesNothing) {
    StoredDatabase old;
    old.runs = {Stored("06/01/2020", 3, 1500)};
    ASSERT_EQ(WriteStoredDatabase(Year(2020).c_str(), old).Reason(), "");
    const std::string before = ReadWhole(Year(2020));
    WriteWhole(scratch / "in/a.csv",
               "date,miles,seconds\n2020-06-01,3,1500\n2019-12-31,4,2000\n2020-01-15,5,2500\n");

    // The range 0 to 99999999 takes every date, and true asks for a dry run. The report still says
    // 2019 would be created.
    const PerYearReport report = Import({scratch / "in"}, {0, 99999999, true});
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"2019: 1 imported, 0 skipped, created",
                                                       "2020: 1 imported, 1 skipped"}));
    EXPECT_EQ(report.totals.imported, 2);
    EXPECT_FALSE(std::filesystem::exists(Year(2019)));
    EXPECT_EQ(ReadWhole(Year(2020)), before);
    ExpectTheOpenDatabaseUntouched();
}

TEST_F(PerYear, APatternWithoutItsYearWritesNothing) {
    WriteWhole(scratch / "in/a.csv", "date,miles,seconds\n2019-12-31,4,2000\n2020-01-01,5,2500\n");
    // ImportPerYear is called directly with a path that holds no %Y, so each year fails on its own
    // and no file by that name appears.
    const PerYearReport report = ImportPerYear(ReadImport({scratch / "in"}, {}), scratch / "runs.flg", {});
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{"2019: 0 imported, 0 skipped, the pattern does not hold %Y once",
                                        "2020: 0 imported, 0 skipped, the pattern does not hold %Y once"}));
    EXPECT_EQ(report.totals.imported, 0);
    EXPECT_FALSE(std::filesystem::exists(scratch / "runs.flg"));
}

TEST_F(PerYear, TheDateRangeDecidesWhichYearsAreTouched) {
    WriteWhole(scratch / "in/a.csv",
               "date,miles,seconds\n2019-12-31,4,2000\n2020-01-01,5,2500\n2020-03-01,5,2500\n");
    // Only 2020-01-01 lies in January 2020. Rows outside the range are neither imported nor
    // counted as skipped, and they give their years no line.
    const PerYearReport report = Import({scratch / "in"}, {20200101, 20200131, false});
    EXPECT_EQ(Lines(report), std::vector<std::string>{"2020: 1 imported, 0 skipped, created"});
    EXPECT_FALSE(std::filesystem::exists(Year(2019)));
}

// A year's database is the very file an import of that year into one database writes.
TEST_F(PerYear, TheSameBytesAsAnImportOfThatYearIntoOneDatabase) {
    WriteWhole(
        scratch / "in/a.csv",
        "date,km,time,kind,notes\n2020-06-01,5,0:25:00,competition,\"Town 5K, PB\"\n2019-12-31,4,0:20:00,,\n"
        "2020-01-15,10,0:50:00,,long\n");
    WriteWhole(scratch / "in/b.tcx.gz", Gzipped(RunTcx("2020-01-15", 8000, 2400)));
    WriteWhole(scratch / "in/c.tcx", RunTcx("2020-01-15", 10000, 3000));  // the row's run again
    // The four runs are the three CSV rows and the gzipped TCX; c.tcx repeats the 2020-01-15 row
    // and is skipped.
    ASSERT_EQ(Import({scratch / "in"}).totals.imported, 4);

    // Starts over from a new, empty database at one.flg, so SaveDatabase writes there and the open
    // database is left alone.
    ClearRuns();
    viewSettings = {1, 1, 0};  // a new database's, as the one per year has
    std::snprintf(databasePath, sizeof databasePath, "%s", (scratch / "one.flg").c_str());
    // The range keeps the 2019 row out, leaving the three 2020 runs that the year's database
    // holds.
    const ImportReport one = ImportFiles({scratch / "in"}, {20200101, 20201231, false});
    EXPECT_EQ(one.imported, 3);
    // Sorting before the save matters because a database per year holds its runs in date order,
    // and the bytes must match.
    SortRunsByDate();
    ASSERT_TRUE(SaveDatabase());
    EXPECT_EQ(ReadWhole(Year(2020)), ReadWhole(scratch / "one.flg"));
    EXPECT_EQ(ReadWhole(Year(2020)).size(), 12u + 3 * 277);
}

TEST_F(PerYear, OneWorkerAndFourGiveTheSameReportAndTheSameBytes) {
    std::vector<ZipMember> members;
    for (int i = 0; i < 60; ++i) {
        char day[16];
        // The year comes from i % 6 and the month from i % 12. Equal residues mod 84, the least
        // common multiple of 6, 12 and 28, would be needed for two days to be the same, so the 60
        // days all differ and nothing is skipped.
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", 2015 + i % 6, 1 + i % 12, 1 + i % 28);
        const std::string tcx = RunTcx(day, 3000 + 37 * i, 900 + 11 * i);
        // Runs split three ways: gzipped inside the zip, loose files in the folder, or plain
        // inside the zip. Seven of the plain ones (i = 2, 11, 20, 29, 38, 47, 56, where i % 9 ==
        // 2) are cut to 50 bytes.
        if (i % 3 == 0)
            members.push_back({"act/" + std::to_string(i) + ".tcx.gz", Gzipped(tcx)});
        else if (i % 3 == 1)
            WriteWhole(scratch / ("in/" + std::to_string(i) + ".tcx"), tcx);
        else
            members.push_back({"act/" + std::to_string(i) + ".tcx", i % 9 == 2 ? tcx.substr(0, 50) : tcx});
    }
    members.push_back({"act/photo.jpg", "passed over"});
    WriteWhole(scratch / "in/export.zip", MakeZip(members));

    std::vector<std::vector<std::string>> outcomes;
    for (unsigned workers : {1u, 4u}) {
        // The output folder is emptied before each pass, so the four-worker pass creates every
        // database again instead of loading the first pass's.
        std::filesystem::remove_all(scratch / "out");
        std::filesystem::create_directories(scratch / "out");
        ReadingOptions how;
        how.workers = workers;
        const PerYearReport report =
            ImportPerYear(ReadImport({scratch / "in"}, how), scratch / "out/%Y.flg", {});
        std::vector<std::string> outcome = Lines(report);
        for (const SourceReport& source : report.totals.sources) {
            outcome.insert(outcome.end(), source.skippedLines.begin(), source.skippedLines.end());
            outcome.insert(outcome.end(), source.failedLines.begin(), source.failedLines.end());
        }
        outcome.push_back(std::to_string(report.totals.imported) + " " +
                          std::to_string(report.totals.failed) + " " +
                          std::to_string(report.totals.passedOver));
        // Each year's bytes are appended, so the comparison covers the files as well as the
        // report.
        for (int year = 2015; year <= 2020; ++year)
            outcome.push_back(ReadWhole(scratch / ("out/" + std::to_string(year) + ".flg")));
        outcomes.push_back(outcome);
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    // 60 runs, 7 of them cut short, in six years.
    ASSERT_GT(outcomes[0].size(), 6u + 7u);
    // The outcome holds six year lines, no skipped lines and seven failed ones, so the totals come
    // next at index 13. They read 53 imported, 7 failed, and the photo passed over.
    EXPECT_EQ(outcomes[0][6 + 7], "53 7 1");
}

TEST(YearPattern, OnePercentYAndNoOtherPercentButADoubledOne) {
    const struct {
        const char* pattern;
        bool accepted;
    } cases[] = {
        {"runs-%Y.flg", true}, {"/home/r/%Y/log.flg", true}, {"100%%-%Y.flg", true},
        {"runs.flg", false},   {"%Y-%Y.flg", false},         {"%y.flg", false},
        {"%Y-%m.flg", false},  {"runs-%Y.flg%", false},      {"50%-%Y.flg", false},
    };
    // A pattern passes only with exactly one %Y. A doubled %% is a literal percent, and a lone %
    // or any other directive fails it.
    for (const auto& c : cases) EXPECT_EQ(IsYearPattern(c.pattern), c.accepted) << c.pattern;
    EXPECT_EQ(YearPath("100%%-%Y.flg", 2019), "100%-2019.flg");
    // The year is padded with zeros to four digits.
    EXPECT_EQ(YearPath("runs-%Y.flg", 987), "runs-0987.flg");
    EXPECT_EQ(YearPatternBeside("/home/r/log.flg"), "/home/r/log-%Y.flg");
    // The dot lies in the folder's name, so nothing is taken as an extension: the % is doubled,
    // and -%Y.flg is added at the end.
    EXPECT_EQ(YearPatternBeside("/home/r.d/100%"), "/home/r.d/100%%-%Y.flg");
}

// A year whose rows are all skipped gets no database, is offered as no year, and no line
// names a file for it.
TEST_F(PerYear, AYearOfSkippedRowsOnlyIsNoYear) {
    // The 2018 row has no seconds, so it is skipped while it is read.
    WriteWhole(scratch / "in/a.csv", "date,miles,seconds\n2018-05-01,3,\n2019-05-01,3,1500\n");
    ImportRead read = ReadImport({scratch / "in/a.csv"}, {});
    // RunsPerYear counts only the runs that can go in, which leaves 2018 out of the map.
    EXPECT_EQ(RunsPerYear(read, {}), (std::map<int, int>{{2019, 1}}));
    const PerYearReport report = ImportPerYear(read, Pattern(), {});
    EXPECT_EQ(Lines(report), std::vector<std::string>{"2019: 1 imported, 0 skipped, created"});
    // The skipped row still counts in the totals, though its year has no line.
    EXPECT_EQ(report.totals.skipped, 1);
    EXPECT_FALSE(std::filesystem::exists(Year(2018)));
}

}  // namespace
