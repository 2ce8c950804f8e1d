// The pace graph: evenly spaced runs, their numbers along the top, the value labels of the
// whole table's paces, the flat line, and runs that have no pace.
#include "graph_support.h"

namespace {

TEST(PaceGraph, WindowRunNumbersAndLabels) {
    // 18 runs; the window holds the eight newest, table positions 11 to 18. The table's
    // fastest run (6 miles in 45 minutes, pace 7.5) lies before the window; the slowest
    // pace is 9 minutes a mile.
    std::vector<TestRun> runs;
    for (int day = 1; day <= 18; ++day) runs.push_back({DateOfDay(day), 3, day % 2 ? 1620 : 1500});
    runs[2] = {DateOfDay(3), 6, 2700};
    Recording rec;
    FillRuns(runs, {0, 8, 0});
    DrawGraph(rec.dc, 800, 600, 1, 0);

    // Eight points 675 / 7 pixels apart: the first on the plot's left side, the last on
    // its right side. Pace 9 lies at 5 + 356 * 1.5, pace 8 1/3 at 5 + trunc(356 * 0.8333).
    auto points = rec.LinePoints();
    ASSERT_EQ(points.size(), 8u);
    const int xs[8] = {120, 216, 312, 409, 505, 602, 698, 795};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(points[i].first, xs[i]) << i;
        EXPECT_EQ(points[i].second, (10 + i) % 2 ? 301 : 539) << i;
    }

    std::vector<Placed> numbers, labels;
    for (const auto& placed : rec.Texts()) {
        if (placed.second.second == 10) numbers.push_back(placed);
        if (placed.second.first == 10) labels.push_back(placed);
    }
    std::vector<Placed> expectedNumbers;
    for (int i = 1; i <= 6; ++i) expectedNumbers.push_back({std::to_string(11 + i), {xs[i], 10}});
    EXPECT_EQ(numbers, expectedNumbers);
    EXPECT_EQ(labels, (std::vector<Placed>{{"00:07:30", {10, 3}},
                                           {"00:07:52", {10, 133}},
                                           {"00:08:15", {10, 267}},
                                           {"00:08:37", {10, 401}},
                                           {"00:09:00", {10, 540}}}));
    EXPECT_TRUE(rec.Drew("Pace Graph"));
}

TEST(PaceGraph, EqualPacesAreAFlatLine) {
    struct Case {
        const char* what;
        std::vector<TestRun> runs;
    } cases[] = {
        {"same pace",
         {{"01/01/1994", 3, 1500},
          {"01/02/1994", 6, 3000},
          {"01/03/1994", 1, 500},
          {"01/04/1994", 3, 1500},
          {"01/05/1994", 2, 1000},
          {"01/06/1994", 4, 2000}}},
        {"no run has a distance",
         {{"01/01/1994", 0, 1500},
          {"01/02/1994", 0, 3000},
          {"01/03/1994", 0, 500},
          {"01/04/1994", 0, 1500},
          {"01/05/1994", -1, 1000},
          {"01/06/1994", 0, 2000}}},
    };
    for (const Case& c : cases) {
        Recording rec;
        FillRuns(c.runs);
        DrawGraph(rec.dc, 800, 600, 1, 0);
        EXPECT_EQ(rec.Of("Rectangle").size(), 1u) << c.what;
        EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{"Graph is a flat line", {337, 570}}})) << c.what;
        EXPECT_TRUE(rec.Of("LineTo").empty()) << c.what;
    }
}

TEST(PaceGraph, RunWithoutDistanceLiesOnTheBottomOutsideTheScale) {
    // Runs of pace 9 and 7.5, and two runs a file may hold without a real distance: they
    // keep their places in the row, lie on the plot's bottom edge and leave the scale alone.
    Recording rec;
    FillRuns({{"01/01/1994", 3, 1620},
              {"01/02/1994", 3, 1350},
              {"01/03/1994", 0, 1500},
              {"01/04/1994", 3, 1620},
              {"01/05/1994", -2, 1350},
              {"01/06/1994", 3, 1350}});
    DrawGraph(rec.dc, 800, 600, 1, 0);
    EXPECT_EQ(rec.LinePoints(),
              (std::vector<Point>{{120, 539}, {255, 5}, {390, 540}, {525, 539}, {660, 540}, {795, 5}}));
    EXPECT_TRUE(rec.Drew("00:07:30"));
    EXPECT_TRUE(rec.Drew("00:09:00"));
    EXPECT_TRUE(rec.Drew("4"));
}

}  // namespace
