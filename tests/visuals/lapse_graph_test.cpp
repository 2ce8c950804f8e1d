// The training lapse graph: buckets of neighbouring runs by the days skipped between them,
// bars above and below the middle line, their labels, and windows with nothing to compare.
#include "graph_support.h"

namespace {

// 800 x 600: the plot runs from (40, 5) to (795, 540), the middle line is at 272 and a
// bar is 75 pixels wide; labels sit on the lines 540 and 560.
constexpr int MID = 272;

std::vector<TestRun> RunsOn(const std::vector<int>& days, const std::vector<int>& seconds) {
    std::vector<TestRun> runs;
    for (std::size_t i = 0; i < days.size(); ++i) runs.push_back({DateOfDay(days[i]), 3, seconds[i]});
    return runs;
}

// The bars drawn as rectangles, each as its corners; the plot rectangle comes first and is
// left out.
std::vector<std::vector<int>> Bars(const Recording& rec) {
    std::vector<std::vector<int>> bars;
    auto shapes = rec.Of("Rectangle");
    for (std::size_t i = 1; i < shapes.size(); ++i) bars.push_back(shapes[i].args);
    return bars;
}

// The flat bars, drawn as lines from (x1, midY) to (x2, midY) in the line pen; the middle
// line comes first and is left out.
std::vector<std::vector<int>> FlatBars(const Recording& rec) {
    std::vector<std::vector<int>> bars;
    int lines = 0;
    std::vector<int> from;
    for (const scripted::DrawCall& call : scripted::Recorded(rec.dc)) {
        if (call.op == "MoveTo") from = call.args;
        if (call.op != "LineTo" || lines++ == 0) continue;
        EXPECT_EQ(call.penColor, RGB(255, 0, 0)) << "a flat bar in the line pen";
        bars.push_back({from[0], from[1], call.args[0], call.args[1]});
    }
    return bars;
}

TEST(LapseGraph, PlotAndMiddleLine) {
    Recording rec;
    FillRuns(RunsOn({1, 2, 3, 4, 5, 6}, {1800, 1860, 1920, 1980, 2040, 2100}));
    DrawGraph(rec.dc, 800, 600, 2, 0);
    auto shapes = rec.Of("Rectangle");
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes[0].args, (std::vector<int>{40, 5, 795, 540}));
    auto start = rec.Of("MoveTo");
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start[0].args, (std::vector<int>{40, MID}));
    auto lines = rec.Of("LineTo");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].args, (std::vector<int>{795, MID}));
    EXPECT_EQ(lines[0].penColor, RGB(255, 255, 255));
}

TEST(LapseGraph, BarsCloseUpToTheLeft) {
    // Only 1 and 3 days are ever skipped: runs after one skipped day took 2.5 minutes
    // longer, runs after three skipped days 2.5 minutes less. The two bars take the first
    // two bar places; the longest average reaches the plot's edge (yScale 267 / 2.5 = 106).
    Recording rec;
    FillRuns(RunsOn({1, 3, 7, 9, 13, 15}, {1800, 1950, 1800, 1950, 1800, 1950}));
    DrawGraph(rec.dc, 800, 600, 2, 0);
    EXPECT_EQ(Bars(rec),
              (std::vector<std::vector<int>>{{115, MID - 265, 190, MID}, {265, MID + 265, 340, MID}}));
    EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{"00:02:30", {91, 560}},
                                                {"Skip 1 days", {67, 540}},
                                                {"00:02:30-", {241, 560}},
                                                {"Skip 3 days", {217, 540}}}));
}

TEST(LapseGraph, OnlyPairsInsideTheWindowCount) {
    // The window holds the six newest runs, one a day, each a minute longer than the one
    // before. The run just before the window took far longer; it forms no pair.
    Recording rec;
    FillRuns(RunsOn({1, 2, 3, 4, 5, 6, 7, 8}, {1800, 9000, 1800, 1860, 1920, 1980, 2040, 2100}), {0, 6, 0});
    DrawGraph(rec.dc, 800, 600, 2, 0);
    EXPECT_EQ(Bars(rec), (std::vector<std::vector<int>>{{115, 5, 190, MID}}));
    EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{"00:01:00", {91, 560}}, {"Skip 0 days", {67, 540}}}));
}

