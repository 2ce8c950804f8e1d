// Importing folders and .zip archives: only activity files are read, the others passed over
// and counted; a service's own CSV list beside the runs is passed over, a named one fails;
// the files that fail are named by their place inside, and fail alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/readers/zip_library.h"
#include "exchange/table/import.h"
#include "exchange/table/summary.h"
#include "state/run_table.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace {

const char SERVICE_LIST[] = "Activity ID,Activity Date,Activity Name\n1,\"May 3, 2024\",Morning Run\n";

class ImportSources : public testing::Test {
protected:
    void SetUp() override { ClearRuns(); }
    void TearDown() override { ClearRuns(); }
    ScratchFolder scratch;
    MachineZone zone{"UTC"};
};

TEST_F(ImportSources, AnArchiveWithArchivesGzipAndOtherFilesInside) {
    const std::string inner = MakeZip({{"c.tcx.gz", Gzipped(RunTcx("2024-05-03", 5000, 1500))},
                                       {"c.tcx", RunTcx("2024-05-03", 5000, 1500)}});  // the same run
    // Written under stand-in names of the same length, then renamed in the archive's bytes.
    std::string zip = MakeZip({
        {"2024/a.tcx", RunTcx("2024-05-01", 5000, 1500)},
        {"2024/b.tcx.gz", Gzipped(RunTcx("2024-05-02", 6000, 1800)), ZIP_CM_STORE},
        {"inner.zip", inner},
        {"cut.zip", inner.substr(0, inner.size() / 2)},
        {"XX/evil.tcx", RunTcx("2024-05-04", 5000, 1500)},
        {"activities.csv", SERVICE_LIST},
        {"photos/p.jpg", "jpeg"},
        {"profile.json", "{}"},
    });
    zip = Patched(zip, "XX/evil.tcx", "../evil.tcx");
    WriteWhole(scratch / "export.zip", zip);

    const ImportReport report = ImportFiles({scratch / "export.zip"}, {});
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 2);
    EXPECT_EQ(report.passedOver, 3u);  // the photo, the JSON file and the service's list
    ASSERT_EQ(report.sources.size(), 1u);
    const SourceReport& source = report.sources[0];
    EXPECT_TRUE(source.container);
    EXPECT_EQ(source.failure, "");
    EXPECT_EQ(source.failedLines,
              (std::vector<std::string>{"export.zip/../evil.tcx: named outside its archive",
                                        "export.zip/cut.zip: the archive is damaged or cut short"}));
    EXPECT_EQ(
        source.skippedLines,
        std::vector<std::string>{"export.zip/inner.zip/c.tcx.gz, 05/03/2024: read twice in this import"});
    EXPECT_EQ(lastRun, 2);
    const ImportSummary summary = SummarizeImport(report);
    EXPECT_EQ(summary.counts,
              "3 runs imported, 1 skipped, 2 files could not be read, 1 photo, 2 other lists passed over.");
    EXPECT_EQ(summary.lines,
              (std::vector<std::string>{"export.zip/../evil.tcx: named outside its archive",
                                        "export.zip/cut.zip: the archive is damaged or cut short",
                                        "export.zip/inner.zip/c.tcx.gz, 05/03/2024: read twice in "
                                        "this import"}));
}

TEST_F(ImportSources, AForeignListIsPassedOverInAFolderAndFailsWhenNamed) {
    std::filesystem::create_directories(scratch / "runs/2024");
    WriteWhole(scratch / "runs/2024/a.tcx", RunTcx("2024-05-01", 5000, 1500));
    WriteWhole(scratch / "runs/activities.csv", SERVICE_LIST);
    WriteWhole(scratch / "runs/ours.csv", "date,miles,seconds\n2024-05-02,3,1500\n");
    WriteWhole(scratch / "runs/notes.txt", "not an activity file by its name");
    WriteWhole(scratch / "runs/.hidden.tcx", RunTcx("2024-05-05", 5000, 1500));
    WriteWhole(scratch / "runs/broken.gpx", "<gpx><trk>");

    const ImportReport report = ImportFiles({scratch / "runs/", scratch / "runs/activities.csv"}, {});
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.failed, 2);
    EXPECT_EQ(report.passedOver, 2u);  // notes.txt and the list found in the folder
    ASSERT_EQ(report.sources.size(), 2u);
    EXPECT_EQ(report.sources[0].imported, 2);
    EXPECT_EQ(report.sources[0].failedLines, std::vector<std::string>{"runs/broken.gpx: not XML"});
    EXPECT_EQ(report.sources[1].failure, "the header names no date column");
    EXPECT_FALSE(report.sources[1].container);
}

