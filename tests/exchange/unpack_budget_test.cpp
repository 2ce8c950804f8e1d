// The import's budget of unpacked bytes: any import may unpack 256 MiB, each byte read from
// disk allows 16 more, and no import unpacks past 4 GiB, however much it read.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exchange/readers/work_budget.h"

namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;

TEST(UnpackBudget, AFloorSixteenBytesPerByteReadAndACeiling) {
    const struct {
        const char* what;
        std::vector<std::uint64_t> read;  // each told to Allow in turn
        std::uint64_t unpackable;         // the most that may be unpacked
    } cases[] = {
        {"nothing read", {}, 256 * MiB},
        {"1 MiB read", {MiB}, 256 * MiB + 16 * MiB},
        {"1 MiB read in two halves", {MiB / 2, MiB / 2}, 256 * MiB + 16 * MiB},
        {"one byte read", {1}, 256 * MiB + 16},
        {"100 MiB read", {100 * MiB}, 256 * MiB + 1600 * MiB},
        {"just short of the ceiling", {(4 * GiB - 256 * MiB) / 16 - 1}, 4 * GiB - 16},
        {"a file past the ceiling", {GiB}, 4 * GiB},
        {"many files past the ceiling", {GiB, GiB, 200 * MiB, GiB}, 4 * GiB},
        {"a size past any product", {~std::uint64_t{0}}, 4 * GiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkBudget budget;
        for (std::uint64_t bytes : c.read) budget.Allow(bytes);
        // Unpacked in two pieces, to the last byte allowed; then one byte more is refused.
        EXPECT_TRUE(budget.Unpack(c.unpackable / 2));
        EXPECT_TRUE(budget.Unpack(c.unpackable - c.unpackable / 2));
        EXPECT_FALSE(budget.Spent());
        EXPECT_FALSE(budget.Unpack(1));
        EXPECT_TRUE(budget.Spent());
        // Once spent, it stays spent, even for nothing more.
        EXPECT_FALSE(budget.Unpack(0));
    }
}

// Bytes read after some were unpacked still widen the budget.
TEST(UnpackBudget, ReadingGoesOnWideningWhatMayBeUnpacked) {
    WorkBudget budget;
    EXPECT_TRUE(budget.Unpack(256 * MiB));
    budget.Allow(MiB);
    EXPECT_TRUE(budget.Unpack(16 * MiB));
    EXPECT_FALSE(budget.Unpack(1));
}

}  // namespace
