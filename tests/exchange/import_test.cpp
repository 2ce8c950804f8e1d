// The import: duplicates within one import and against the table, runs the views cannot
// show, the 1000-run limit, the date range, the dry run, failing files, and the summary the
// program shows.
#include "exchange/table/import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "exchange/rules/source_runs.h"
#include "exchange/table/summary.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace {

// A GPX track from the equator north to lat2 (0.0449 degrees: 4,992.6 m, 3.1022 miles),
// started and ended at the given times.
std::string Track(const std::string& start, const std::string& end, const char* lat2 = "0.0449") {
    return "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>" + start + "</time></trkpt><trkpt lat=\"" + lat2 +
           "\" lon=\"0\"><time>" + end + "</time></trkpt></trkseg></trk>";
}
std::string Gpx(const std::string& tracks) { return "<gpx>" + tracks + "</gpx>"; }

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One item ready to be stored, as a reader and its rules give it.
SourceItem Item(const char* date, float miles, std::int32_t seconds) {
    SourceItem item;
    item.label = item.date = item.run.date = date;
    item.run.miles = miles;
    item.run.seconds = seconds;
    return item;
}

SourceItem Started(SourceItem item, std::int64_t start) {
    item.hasStart = true;
    item.start = start;
    return item;
}

SourceRuns Source(std::vector<SourceItem> items, bool isTable = false) {
    SourceRuns source;
    source.items = std::move(items);
    source.isTable = isTable;
    return source;
}

class Import : public testing::Test {
protected:
    void SetUp() override { ClearRuns(); }
    void TearDown() override { ClearRuns(); }
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        Write(path, bytes);
        return path;
    }
    ScratchFolder folder_;
    MachineZone zone_{"UTC"};
};

TEST_F(Import, DuplicatesWithinOneImportAndAgainstTheTable) {
    const std::string morning = Track("2024-05-03T06:30:00Z", "2024-05-03T06:55:00Z");
    const std::string evening = Track("2024-05-03T18:00:00Z", "2024-05-03T18:40:00Z", "0.08");
    // The morning run typed in by hand: 3.11 against 3.1022 miles, 1501 against 1500 s.
    FillRuns({{"05/03/2024", 3.11f, 1501, 0, "typed in by hand"}});
    const std::string a = File("a.gpx", Gpx(morning + evening));
    const std::string b = File("b.gpx.gz", Gzipped(Gpx(evening)));
    const ImportReport report = ImportFiles({a, b}, {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.skipped, 2);
    EXPECT_EQ(report.failed, 0);
    ASSERT_EQ(report.sources.size(), 2u);
    EXPECT_EQ(report.sources[0].skippedLines,
              std::vector<std::string>{"05/03/2024: already in the database"});
    EXPECT_EQ(report.sources[1].skippedLines,
              std::vector<std::string>{"05/03/2024: read twice in this import"});
    ASSERT_EQ(lastRun, 1);
    EXPECT_EQ(RunTable[1].seconds, 2400);
}

// Two identical tracks in one file are one run read twice; two identical rows of a CSV
// file are two runs the user kept on purpose.
TEST_F(Import, TwinsInOneFile) {
    const std::string track = Track("2024-05-03T06:30:00Z", "2024-05-03T06:55:00Z");
    const std::string gpx = File("twice.gpx", Gpx(track + track));
    const std::string csv =
        File("twice.csv", "date,miles,seconds\n2024-06-01,3.1,1500\n2024-06-01,3.1,1500\n");
    const ImportReport report = ImportFiles({gpx, csv}, {});
    ASSERT_EQ(report.sources.size(), 2u);
    EXPECT_EQ(report.sources[0].imported, 1);
    EXPECT_EQ(report.sources[0].skippedLines,
              std::vector<std::string>{"05/03/2024: read twice in this import"});
    EXPECT_EQ(report.sources[1].imported, 2);
    EXPECT_EQ(lastRun, 2);
}

// Miles are compared in whole hundredths, each rounded first; seconds within 1; the day.
// (The runs close to one of the table, which the other rule takes, are kept here.)
TEST_F(Import, TheDuplicateRuleHasItsMargins) {
    const struct {
        float tableMiles;
        const char* date;
        float miles;
        int seconds;
        bool duplicate;
    } cases[] = {
        {3.10f, "05/03/2024", 3.10f, 1500, true},
        {3.10f, "05/03/2024", 3.11f, 1501, true},  // one hundredth and one second off
        {3.10f, "05/03/2024", 3.09f, 1499, true},
        {3.10f, "05/03/2024", 3.114f, 1500, true},   // 3.11 in hundredths
        {3.10f, "05/03/2024", 3.115f, 1500, false},  // the float is 3.1150000095...: 3.12
        {3.10f, "05/03/2024", 3.12f, 1500, false},   // two hundredths
        {3.10f, "05/03/2024", 3.10f, 1502, false},   // two seconds
        {3.10f, "05/04/2024", 3.10f, 1500, false},   // another day
        {5.00f, "05/03/2024", 5.01f, 1500, true},    // the floats differ by 0.0100002
        {1.00f, "05/03/2024", 1.01f, 1500, true},    // by 0.0099999
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.tableMiles) + " against " +
                     std::to_string(c.miles) + " " + std::to_string(c.seconds));
        FillRuns({{"05/03/2024", c.tableMiles, 1500, 0, ""}});
        ImportOptions keepNear;
        keepNear.keepNear = true;
        const ImportReport report =
            ImportSources({"x.gpx"}, {Source({Item(c.date, c.miles, c.seconds)})}, keepNear);
        EXPECT_EQ(report.skipped, c.duplicate ? 1 : 0);
    }
}