// Files that fail alike are named a few times and then counted under their reason, in the
// report, in flgtool's words and in the window's summary; a file failing otherwise is still
// named, and the counts still add up to every file that failed.
TEST_F(ImportSources, FilesThatFailAlikeAreCountedNotCopied) {
    std::filesystem::create_directories(scratch / "runs");
    const int broken = FAILED_LINES_PER_REASON + 25;
    for (int i = 0; i < broken; ++i)
        WriteWhole(scratch / ("runs/b" + std::to_string(100 + i) + ".gpx"), "<gpx>");
    WriteWhole(scratch / "runs/cut.tcx.gz", Gzipped(RunTcx("2024-05-01", 5000, 1500)).substr(0, 30));
    WriteWhole(scratch / "runs/a.tcx", RunTcx("2024-05-02", 5000, 1500));

    const ImportReport report = ImportFiles({scratch / "runs"}, {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.failed, broken + 1);
    ASSERT_EQ(report.sources.size(), 1u);
    const SourceReport& source = report.sources[0];
    ASSERT_EQ(source.failedLines.size(), static_cast<std::size_t>(FAILED_LINES_PER_REASON) + 1);
    EXPECT_EQ(source.failedLines.front(), "runs/b100.gpx: not XML");
    EXPECT_EQ(std::count(source.failedLines.begin(), source.failedLines.end(), "runs/cut.tcx.gz: cut short"),
              1);
    ASSERT_EQ(source.failedAlike.count("not XML"), 1u);
    EXPECT_EQ(source.failedAlike.at("not XML").more, 25);
    EXPECT_EQ(source.FailedUncounted(), 0);

    const ImportSummary summary = SummarizeImport(report);
    EXPECT_EQ(
        std::count(summary.lines.begin(), summary.lines.end(), "runs: 25 more could not be read: not XML"),
        1);
    EXPECT_EQ(summary.lines.size(), source.failedLines.size() + 1);
}

TEST_F(ImportSources, ASourceThatCannotBeOpenedFailsAsItself) {
    WriteWhole(scratch / "cut.zip", MakeZip({{"a.tcx", RunTcx("2024-05-01", 5000, 1500)}}).substr(0, 40));
    WriteWhole(scratch / "b.tcx", RunTcx("2024-05-02", 5000, 1500));
    const ImportReport report =
        ImportFiles({scratch / "cut.zip", scratch / "missing", scratch / "b.tcx"}, {});
    ASSERT_EQ(report.sources.size(), 3u);
    EXPECT_EQ(report.sources[0].failure, "the archive is damaged or cut short");
    EXPECT_EQ(report.sources[1].failure, std::string("cannot be opened: ") + std::strerror(ENOENT));
    EXPECT_EQ(report.sources[2].imported, 1);
    EXPECT_EQ(report.failed, 2);
}

// On a system without libzip an archive fails as a file that cannot be read, whether named
// or found in a folder; everything else imports. Once the library is there, it reads.
TEST_F(ImportSources, WithoutLibzipOnlyTheArchivesFail) {
    std::filesystem::create_directories(scratch / "runs");
    WriteWhole(scratch / "runs/a.tcx", RunTcx("2024-05-01", 5000, 1500));
    WriteWhole(scratch / "runs/b.tcx.gz", Gzipped(RunTcx("2024-05-02", 5000, 1500)));
    WriteWhole(scratch / "runs/export.zip", MakeZip({{"c.tcx", RunTcx("2024-05-03", 5000, 1500)}}));
    WriteWhole(scratch / "named.zip", MakeZip({{"d.tcx", RunTcx("2024-05-04", 5000, 1500)}}));
    {
        ZipLibraryHidden withoutLibzip;
        const ImportReport report = ImportFiles({scratch / "runs", scratch / "named.zip"}, {});
        EXPECT_EQ(report.imported, 2);
        EXPECT_EQ(report.failed, 2);
        ASSERT_EQ(report.sources.size(), 2u);
        EXPECT_EQ(report.sources[0].failedLines,
                  std::vector<std::string>{"runs/export.zip: cannot be read: libzip is not installed"});
        EXPECT_EQ(report.sources[1].failure, "cannot be read: libzip is not installed");
        EXPECT_EQ(lastRun, 1);  // the index of the second run
    }
    const ImportReport report = ImportFiles({scratch / "named.zip"}, {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(lastRun, 2);
}

// Cancelled, the reading gives nothing to import, and the table stays as it was.
TEST_F(ImportSources, ACancelledReadingImportsNothing) {
    std::filesystem::create_directories(scratch / "runs");
    for (int day = 1; day <= 9; ++day)
        WriteWhole(scratch / ("runs/" + std::to_string(day) + ".tcx"),
                   RunTcx("2024-05-0" + std::to_string(day), 5000, 1500));
    std::atomic<bool> cancel{false};
    ReadingOptions how;
    how.workers = 1;
    how.cancel = &cancel;
    std::size_t calls = 0;
    how.progress = [&](std::size_t read, std::size_t found, bool) {
        ++calls;
        EXPECT_LE(read, found);
        if (read >= 2) cancel = true;
    };
    const ImportRead read = ReadImport({scratch / "runs"}, how);
    EXPECT_EQ(read.outcome, ImportOutcome::Cancelled);
    EXPECT_GT(calls, 0u);
    const ImportReport report = ImportInto(read, {});
    EXPECT_EQ(report.outcome, ImportOutcome::Cancelled);
    EXPECT_EQ(report.imported, 0);
    EXPECT_EQ(lastRun, -1);
}

}  // namespace
