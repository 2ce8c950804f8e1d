// The duplicate rule and the index that finds a run's duplicates.
#include "exchange/rules/duplicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Duplicates, KeysRoundMilesToWholeHundredths) {
    const struct {
        float miles;
        std::int64_t hundredths;
    } cases[] = {
        {5.0f, 500}, {5.01f, 501}, {1.01f, 101}, {3.114f, 311}, {3.115f, 312}, {0.004f, 0}, {26.2188f, 2622},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.miles);
        const auto key = KeyOf(20240503, c.miles, 1500);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->hundredths, c.hundredths);
    }
    // No number of miles, no key: such a run is the same as no other.
    for (float miles :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e30f})
        EXPECT_FALSE(KeyOf(20240503, miles, 1500)) << miles;
}

TEST(Duplicates, TheSameRun) {
    const RunKey run{20240503, 1500, 310, true, 1714716000};
    const struct {
        const char* what;
        RunKey other;
        bool same;
    } cases[] = {
        {"itself", run, true},
        {"a second and a hundredth more", {20240503, 1501, 311, true, 1714716000}, true},
        {"a second and a hundredth less", {20240503, 1499, 309, true, 1714716000}, true},
        {"two seconds more", {20240503, 1502, 310, true, 1714716000}, false},
        {"two hundredths more", {20240503, 1500, 312, true, 1714716000}, false},
        {"the next day", {20240504, 1500, 310, true, 1714716000}, false},
        {"started ten minutes later", {20240503, 1500, 310, true, 1714716600}, true},
        {"started ten minutes and a second later", {20240503, 1500, 310, true, 1714716601}, false},
        {"started ten minutes and a second earlier", {20240503, 1500, 310, true, 1714715399}, false},
        {"no start", {20240503, 1500, 310, false, 0}, true},
        {"no start, hours apart in name only", {20240503, 1500, 310, false, 1714759200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SameRun(run, c.other), c.same);
        EXPECT_EQ(SameRun(c.other, run), c.same);
    }
}

// Seconds at the ends of their range compare without overflow.
TEST(Duplicates, TheEndsOfTheSecondsRange) {
    const RunKey most{20240503, std::numeric_limits<std::int32_t>::max(), 310};
    const RunKey least{20240503, std::numeric_limits<std::int32_t>::min(), 310};
    EXPECT_FALSE(SameRun(most, least));
    EXPECT_TRUE(SameRun(most, {20240503, std::numeric_limits<std::int32_t>::max() - 1, 310}));
}

TEST(Duplicates, TheIndexFindsNeighboursByTag) {
    RunIndex index;
    index.Add({20240503, 1500, 310}, 1);
    index.Add({20240503, 1501, 311}, 2);
    index.Add({20240504, 1500, 310}, 2);
    EXPECT_TRUE(index.Contains({20240503, 1499, 309}));      // next to the first only
    EXPECT_FALSE(index.Contains({20240503, 1499, 309}, 1));  // ... which is tag 1
    EXPECT_TRUE(index.Contains({20240503, 1502, 312}, 1));   // next to the second
    EXPECT_FALSE(index.Contains({20240503, 1503, 310}));
    EXPECT_FALSE(index.Contains({20240505, 1500, 310}));
    EXPECT_EQ(index.Size(), 3u);
}

// Runs that record their start meet only within ten minutes, also when many of them share a
// bucket; a key without a start meets any of them.
TEST(Duplicates, TheIndexComparesStarts) {
    RunIndex index;
    const std::int64_t morning = 1714716000;
    index.Add({20240503, 1500, 310, true, morning}, 1);
    index.Add({20240503, 1500, 310, true, morning + 3600}, 2);
    EXPECT_TRUE(index.Contains({20240503, 1500, 310, true, morning + 600}));
    EXPECT_FALSE(index.Contains({20240503, 1500, 310, true, morning + 1800}));
    EXPECT_TRUE(index.Contains({20240503, 1500, 310, true, morning + 3000}, 1));
    EXPECT_FALSE(index.Contains({20240503, 1500, 310, true, morning + 3000}, 2));
    EXPECT_TRUE(index.Contains({20240503, 1501, 310, false, 0}, 1));
    EXPECT_FALSE(index.Contains({20240503, 1500, 310, true, std::numeric_limits<std::int64_t>::max()}));
    EXPECT_FALSE(index.Contains({20240503, 1500, 310, true, std::numeric_limits<std::int64_t>::min()}));
    // A run without a start is the same as any run around it, whatever its start.
    index.Add({20240503, 1500, 310}, 3);
    EXPECT_TRUE(index.Contains({20240503, 1500, 310, true, morning + 1800}));
    EXPECT_FALSE(index.Contains({20240503, 1500, 310, true, morning + 1800}, 3));
}

// Many equal runs of one tag leave the question "one of another tag?" answered at once: the
// rows of one CSV file alike are all kept, and each is still compared with other files' runs.
TEST(Duplicates, ManyEqualRunsOfOneTag) {
    RunIndex index;
    for (int i = 0; i < 100000; ++i) index.Add({20240503, 1500, 310}, 7);
    EXPECT_FALSE(index.Contains({20240503, 1500, 310}, 7));
    index.Add({20240503, 1500, 310}, 8);
    EXPECT_TRUE(index.Contains({20240503, 1500, 310}, 7));
    EXPECT_TRUE(index.Contains({20240503, 1500, 310}, 8));
}

}  // namespace
