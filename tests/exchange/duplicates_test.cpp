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

TEST(Duplicates, TheIndexFindsNeighboursByTagAndForgetsWhatIsTruncated) {
    RunIndex index;
    index.Add({20240503, 1500, 310}, 1);
    index.Add({20240503, 1501, 311}, 2);
    index.Add({20240504, 1500, 310}, 2);
    const auto any = [](std::uint32_t) { return true; };
    const auto notOne = [](std::uint32_t tag) { return tag != 1; };
    EXPECT_TRUE(index.Contains({20240503, 1499, 309}, any));      // next to the first only
    EXPECT_FALSE(index.Contains({20240503, 1499, 309}, notOne));  // ... which is tag 1
    EXPECT_TRUE(index.Contains({20240503, 1502, 312}, notOne));   // next to the second
    EXPECT_FALSE(index.Contains({20240503, 1503, 310}, any));
    index.Truncate(1);
    EXPECT_EQ(index.Size(), 1u);
    EXPECT_FALSE(index.Contains({20240503, 1502, 312}, any));
    EXPECT_FALSE(index.Contains({20240504, 1500, 310}, any));
    EXPECT_TRUE(index.Contains({20240503, 1500, 310}, any));
    index.Add({20240504, 1500, 310}, 3);
    EXPECT_TRUE(index.Contains({20240504, 1500, 310}, any));
}

}  // namespace
