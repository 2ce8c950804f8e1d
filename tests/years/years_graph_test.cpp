// The Years Graph by its geometry on the recording surface: each year's line reaches the
// distance run by each month's end, the open year is the heaviest, and every line carries
// its year.
#include "visuals/years_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "tests/visuals/graph_support.h"
#include "tests/years/years_support.h"
#include "years/years_lines.h"

using namespace yearstest;

namespace {

constexpr int MONTH_ENDS[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// A run of `miles` on the 15th of every month up to `months`.
YearRuns Monthly(int year, float miles, int months) {
    YearRuns y;
    for (int m = 0; m < months; ++m) y.Add(DateOf(year, MONTH_ENDS[m] - 14), miles, 3600);
    return y;
}

// The plot of an 800 x 600 drawing with the test font: left 120, top 5, right 795, bottom 540.
constexpr int LEFT = 120, TOP = 5, RIGHT = 795, BOTTOM = 540;

int DayX(int day) { return static_cast<int>(LEFT + day * (static_cast<double>(RIGHT - LEFT) / 365)); }

TEST(YearsGraph, EachLineReachesTheDistanceRunByEveryMonthEnd) {
    for (std::int16_t unit : {DISPLAY_MILES, DISPLAY_KILOMETRES}) {
        SCOPED_TRACE(unit == DISPLAY_MILES ? "miles" : "kilometres");
        displayUnit = unit;
        apptest::Folder folder;
        WriteYear(folder / "runs-2018.flg", Monthly(2018, 10.0f, 12));  // 120 miles by December
        WriteYear(folder / "runs-2019.flg", Monthly(2019, 5.0f, 12));
        OpenAs(folder / "runs-2020.flg", Monthly(2020, 8.0f, 6));  // a year half run

        Recording r;
        yearsGraphLines = YearsGraphLinesOf(ReadOpenLog());
        DrawGraph(r.dc, 800, 600, YEARS_GRAPH, 0);

        const double top = ShownDistance(120.0f);
        auto y = [&](float miles) {
            return BOTTOM - static_cast<int>(ShownDistance(miles) * (BOTTOM - TOP) / top);
        };
        // The points of each pen width and colour, as the lines were drawn.
        std::map<std::pair<int, COLORREF>, std::vector<Point>> lines;
        for (const auto& call : r.Of("LineTo"))
            lines[{call.penWidth, call.penColor}].push_back({call.args[0], call.args[1]});
        ASSERT_EQ(lines.size(), 3u);
        auto lineOf = [&](int width, bool open) -> const std::vector<Point>* {
            for (const auto& [pen, points] : lines)
                if (pen.first == width && (pen.second == RGB(255, 0, 0)) == open) return &points;
            return nullptr;
        };
        auto contains = [](const std::vector<Point>& points, Point p) {
            return std::find(points.begin(), points.end(), p) != points.end();
        };
        // The open year is red and twice the other graphs' line; the others are half of it.
        const std::vector<Point>* open = lineOf(8, true);
        ASSERT_NE(open, nullptr);
        int thinLines = 0;
        for (const auto& [pen, points] : lines) thinLines += pen.first == 2 && pen.second != RGB(255, 0, 0);
        EXPECT_EQ(thinLines, 2);
        // Every month that ended before the last run of each year, December 17th.
        for (int m = 0; m < 11; ++m) {
            SCOPED_TRACE(m + 1);
            bool found2018 = false, found2019 = false;
            for (const auto& [pen, points] : lines) {
                found2018 |= contains(points, {DayX(MONTH_ENDS[m]), y(10.0f * (m + 1))});
                found2019 |= contains(points, {DayX(MONTH_ENDS[m]), y(5.0f * (m + 1))});
            }
            EXPECT_TRUE(found2018);
            EXPECT_TRUE(found2019);
            // The open year ends at its last run, on the 15th of June.
            if (m < 5) {
                EXPECT_TRUE(contains(*open, {DayX(MONTH_ENDS[m]), y(8.0f * (m + 1))}));
            }
        }
        EXPECT_EQ(open->back(), Point(DayX(MONTH_ENDS[5] - 14), y(48.0f)));
        for (const char* year : {"2018", "2019", "2020"}) EXPECT_TRUE(r.Drew(year)) << year;
        EXPECT_TRUE(r.Drew(unit == DISPLAY_MILES ? "Years Graph" : "Years Graph (km)"));
        char topLabel[32];
        std::snprintf(topLabel, sizeof topLabel, "%.2f", top);
        EXPECT_TRUE(r.Drew(topLabel));
        EXPECT_TRUE(r.Drew("Jan"));
        ClearRuns();
    }
    displayUnit = DISPLAY_MILES;
}

TEST(YearsGraph, ALogWithoutADistanceIsAFlatLine) {
    OpenAs("/nonexistent-folder/runs.flg", {});
    Recording r;
    yearsGraphLines = YearsGraphLinesOf(ReadOpenLog());
    DrawGraph(r.dc, 800, 600, YEARS_GRAPH, 0);
    EXPECT_TRUE(r.Drew("Graph is a flat line"));
    EXPECT_TRUE(r.Of("LineTo").empty());
}

TEST(YearsGraph, YearLabelsThatWouldMeetStandApart) {
    apptest::Folder folder;
    WriteYear(folder / "runs-2018.flg", Monthly(2018, 10.0f, 12));
    WriteYear(folder / "runs-2019.flg", Monthly(2019, 10.0f, 12));  // the same line exactly
    OpenAs(folder / "runs-2020.flg", Monthly(2020, 10.0f, 12));
    Recording r;
    yearsGraphLines = YearsGraphLinesOf(ReadOpenLog());
    DrawGraph(r.dc, 800, 600, YEARS_GRAPH, 0);
    std::vector<int> ys;
    for (const auto& [text, at] : r.Texts())
        if (text == "2018" || text == "2019" || text == "2020") ys.push_back(at.second);
    ASSERT_EQ(ys.size(), 3u);
    std::sort(ys.begin(), ys.end());
    EXPECT_GE(ys[1] - ys[0], TEXT_HEIGHT);
    EXPECT_GE(ys[2] - ys[1], TEXT_HEIGHT);
    ClearRuns();
}

}  // namespace