TEST(LapseGraph, AveragesPerBucketInBucketOrder) {
    // Skip 0: +1 and +3 minutes (average +2); skip 4: -1 minute; a same-day pair and a
    // gap of six days count nowhere. yScale is 267 / 2 = 133 pixels per minute.
    Recording rec;
    FillRuns(RunsOn({1, 2, 2, 3, 8, 14, 20}, {1800, 1860, 3000, 3180, 3120, 600, 700}));
    DrawGraph(rec.dc, 800, 600, 2, 0);
    EXPECT_EQ(Bars(rec),
              (std::vector<std::vector<int>>{{115, MID - 266, 190, MID}, {265, MID + 133, 340, MID}}));
    EXPECT_TRUE(rec.Drew("Skip 0 days"));
    EXPECT_TRUE(rec.Drew("Skip 4 days"));
    EXPECT_TRUE(rec.Drew("00:02:00"));
    EXPECT_TRUE(rec.Drew("00:01:00-"));
}

// Each gap between neighbouring runs fills its own bucket, the last one (5 days apart, 4
// skipped) included; 6 days apart and the same day fill none. Six runs each a minute longer
// than the one before, all the same gap apart: one bar, labelled with its bucket.
TEST(LapseGraph, EachGapFillsItsBucket) {
    const struct {
        int gap;
        const char* label;  // "" for no bar
    } cases[] = {{0, ""},
                 {1, "Skip 0 days"},
                 {2, "Skip 1 days"},
                 {3, "Skip 2 days"},
                 {4, "Skip 3 days"},
                 {5, "Skip 4 days"},
                 {6, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        Recording rec;
        std::vector<int> days, seconds;
        for (int i = 0; i < 6; ++i) {
            days.push_back(1 + c.gap * i);
            seconds.push_back(1800 + 60 * i);
        }
        FillRuns(RunsOn(days, seconds));
        DrawGraph(rec.dc, 800, 600, 2, 0);
        if (!*c.label) {
            EXPECT_TRUE(Bars(rec).empty());
            EXPECT_TRUE(rec.Drew("No runs 1 to 5 days apart to compare"));
            continue;
        }
        EXPECT_EQ(Bars(rec), (std::vector<std::vector<int>>{{115, 5, 190, MID}}));
        EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{"00:01:00", {91, 560}}, {c.label, {67, 540}}}));
    }
}

// All five buckets filled: the five bars take the five places, the last ending at
// 40 + 10 x 75 = 790, inside the plot. Gaps 1 to 5 in turn, each run a minute longer.
TEST(LapseGraph, FiveBucketsFiveBars) {
    Recording rec;
    FillRuns(RunsOn({1, 2, 4, 7, 11, 16}, {1800, 1860, 1920, 1980, 2040, 2100}));
    DrawGraph(rec.dc, 800, 600, 2, 0);
    EXPECT_EQ(Bars(rec), (std::vector<std::vector<int>>{{115, 5, 190, MID},
                                                        {265, 5, 340, MID},
                                                        {415, 5, 490, MID},
                                                        {565, 5, 640, MID},
                                                        {715, 5, 790, MID}}));
    EXPECT_TRUE(rec.Drew("Skip 4 days"));
    const std::vector<Placed> texts = rec.Texts();
    ASSERT_GE(texts.size(), 2u);
    const std::vector<Placed> last(texts.end() - 2, texts.end());
    EXPECT_EQ(last, (std::vector<Placed>{{"00:01:00", {691, 560}}, {"Skip 4 days", {667, 540}}}));
}

TEST(LapseGraph, NothingToScale) {
    struct Case {
        const char* what;
        std::vector<int> days, seconds;
        std::vector<std::vector<int>> bars, flatBars;
        std::vector<Placed> texts;
    } cases[] = {
        // Every pair is 6 days or more apart, or on one day: no bars, and the reason.
        {"no runs 1 to 5 days apart",
         {1, 1, 10, 20, 30, 40},
         {1800, 1900, 2000, 2100, 2200, 2300},
         {},
         {},
         {{"No runs 1 to 5 days apart to compare", {337, 570}}}},
        // Every bucket averages 0: flat bars on the middle line, each 00:00:00, on the screen
        // and on the printer alike.
        {"no change on average",
         {1, 2, 3, 5, 7, 9},
         {1800, 1860, 1800, 1800, 1860, 1800},
         {},
         {{115, MID, 190, MID}, {265, MID, 340, MID}},
         {{"00:00:00", {91, 560}},
          {"Skip 0 days", {67, 540}},
          {"00:00:00", {241, 560}},
          {"Skip 1 days", {217, 540}}}},
    };
    for (const Case& c : cases)
        for (int printer : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (printer ? " (printer)" : " (screen)"));
            Recording rec(800, 600, printer == 1);
            FillRuns(RunsOn(c.days, c.seconds));
            DrawGraph(rec.dc, 800, 600, 2, printer);
            EXPECT_EQ(Bars(rec), c.bars);
            EXPECT_EQ(FlatBars(rec), c.flatBars);
            EXPECT_EQ(rec.Texts(), c.texts);
        }
}

}  // namespace