// Runs of activity files that record their start are one run only when they started
// within 10 minutes of each other; the table keeps no start, so against it they are alike.
TEST_F(Import, StartTimesTellTwoRunsApart) {
    const std::int64_t six = Utc(2024, 5, 3, 6, 0, 0);
    const SourceItem first = Started(Item("05/03/2024", 3.10f, 1500), six);
    const struct {
        const char* what;
        SourceItem second;
        const char* outcome;
    } cases[] = {
        {"599 s later", Started(Item("05/03/2024", 3.10f, 1500), six + 599), "read twice in this import"},
        {"600 s later", Started(Item("05/03/2024", 3.10f, 1500), six + 600), "read twice in this import"},
        {"601 s later", Started(Item("05/03/2024", 3.10f, 1500), six + 601), "ok"},
        {"600 s earlier", Started(Item("05/03/2024", 3.10f, 1500), six - 600), "read twice in this import"},
        {"twelve hours later", Started(Item("05/03/2024", 3.10f, 1500), six + 43200), "ok"},
        {"no start", Item("05/03/2024", 3.10f, 1500), "read twice in this import"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRuns();
        const ImportReport report =
            ImportSources({"a.fit", "b.fit"}, {Source({first}), Source({c.second})}, {});
        ASSERT_EQ(report.sources.size(), 2u);
        const auto& lines = report.sources[1].skippedLines;
        EXPECT_EQ(lines.empty() ? "ok" : lines[0].substr(12), c.outcome);
    }
    FillRuns({{"05/03/2024", 3.10f, 1500, 0, ""}});
    const ImportReport report = ImportSources({"a.fit"}, {Source({Started(first, six + 43200)})}, {});
    EXPECT_EQ(report.sources[0].skippedLines,
              std::vector<std::string>{"05/03/2024: already in the database"});
}

// A run the views could not show is skipped: a date after today anywhere on Earth (from an
// activity file: a clock fault), or a time over 99:59:59. A table's row dated in the future
// is the runner's own and is kept, named.
TEST_F(Import, RunsTheViewsCannotShowAreSkipped) {
    char tomorrow[16], dayAfter[16];
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    // 14 hours ahead of UTC it may already be tomorrow; two days on it is the future.
    const std::time_t twoDays = now + 2 * 86400;
    gmtime_r(&twoDays, &day);
    std::strftime(dayAfter, sizeof dayAfter, "%m/%d/%Y", &day);
    const std::time_t ahead = now + 14 * 3600;
    gmtime_r(&ahead, &day);
    std::strftime(tomorrow, sizeof tomorrow, "%m/%d/%Y", &day);
    const ImportReport report =
        ImportSources({"a.csv"},
                      {Source({Item("01/01/2100", 3, 1500), Item(dayAfter, 3, 1500), Item(tomorrow, 3, 1500),
                               Item("05/03/2024", 3, 359999), Item("05/04/2024", 3, 360000),
                               Item("05/05/2024", 3, 2147483647)},
                              false)},
                      {});
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(report.sources[0].skippedLines,
              (std::vector<std::string>{"01/01/2100: date in the future",
                                        std::string(dayAfter) + ": date in the future",
                                        "05/04/2024: time too long", "05/05/2024: time too long"}));
    EXPECT_EQ(TableDates(), (std::vector<std::string>{tomorrow, "05/03/2024"}));

    ClearRuns();
    const ImportReport table = ImportSources(
        {"a.csv"}, {Source({Item("01/01/2100", 3, 1500), Item("05/04/2024", 3, 360000)}, true)}, {});
    EXPECT_EQ(table.sources[0].skippedLines, std::vector<std::string>{"05/04/2024: time too long"});
    EXPECT_EQ(TableDates(), std::vector<std::string>{"01/01/2100"});
}

TEST_F(Import, FailingFilesAreReportedAndTheOthersImported) {
    fit::Encoder e;
    e.Define(0, fit::SESSION, fit::SessionFields())
        .Data(0, {fit::FitTime(Utc(2024, 5, 1, 7, 0, 0)), 2, 100, 100});
    std::string badFit = fit::Encoder()
                             .Define(0, fit::SESSION, fit::SessionFields())
                             .Data(0, {fit::FitTime(Utc(2024, 5, 1, 7, 0, 0)), 1, 1500000, 500000})
                             .Bytes();
    badFit[20] = static_cast<char>(badFit[20] ^ 0x10);
    const std::vector<std::string> paths = {
        File("good.gpx", Gpx(Track("2024-05-03T06:30:00Z", "2024-05-03T06:55:00Z"))),
        File("bad.fit", badFit),
        File("notes.txt", "not an activity"),
        folder_ / "missing.tcx",
        File("ride.fit", e.Bytes()),
        File("cut.gpx.gz", Gzipped(Gpx(Track("2024-05-04T06:30:00Z", "2024-05-04T06:55:00Z"))).substr(0, 30)),
    };
    ImportReport report = ImportFiles(paths, {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 4);
    std::vector<std::string> failures;
    for (const SourceReport& source : report.sources) failures.push_back(source.failure);
    EXPECT_EQ(failures, (std::vector<std::string>{"", "FIT CRC does not match", "not XML",
                                                  std::string("cannot be opened: ") + std::strerror(ENOENT),
                                                  "", "cut short"}));
    EXPECT_EQ(lastRun, 0);
    const ImportSummary summary = SummarizeImport(report);
    EXPECT_EQ(summary.counts, "1 run imported, 1 skipped, 4 files could not be read.");
    EXPECT_EQ(summary.lines, (std::vector<std::string>{
                                 "bad.fit: FIT CRC does not match", "notes.txt: not XML",
                                 std::string("missing.tcx: cannot be opened: ") + std::strerror(ENOENT),
                                 "ride.fit, 05/01/2024: not a run (cycling)", "cut.gpx.gz: cut short"}));
}

// A file that fails after it handed on runs (a CSV file whose header names no time)
// contributes nothing; the runs of the files before it stay.
TEST_F(Import, AFailedFileContributesNothing) {
    const std::string good = File("good.csv", "date,miles,seconds\n2024-05-03,3,1500\n2024-05-04,x,1500\n");
    const std::string bad = File("bad.csv", "date,miles\n2024-05-05,3\n");
    const ImportReport report = ImportFiles({good, bad}, {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.sources[1].failure, "the header names no time column (seconds or time)");
    EXPECT_EQ(TableDates(), std::vector<std::string>{"05/03/2024"});
}

TEST_F(Import, NeverMoreThanAThousandRuns) {
    const SourceRuns source =
        Source({Item("01/01/2024", 3, 1500), Item("01/02/2024", 3, 1500), Item("01/03/2024", 3, 1500)});
    std::vector<TestRun> table(997, TestRun{"05/03/2023", 1, 600, 0, ""});
    for (int i = 0; i < 997; ++i) table[i].seconds = 600 + 10 * i;
    FillRuns(table);
    const ImportReport fits = ImportSources({"a.csv"}, {source}, {});
    EXPECT_NE(fits.outcome, ImportOutcome::TooMany);
    EXPECT_EQ(lastRun, 999);

    table.push_back(table.back());
    table.back().seconds += 10;
    FillRuns(table);  // 998 runs: three more would be 1001
    const int blocks = scripted::LiveBlocks();
    const ImportReport tooMany = ImportSources({"a.csv"}, {source}, {});
    EXPECT_EQ(tooMany.outcome, ImportOutcome::TooMany);
    EXPECT_EQ(lastRun, 997);
    EXPECT_EQ(scripted::LiveBlocks(), blocks);
}

// An import keeps as many runs as all the databases it could write can hold, in one file
// or over several; the file that would pass that is where the reading stops.
TEST_F(Import, TheMostRunsAnImportKeepsAndOneMore) {
    const std::size_t most = MostRunsKept();
    const auto rows = [](std::size_t count) {
        std::string csv = "date,miles,seconds\n";
        for (std::size_t i = 0; i < count; ++i) csv += "2024-01-01,3,1500\n";
        return csv;
    };
    const auto runsOf = [](const SourceFileRuns& file) {
        return std::count_if(file.runs.items.begin(), file.runs.items.end(),
                             [](const SourceItem& item) { return item.reason.empty(); });
    };
    const struct {
        const char* what;
        std::size_t first, second;  // rows of each file; 0: no second file
        bool firstKept, secondKept;
    } cases[] = {
        {"the most in one file", most, 0, true, false},
        {"one more in one file", most + 1, 0, false, false},
        {"the most over two files", most - 1, 1, true, true},
        {"one more over two files", most - 1, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> paths{File("a.csv", rows(c.first))};
        if (c.second) paths.push_back(File("b.csv", rows(c.second)));
        const ImportRead read = ReadImport(paths, {});
        ASSERT_EQ(read.sources.size(), paths.size());
        const std::size_t kept[] = {c.first, c.second};
        const bool keeps[] = {c.firstKept, c.secondKept};
        for (std::size_t s = 0; s < paths.size(); ++s) {
            ASSERT_EQ(read.sources[s].files.size(), 1u);
            const SourceFileRuns& file = read.sources[s].files[0];
            EXPECT_EQ(file.runs.read.Reason(), keeps[s] ? "" : TOO_MANY_RUNS_READ) << s;
            EXPECT_EQ(runsOf(file), keeps[s] ? static_cast<std::ptrdiff_t>(kept[s]) : 0) << s;
        }
    }
}

// The sources are read whole before the table is touched; the first run that cannot fit
// ends the taking, and the table stays as it was.
TEST_F(Import, NothingIsTakenWhenTheRunsCanNoLongerFit) {
    std::vector<TestRun> table;
    for (int i = 0; i < 998; ++i) table.push_back({"05/03/2023", 1, 600 + 10 * i, 0, ""});
    FillRuns(table);
    const std::string three =
        File("three.csv", "date,miles,seconds\n2024-01-01,3,1500\n2024-01-02,3,1500\n2024-01-03,3,1500\n");
    const ImportReport report = ImportFiles({three, folder_ / "never.csv"}, {});
    EXPECT_EQ(report.outcome, ImportOutcome::TooMany);
    EXPECT_EQ(lastRun, 997);
}

// Skipped items and runs outside the range do not count towards the limit.
TEST_F(Import, OnlyRunsThatWouldBeStoredCountTowardsTheLimit) {
    std::vector<TestRun> table;
    for (int i = 0; i < 999; ++i) table.push_back({"05/03/2023", 1, 600 + 10 * i, 0, ""});
    FillRuns(table);
    // Room for one: a run the table has, one outside the range, and one to store.
    const SourceRuns source =
        Source({Item("05/03/2023", 1, 600), Item("01/01/2022", 3, 1500), Item("01/01/2024", 3, 1500)}, true);
    const ImportReport report = ImportSources({"a.csv"}, {source}, {20230101, 20241231, false});
    EXPECT_NE(report.outcome, ImportOutcome::TooMany);
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(ImportSources({"a.csv"}, {source}, {}).outcome, ImportOutcome::TooMany);
}

TEST_F(Import, TheDateRangeLeavesOthersOutUncounted) {
    const std::string path = File(
        "year.gpx", Gpx(Track("2023-12-31T10:00:00Z", "2023-12-31T10:25:00Z") +
                        Track("2024-01-01T10:00:00Z", "2024-01-01T10:25:00Z") + "<trk><type>cycling</type>" +
                        Track("2024-06-01T10:00:00Z", "2024-06-01T11:00:00Z").substr(5) +
                        Track("2024-12-31T10:00:00Z", "2024-12-31T10:25:00Z") +
                        Track("2025-01-01T10:00:00Z", "2025-01-01T10:25:00Z")));
    const ImportReport report = ImportFiles({path}, {20240101, 20241231, false});
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(TableDates(), (std::vector<std::string>{"01/01/2024", "12/31/2024"}));
}

TEST_F(Import, ADryRunCountsAndChangesNothing) {
    FillRuns({{"05/03/2024", 3.10f, 1500, 0, ""}});
    const std::string path = File("a.gpx", Gpx(Track("2024-05-04T06:30:00Z", "2024-05-04T06:55:00Z")));
    const int blocks = scripted::LiveBlocks();
    const ImportReport report = ImportFiles({path}, {0, 99999999, true});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(lastRun, 0);
    EXPECT_EQ(scripted::LiveBlocks(), blocks);
}

TEST_F(Import, NoMemoryForTheBlocksLeavesTheTableAsItWas) {
    FillRuns({{"05/03/2024", 3.10f, 1500, 0, ""}});
    const std::string path = File("a.gpx", Gpx(Track("2024-05-04T06:30:00Z", "2024-05-04T06:55:00Z") +
                                               Track("2024-05-05T06:30:00Z", "2024-05-05T06:55:00Z")));
    const int blocks = scripted::LiveBlocks();
    scripted::FailAllocation(3);
    const ImportReport report = ImportFiles({path}, {});
    EXPECT_EQ(report.outcome, ImportOutcome::NoMemory);
    EXPECT_EQ(lastRun, 0);
    EXPECT_EQ(scripted::LiveBlocks(), blocks);
}

// A file of more bad rows than a report lists: the first ones by line, the rest counted.
TEST_F(Import, ASourceListsItsFirstThousandSkipsAndCountsTheRest) {
    std::string csv = "date,miles,seconds\n";
    for (int i = 0; i < 1003; ++i) csv += "2024-02-30,3,1500\n";
    const ImportReport report = ImportFiles({File("bad.csv", csv)}, {});
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(report.sources[0].skipped, 1003);
    ASSERT_EQ(report.sources[0].skippedLines.size(), 1000u);
    EXPECT_EQ(report.sources[0].skippedLines.back(), "line 1001: date refused (\"2024-02-30\")");
    const ImportSummary summary = SummarizeImport(report);
    EXPECT_EQ(summary.counts, "0 runs imported, 1003 skipped.");
    ASSERT_EQ(summary.lines.size(), 1001u);
    EXPECT_EQ(summary.lines[0], "bad.csv, line 2: date refused (\"2024-02-30\")");
    EXPECT_EQ(summary.lines.back(), "bad.csv: 3 more skipped");
}

TEST(ImportSummary, CountsThenOneLinePerSkippedRunOrFailedFile) {
    ImportReport report;
    report.imported = 12;
    report.skipped = 3;
    report.failed = 1;
    SourceReport& a = report.sources.emplace_back();
    a.path = "/home/r/runs/races.csv";
    a.imported = 12;
    a.skipped = 2;
    a.skippedLines = {"line 3: read twice in this import", "line 4: distance refused (\"f\xC3\xBCnf\")"};
    SourceReport& b = report.sources.emplace_back();
    b.path = "week.gpx";
    b.skipped = 1;
    b.skippedLines = {"05/03/2024: not a run (cycling)"};
    SourceReport& c = report.sources.emplace_back();
    c.path = "/home/r/cut.tcx";
    c.failure = "not XML";
    const ImportSummary summary = SummarizeImport(report);
    EXPECT_EQ(summary.counts, "12 runs imported, 3 skipped, 1 file could not be read.");
    // What the files said comes in the program's code page: u-umlaut is 0xFC.
    EXPECT_EQ(summary.lines,
              (std::vector<std::string>{"races.csv, line 3: read twice in this import",
                                        "races.csv, line 4: distance refused (\"f\xFCnf\")",
                                        "week.gpx, 05/03/2024: not a run (cycling)", "cut.tcx: not XML"}));
    EXPECT_EQ(SummarizeImport({}).counts, "0 runs imported.");
}

}  // namespace

namespace {

// A run typed by hand meets its recording only by its figures: the same day, within 3 % of
// the typed distance and of the typed time. --keep-near takes the recording all the same.
TEST_F(Import, ARunCloseToOneOfTheTableIsTakenForIt) {
    const struct {
        const char* what;
        SourceItem item;
        bool near;
    } cases[] = {
        {"under 3 % further and longer", Item("05/03/2024", 5.14f, 2471), true},
        {"under 3 % shorter and quicker", Item("05/03/2024", 4.86f, 2330), true},
        {"4 % further", Item("05/03/2024", 5.2f, 2400), false},
        {"4 % longer", Item("05/03/2024", 5.0f, 2497), false},
        {"the next day", Item("05/04/2024", 5.0f, 2410), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool keepNear : {false, true}) {
            ClearRuns();
            FillRuns({{"05/03/2024", 5.0f, 2400, 0, "typed in by hand"}});
            ImportOptions options;
            options.keepNear = keepNear;
            const ImportReport report = ImportSources({"watch.gpx"}, {Source({c.item})}, options);
            const bool skipped = c.near && !keepNear;
            EXPECT_EQ(report.imported, skipped ? 0 : 1);
            EXPECT_EQ(report.skipped, skipped ? 1 : 0);
            if (skipped) {
                EXPECT_EQ(
                    report.sources[0].skippedLines,
                    std::vector<std::string>{std::string(c.item.label) +
                                             ": close to a run already in the database: 5.00 mi, 0:40:00"});
            }
        }
    }
}

}  // namespace
