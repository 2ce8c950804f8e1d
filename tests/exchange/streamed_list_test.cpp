// Apple's export.xml read as a stream, on disk or in an archive at any depth: what it may
// unpack against the import's budget, and a stop that ends it at once.
#include "exchange/rules/streamed_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "exchange/parallel/source_reading.h"
#include "exchange/readers/work_budget.h"
#include "exchange/readers/zip_archive.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/service_fixtures.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace services;

// A running workout on a day of May 2024, far more of them than a piece of the stream holds.
std::string ManyWorkouts(int count) {
    std::string workouts;
    for (int i = 0; i < count; ++i)
        workouts += AppleWorkout("Running",
                                 "duration=\"30\" durationUnit=\"min\" totalDistance=\"5\" "
                                 "totalDistanceUnit=\"km\" startDate=\"2024-05-12 07:00:00 +0200\"",
                                 "");
    return AppleExport(workouts);
}

// What each file of the sources gave: its failure, or its items counted.
std::vector<std::string> ReadAll(const std::string& path) {
    std::vector<std::string> lines;
    ReadSources({path}, {}, [&](SourceFileRuns&& file) {
        lines.push_back(
            file.name + ": " +
            (file.runs.read ? std::to_string(file.runs.items.size()) + " items" : file.runs.read.Reason()));
        return true;
    });
    return lines;
}

// A stream unpacks no more than the budget of its import, at any depth, however much its
// entry claims to hold; an export that is what it says is read whole.
TEST(StreamedList, UnpacksWithinTheImportsBudget) {
    ScratchFolder scratch;
    MachineZone zone("UTC");
    // 2 GiB of text in one element, from a few megabytes.
    const std::string bomb = DeflateBombZip("apple_health_export/export.xml", "<HealthData>",
                                            std::string(1 << 20, 'a'), 2047, "</HealthData>");
    WriteWhole(scratch / "bomb.zip", bomb);
    WriteWhole(scratch / "nested.zip", MakeZip({{"inner.zip", bomb}}));
    WriteWhole(scratch / "real.zip", MakeZip({{"apple_health_export/export.xml", ManyWorkouts(2000)}}));
    const struct {
        const char* path;
        std::string line;
    } cases[] = {
        {"bomb.zip", "/apple_health_export/export.xml: " + std::string(UNPACK_BUDGET_SPENT)},
        {"nested.zip", "/inner.zip/apple_health_export/export.xml: " + std::string(UNPACK_BUDGET_SPENT)},
        {"real.zip", "/apple_health_export/export.xml: 2000 items"},
    };
    for (const auto& c : cases) {
        const std::string path = scratch / c.path;
        EXPECT_EQ(ReadAll(path), std::vector<std::string>{path + c.line});
    }
}

// The import's stop (its Cancel) ends a stream within a piece of it, on disk as in an
// archive: here the stop comes with the first workout held.
TEST(StreamedList, EndsAtTheStop) {
    ScratchFolder scratch;
    MachineZone zone("UTC");
    const std::string xml = ManyWorkouts(30000);
    ASSERT_GT(xml.size(), std::size_t{4} << 20);
    WriteWhole(scratch / "export.xml", xml);
    WriteWhole(scratch / "export.zip", MakeZip({{"export.xml", xml}}));
    SourceFile onDisk;
    onDisk.name = "export.xml";
    onDisk.path = scratch / "export.xml";
    SourceFile inArchive;
    inArchive.name = "export.zip/export.xml";
    const Result<std::shared_ptr<ZipArchive>> opened = ZipArchive::OpenFile(scratch / "export.zip");
    ASSERT_TRUE(opened) << opened.Reason();
    inArchive.archive = *opened;
    for (const SourceFile* file : {&onDisk, &inArchive}) {
        std::atomic<bool> stop{false};
        std::size_t held = 0;
        const std::function<void(std::size_t)> hold = [&](std::size_t) {
            ++held;
            stop = true;
        };
        WorkBudget budget;
        WorkMeter meter;
        meter.budget = &budget;
        meter.hold = &hold;
        meter.stop = &stop;
        const SourceRuns runs = ReadStreamedList(*file, meter);
        EXPECT_EQ(runs.read.Reason(), IMPORT_CANCELLED) << file->name;
        // The rest of the piece being read, not the other megabytes.
        EXPECT_LT(held, 30000u / 2) << file->name;
        // Without a stop, the same stream is read to its end.
        EXPECT_EQ(ReadStreamedList(*file).read.Reason(), "") << file->name;
    }
}

// A stream's share of the budget: its packed bytes on disk allow a hundred times as much
// besides the import's own budget, past the import's most; without that share it stops
// where any entry would.
TEST(StreamedList, TheBudgetsArithmetic) {
    WorkBudget plain;
    EXPECT_TRUE(plain.Unpack(WorkBudget::UNPACK_FLOOR));
    EXPECT_FALSE(plain.Unpack(1));
    EXPECT_TRUE(plain.Spent());

    WorkBudget streamed;
    streamed.AllowStream(std::uint64_t{100} << 20);
    const std::uint64_t allowed =
        WorkBudget::UNPACK_FLOOR + WorkBudget::STREAM_PER_PACKED_BYTE * (100u << 20);
    EXPECT_GT(allowed, WorkBudget::UNPACK_MOST);
    // Bytes read from disk after it add nothing past the most, and take nothing away.
    streamed.Allow(1 << 20);
    EXPECT_TRUE(streamed.Unpack(allowed));
    EXPECT_FALSE(streamed.Unpack(1));

    // No claim, however large, wraps the budget round.
    WorkBudget claimed;
    claimed.AllowStream(~std::uint64_t{0});
    claimed.AllowStream(~std::uint64_t{0});
    EXPECT_TRUE(claimed.Unpack(std::uint64_t{1} << 62));
}

}  // namespace
