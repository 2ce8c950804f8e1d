// The Years Graph by its geometry on the recording surface: each year's line reaches the
// distance run by each month's end, the open year is the heaviest, and every line carries
// its year.
#include "visuals/years_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The plot of an 800 x 600 drawing with the test font: left 120, top 5, bottom 540, and
// right 735, five characters short of the right margin for the years' labels.
constexpr int LEFT = 120, TOP = 5, RIGHT = 735, BOTTOM = 540;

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

// The labels by their drawn boxes: each year written once, right of every line so that no
// line runs under it, clear of every other label, inside the drawing, and as near its line's
// end as the others leave room for; every line of a decade in a colour of its own.
TEST(YearsGraph, YearLabelsStandApartFromEachOtherAndFromTheLines) {
    const struct {
        const char* what;
        int years;
        bool longRun;  // the open year holds one run of 767 miles
    } cases[] = {
        {"three ordinary years", 3, false},
        {"a year with a very long run", 4, true},
        {"twelve years alike", 12, false},
        {"forty years", 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Folder folder;
        const int last = 2024;
        for (int year = last - c.years + 1; year < last; ++year)
            WriteYear(folder / ("runs-" + std::to_string(year) + ".flg"),
                      Monthly(year, 8.0f + static_cast<float>(year % 5), 12));
        YearRuns open = Monthly(last, 9.0f, 12);
        if (c.longRun) open.Add(DateOf(last, 300), 767.0f, 360000);
        OpenAs(folder / ("runs-" + std::to_string(last) + ".flg"), open);

        Recording r;
        yearsGraphLines = YearsGraphLinesOf(ReadOpenLog());
        DrawGraph(r.dc, 800, 600, YEARS_GRAPH, 0);

        // Each line's end and colour, and how far right any line reaches.
        std::map<COLORREF, Point> ends;
        int rightmost = 0;
        for (const auto& call : r.Of("LineTo")) {
            ends[call.penColor] = {call.args[0], call.args[1]};
            rightmost = std::max(rightmost, call.args[0]);
        }
        if (c.years <= 13) {
            EXPECT_EQ(ends.size(), static_cast<std::size_t>(c.years));  // no two lines share a colour
        }
        struct Box {
            int left, top, right, bottom;
            COLORREF ink;
        };
        std::vector<Box> boxes;
        for (const auto& call : r.Of("TextOut")) {
            const int year = std::atoi(call.text.c_str());
            if (call.text.size() != 4 || year < last - c.years + 1 || year > last) continue;
            boxes.push_back({call.args[0], call.args[1], call.args[0] + 4 * TEXT_WIDTH,
                             call.args[1] + TEXT_HEIGHT, call.textColor});
        }
        // Every year while there is room (26 rows); past that most of the rows are used.
        if (c.years <= 12)
            EXPECT_EQ(boxes.size(), static_cast<std::size_t>(c.years));
        else
            EXPECT_GE(boxes.size(), 20u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_GT(b.left, rightmost);
            EXPECT_LE(b.right, 800);
            EXPECT_GE(b.top, TOP);
            EXPECT_LE(b.bottom, BOTTOM);
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(b.bottom <= boxes[j].top || boxes[j].bottom <= b.top) << i << " " << j;
            // A year's label keeps to its line's end unless others stand between.
            const auto end = ends.find(b.ink);
            if (end != ends.end()) {
                const int centre = (b.top + b.bottom) / 2;
                EXPECT_LE(std::abs(centre - end->second.second),
                          static_cast<int>(boxes.size()) * TEXT_HEIGHT);
                if (c.years <= 3) {
                    EXPECT_LE(std::abs(centre - end->second.second), TEXT_HEIGHT);
                }
            }
        }
        ClearRuns();
    }
}

}  // namespace
