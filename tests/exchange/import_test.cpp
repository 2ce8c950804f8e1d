// The import: duplicates within one import and against the table, the 1000-run limit,
// the date range, the dry run, failing files, and the summary the program shows.
#include "exchange/table/import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange/table/summary.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace {

// A GPX track of `metres` north from the equator in `seconds`, started at the given time.
std::string Track(const std::string& start, const std::string& end, const char* lat2 = "0.0449") {
    return "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>" + start + "</time></trkpt><trkpt lat=\"" + lat2 +
           "\" lon=\"0\"><time>" + end + "</time></trkpt></trkseg></trk>";
}
std::string Gpx(const std::string& tracks) {
    return "<gpx>" + tracks + "</gpx>";
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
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
    // 0.0449 degrees is 4,992.6 m: 3.1022 miles.
    const std::string morning = Track("2024-05-03T06:30:00Z", "2024-05-03T06:55:00Z");
    const std::string evening = Track("2024-05-03T18:00:00Z", "2024-05-03T18:40:00Z", "0.08");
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
              std::vector<std::string>{"05/03/2024: already in the database"});
    ASSERT_EQ(lastRun, 1);
    EXPECT_EQ(RunTable[1].seconds, 2400);
    EXPECT_EQ(ImportSummary(report), "1 run imported. 2 skipped: already in the database.");
}

TEST_F(Import, TheDuplicateRuleHasItsMargins) {
    // The table's run: 3.10 miles in 1500 seconds.
    const struct {
        const char* date;
        float miles;
        int seconds;
        bool duplicate;
    } cases[] = {
        {"05/03/2024", 3.10f, 1500, true},  {"05/03/2024", 3.109f, 1501, true},
        {"05/03/2024", 3.09f, 1499, true},  {"05/03/2024", 3.112f, 1500, false},
        {"05/03/2024", 3.10f, 1502, false}, {"05/04/2024", 3.10f, 1500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.miles) + " " + std::to_string(c.seconds));
        FillRuns({{"05/03/2024", 3.10f, 1500, 0, ""}});
        SourceRuns source;
        SourceItem& item = source.items.emplace_back();
        item.label = item.date = item.run.date = c.date;
        item.run.miles = c.miles;
        item.run.seconds = c.seconds;
        const ImportReport report = ImportSources({"x.gpx"}, {source}, {});
        EXPECT_EQ(report.skipped, c.duplicate ? 1 : 0);
    }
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
    const ImportReport report = ImportFiles(paths, {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 4);
    std::vector<std::string> failures;
    for (const SourceReport& source : report.sources) failures.push_back(source.failure);
    EXPECT_EQ(failures, (std::vector<std::string>{"", "FIT CRC does not match", "not XML", "cannot be opened",
                                                  "", "cut short"}));
    EXPECT_EQ(lastRun, 0);
    EXPECT_EQ(
        ImportSummary(report),
        "1 run imported. 1 skipped: not a run (cycling).\n\nThese files could not be read: bad.fit (FIT CRC "
        "does not match), notes.txt (not XML), missing.tcx (cannot be opened), cut.gpx.gz (cut short).");
}

TEST_F(Import, NeverMoreThanAThousandRuns) {
    SourceRuns source;
    for (int day = 1; day <= 3; ++day) {
        SourceItem& item = source.items.emplace_back();
        item.label = item.date = item.run.date = "01/0" + std::to_string(day) + "/2024";
        item.run.miles = 3;
        item.run.seconds = 1500;
    }
    std::vector<TestRun> table(997, TestRun{"05/03/2023", 1, 600, 0, ""});
    for (int i = 0; i < 997; ++i) table[i].seconds = 600 + 10 * i;
    FillRuns(table);
    const ImportReport fits = ImportSources({"a.csv"}, {source}, {});
    EXPECT_FALSE(fits.tooMany);
    EXPECT_EQ(lastRun, 999);

    table.push_back(table.back());
    table.back().seconds += 10;
    FillRuns(table);  // 998 runs: three more would be 1001
    const int blocks = scripted::LiveBlocks();
    const ImportReport tooMany = ImportSources({"a.csv"}, {source}, {});
    EXPECT_TRUE(tooMany.tooMany);
    EXPECT_EQ(lastRun, 997);
    EXPECT_EQ(scripted::LiveBlocks(), blocks);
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
    EXPECT_TRUE(report.noMemory);
    EXPECT_EQ(lastRun, 0);
    EXPECT_EQ(scripted::LiveBlocks(), blocks);
}

TEST(ImportSummary, SumsUpReasonsAndNamesFailedFiles) {
    ImportReport report;
    report.imported = 12;
    report.skipped = 5;
    SourceReport& a = report.sources.emplace_back();
    a.skippedReasons = {"not a run (cycling)", "already in the database", "already in the database"};
    SourceReport& b = report.sources.emplace_back();
    b.skippedReasons = {"already in the database", "date refused"};
    EXPECT_EQ(
        ImportSummary(report),
        "12 runs imported. 5 skipped: 3 already in the database, 1 not a run (cycling), 1 date refused.");
    report.skipped = 0;
    report.imported = 0;
    report.sources.clear();
    report.failed = 10;
    for (int i = 0; i < 10; ++i) {
        SourceReport& failed = report.sources.emplace_back();
        failed.path = "/home/r/f" + std::to_string(i) + ".fit";
        failed.failure = "cut short";
    }
    EXPECT_EQ(
        ImportSummary(report),
        "0 runs imported.\n\nThese files could not be read: f0.fit (cut short), f1.fit (cut short), f2.fit "
        "(cut short), f3.fit (cut short), f4.fit (cut short), f5.fit (cut short), f6.fit (cut short), f7.fit "
        "(cut short), and 2 more.");
}

}  // namespace
