// Reading a whole archive on every core: what each file gave comes in the walk's order, the
// same with one worker as with four, with progress and cancelling.
#include "exchange/parallel/source_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/scratch_folder.h"

namespace {

// A run on a day of May 2024, at 07:00 where it was run (UTC+2).
std::string Tcx(int day, int metres, int seconds) {
    char text[600];
    std::snprintf(
        text, sizeof text,
        "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase "
        "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"><Activities>"
        "<Activity Sport=\"Running\"><Id>2024-05-%02dT07:00:00+02:00</Id>"
        "<Lap StartTime=\"2024-05-%02dT05:00:00Z\"><TotalTimeSeconds>%d</TotalTimeSeconds>"
        "<DistanceMeters>%d</DistanceMeters></Lap></Activity></Activities></TrainingCenterDatabase>",
        day, day, seconds, metres);
    return text;
}

// Each file as one line: its name and what it gave.
std::string Line(const SourceFileRuns& file) {
    std::string line = file.name + (file.named ? " (named):" : ":");
    if (!file.runs.read) return line + " fails: " + file.runs.read.Reason();
    for (const SourceItem& item : file.runs.items) {
        char run[120];
        std::snprintf(run, sizeof run, " %s %.3f mi %d s%s", item.run.date.c_str(), item.run.miles,
                      item.run.seconds, item.reason.empty() ? "" : (" skipped: " + item.reason).c_str());
        line += run;
    }
    return line;
}

class SourceReading : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(scratch / "runs/2024");
        // Thirty runs, every third one packed with gzip, a few of them in an archive.
        std::vector<ZipMember> members;
        for (int day = 1; day <= 30; ++day) {
            char name[40];
            std::snprintf(name, sizeof name, "day%02d.tcx", day);
            const std::string tcx = Tcx(day, 3000 + 100 * day, 900 + 30 * day);
            if (day > 24)
                members.push_back({name, tcx});
            else if (day % 3 == 0)
                WriteWhole(scratch / "runs/2024/" + name + ".gz", Gzipped(tcx));
            else
                WriteWhole(scratch / "runs/2024/" + name, tcx);
        }
        members.push_back({"summary.txt", "{}"});
        WriteWhole(scratch / "runs/2024/last.zip", MakeZip(members));
        WriteWhole(scratch / "runs/2024/broken.fit", "not a FIT file");
        WriteWhole(scratch / "runs/photo.jpg", "passed over");
        WriteWhole(scratch / "one.tcx", Tcx(31, 42195, 12000));
        paths = {scratch / "runs", scratch / "one.tcx"};
    }

    std::vector<std::string> ReadAll(unsigned workers, SourceReadingTotals* totals = nullptr) {
        MachineZone zone("UTC");
        std::vector<std::string> lines;
        SourceReadingOptions options;
        options.workers = workers;
        const SourceReadingTotals got = ReadSources(paths, options, [&](SourceFileRuns&& file) {
            lines.push_back(Line(file));
            return true;
        });
        if (totals) *totals = got;
        return lines;
    }

    ScratchFolder scratch;
    std::vector<std::string> paths;
};

TEST_F(SourceReading, OneWorkerAndFourGiveTheSameFilesInTheSameOrder) {
    SourceReadingTotals totals;
    const std::vector<std::string> one = ReadAll(1, &totals);
    EXPECT_EQ(totals.files, 32u);
    EXPECT_EQ(totals.passedOver, 2u);
    EXPECT_FALSE(totals.cancelled);
    ASSERT_EQ(one.size(), 32u);
    const std::string runs = scratch / "runs/2024/";
    // 3100 m in 930 s, 5500 m in 1650 s, 42195 m in 12000 s.
    // Why the reader refuses it is the reader's word; here only that it fails in its place.
    EXPECT_TRUE(one[0].starts_with(runs + "broken.fit: fails: ")) << one[0];
    EXPECT_EQ(one[1], runs + "day01.tcx: 05/01/2024 1.926 mi 930 s");
    EXPECT_EQ(one[3], runs + "day03.tcx.gz: 05/03/2024 2.051 mi 990 s");
    EXPECT_EQ(one[25], runs + "last.zip/day25.tcx: 05/25/2024 3.418 mi 1650 s");
    EXPECT_EQ(one[31], scratch / "one.tcx (named): 05/31/2024 26.219 mi 12000 s");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadAll(4), one);
}

TEST_F(SourceReading, ProgressCountsTheFilesReadOfTheFilesFoundAndCanCancel) {
    std::vector<std::size_t> read;
    std::size_t lastFound = 0;
    bool allFound = false;
    std::atomic<bool> cancel{false};
    SourceReadingOptions options;
    options.workers = 4;
    options.cancel = &cancel;
    options.progress = [&](std::size_t done, std::size_t found, bool all) {
        EXPECT_LE(done, found);
        if (read.empty() || read.back() != done) read.push_back(done);
        lastFound = found;
        allFound = all;
    };
    std::size_t taken = 0;
    SourceReadingTotals totals = ReadSources(paths, options, [&](SourceFileRuns&&) { return ++taken > 0; });
    EXPECT_EQ(read.size(), 32u);
    EXPECT_EQ(read.back(), 32u);
    EXPECT_EQ(lastFound, 32u);
    EXPECT_TRUE(allFound);
    EXPECT_FALSE(totals.cancelled);

    // The Cancel of a progress window: nothing is taken after it.
    read.clear();
    taken = 0;
    options.progress = [&](std::size_t done, std::size_t, bool) {
        if (done == 5) cancel = true;
    };
    totals = ReadSources(paths, options, [&](SourceFileRuns&&) { return ++taken > 0; });
    EXPECT_TRUE(totals.cancelled);
    EXPECT_EQ(taken, 5u);
    EXPECT_EQ(totals.files, 5u);
}

}  // namespace
