// The distance graph: day slots, zero points for days without a run, the scale taken from
// the whole table, and the flat line.
#include "graph_support.h"

namespace {

std::vector<TestRun> RunsOn(const std::vector<int>& days, const std::vector<float>& miles) {
    std::vector<TestRun> runs;
    for (std::size_t i = 0; i < days.size(); ++i) runs.push_back({DateOfDay(days[i]), miles[i], 1800});
    return runs;
}

TEST(DistanceGraph, OneSlotPerDayAndZeroPointsBetweenRuns) {
    // Plot (120, 5)-(795, 540); the last slot is one edge inside its right side, at 790.
    // Two miles lie at y 274 and four at 8 (yScale 535 / 4 = 133 pixels per mile).
    const std::vector<float> miles = {2, 2, 2, 2, 2, 4};
    struct Case {
        const char* what;
        std::vector<int> days;
        std::vector<Point> points;
    } cases[] = {
        {"consecutive days",
         {1, 2, 3, 4, 5, 6},
         {{120, 274}, {254, 274}, {388, 274}, {522, 274}, {656, 274}, {790, 8}}},
        // Days 4 and 5 have no run: two points at zero miles, seven slots of 95.7 pixels.
        {"three-day gap",
         {1, 2, 3, 6, 7, 8},
         {{120, 274}, {215, 274}, {311, 274}, {407, 540}, {502, 540}, {598, 274}, {694, 274}, {790, 8}}},
        // Two runs on day 2 take neighbouring slots.
        {"two runs on one day",
         {1, 2, 2, 3, 4, 5},
         {{120, 274}, {254, 274}, {388, 274}, {522, 274}, {656, 274}, {790, 8}}},
        // Out of date order the days between runs mean nothing (here the span would be
        // negative): the runs are evenly spaced, one slot each, with no zero points.
        {"runs in reverse date order",
         {9, 7, 5, 4, 2, 1},
         {{120, 274}, {254, 274}, {388, 274}, {522, 274}, {656, 274}, {790, 8}}},
        {"one run before its predecessor",
         {1, 2, 30, 3, 4, 5},
         {{120, 274}, {254, 274}, {388, 274}, {522, 274}, {656, 274}, {790, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording rec;
        FillRuns(RunsOn(c.days, miles));
        DrawGraph(rec.dc, 800, 600, 3, 0);
        EXPECT_EQ(rec.LinePoints(), c.points);
        auto start = rec.Of("MoveTo");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(start[0].args, (std::vector<int>{120, 274}));
    }
}

TEST(DistanceGraph, LongGapStaysWithinThePlot) {
    // Runs almost a year apart on a narrow drawing (300 x 200: edge 2, plot bottom 140):
    // 359 days without a run share 176 pixel columns, and each column's zero point is
    // drawn once.
    Recording rec(300, 200);
    FillRuns(RunsOn({1, 2, 3, 4, 5, 365}, {2, 2, 2, 2, 2, 4}));
    DrawGraph(rec.dc, 300, 200, 3, 0);
    auto points = rec.LinePoints();
    ASSERT_GE(points.size(), 7u);
    EXPECT_EQ(points.front(), (Point{120, 72}));
    EXPECT_EQ(points.back(), (Point{296, 4}));
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].first, points[i - 1].first);
    for (std::size_t i = 5; i + 1 < points.size(); ++i) {
        EXPECT_EQ(points[i].second, 140);
        EXPECT_NE(points[i], points[i - 1]) << "a line to where it stands draws nothing";
    }
}

TEST(DistanceGraph, ScaleComesFromTheWholeTable) {
    // The longest run (13 miles) lies outside the window of the six newest 3-mile runs.
    std::vector<int> days;
    std::vector<float> miles;
    for (int day = 1; day <= 10; ++day) {
        days.push_back(day);
        miles.push_back(day == 1 ? 13.0f : 3.0f);
    }
    Recording rec;
    FillRuns(RunsOn(days, miles), {0, 6, 0});
    DrawGraph(rec.dc, 800, 600, 3, 0);
    // 535 / 13 = 41 pixels per mile: three miles reach only a quarter of the plot.
    for (const Point& p : rec.LinePoints()) EXPECT_EQ(p.second, 540 - 123);
    std::vector<Placed> labels;
    for (const auto& placed : rec.Texts())
        if (placed.second.first == 30) labels.push_back(placed);
    EXPECT_EQ(labels, (std::vector<Placed>{{"13.00", {30, 3}},
                                           {"9.75", {30, 133}},
                                           {"6.50", {30, 267}},
                                           {"3.25", {30, 401}},
                                           {"0.00", {30, 540}}}));
    EXPECT_TRUE(rec.Drew("Distance Graph"));
}

TEST(DistanceGraph, WholePixelsPerMile) {
    // 440 x 363: edge 3, and the plot is 300 pixels high. 300 / 26.2 gives 11 pixels per
    // mile, so the marathon's point lies 288 pixels above the plot's bottom, not 300.
    Recording rec(440, 363);
    FillRuns(RunsOn({1, 2, 3, 4, 5, 6}, {10, 10, 26.2f, 10, 10, 10}));
    DrawGraph(rec.dc, 440, 363, 3, 0);
    auto plot = rec.Of("Rectangle");
    ASSERT_EQ(plot.size(), 1u);
    const int bottom = plot[0].args[3];
    ASSERT_EQ(bottom - plot[0].args[1], 300);
    auto points = rec.LinePoints();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(bottom - points[2].second, 288);
    EXPECT_EQ(bottom - points[0].second, 110);
}

TEST(DistanceGraph, NoDistanceIsAFlatLine) {
    struct Case {
        const char* what;
        std::vector<float> miles;
    } cases[] = {
        {"all zero", {0, 0, 0, 0, 0, 0}},
        {"zero or negative", {0, -1, 0, -2.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        Recording rec;
        FillRuns(RunsOn({1, 2, 3, 4, 5, 6}, c.miles));
        DrawGraph(rec.dc, 800, 600, 3, 0);
        EXPECT_EQ(rec.Of("Rectangle").size(), 1u) << c.what;
        EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{"Graph is a flat line", {337, 570}}})) << c.what;
        EXPECT_TRUE(rec.Of("LineTo").empty()) << c.what;
    }
}

// Every run shows on the screen as on paper, and the first and last dates under the plot
// are drawn, each clear of the axis figures and of one another, however long one run is. The boxes
// are those drawn: texts 12 by 20 from where they were written.
TEST(DistanceGraph, EveryRunShowsAndTheDatesStandApartWhateverTheRunsLengths) {
    const struct {
        const char* what;
        float longest;  // the 15th run's miles; 0: an ordinary run
    } cases[] = {
        {"ordinary runs", 0},
        {"one run of 200 miles", 200},
        {"one run of 767 miles", 767},
    };
    struct Box {
        int left, top, right, bottom;
        bool Meets(const Box& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    for (const auto& c : cases) {
        for (const bool printer : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (printer ? " on paper" : " on the screen"));
            // 30 days in a row of 2 to 10 miles, every third a race.
            std::vector<TestRun> runs;
            for (int day = 1; day <= 30; ++day)
                runs.push_back({DateOfDay(day), 2.0f + static_cast<float>(day % 9), 1800 + 60 * day,
                                static_cast<std::int16_t>(day % 3 == 0)});
            if (c.longest > 0) runs[14].miles = c.longest;
            Recording rec(800, 600, printer);
            FillRuns(runs);
            DrawGraph(rec.dc, 800, 600, 3, printer ? 1 : 0);
            const auto plot = rec.Of("Rectangle");
            ASSERT_EQ(plot.size(), 1u);
            const int bottom = plot[0].args[3];
            const auto points = rec.LinePoints();
            ASSERT_EQ(points.size(), 30u);
            for (const auto& [x, y] : points) EXPECT_LT(y, bottom) << x;  // above the axis: seen

            std::vector<Box> axis, dates;
            std::vector<std::string> dateTexts;
            for (const auto& [text, at] : rec.Texts()) {
                const Box box{at.first, at.second, at.first + TEXT_WIDTH * static_cast<int>(text.size()),
                              at.second + TEXT_HEIGHT};
                if (text.find('/') != std::string::npos) {
                    dates.push_back(box);
                    dateTexts.push_back(text);
                } else if (at.first < 120) {
                    axis.push_back(box);
                }
            }
            EXPECT_EQ(axis.size(), 5u);
            // The first and the last date always; the middle one gives way to a marker.
            ASSERT_GE(dateTexts.size(), 2u);
            EXPECT_EQ(dateTexts.front(), "01/01/1994");
            EXPECT_EQ(dateTexts.back(), "01/30/1994");
            if (dateTexts.size() == 3) {
                EXPECT_EQ(dateTexts[1], "01/15/1994");
            }
            for (std::size_t i = 0; i < dates.size(); ++i) {
                for (const Box& a : axis) EXPECT_FALSE(dates[i].Meets(a)) << dateTexts[i];
                for (std::size_t j = i + 1; j < dates.size(); ++j)
                    EXPECT_FALSE(dates[i].Meets(dates[j])) << dateTexts[i] << " " << dateTexts[j];
            }
        }
    }
}

}  // namespace
