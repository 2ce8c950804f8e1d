// Drawing keeps pictures of shapes it has drawn before and lays them down again on later
// paints. A repaint must give exactly the pixels of the first paint, for every graph.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>

#include "tests/platform/gdi_canvas.h"
#include "tests/support/run_fill.h"
#include "visuals/graph.h"

namespace {

// Runs of varied distance and pace, a race every seventh, with gaps of 1 to 4 days.
std::vector<TestRun> VariedRuns(int n) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<TestRun> runs;
    int month = 0, day = 1, year = 1994;
    for (int i = 0; i < n; ++i) {
        char date[40];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", month + 1, day, year);
        const float miles = 2.0f + static_cast<float>((i * 37) % 130) / 10.0f;
        const int seconds = static_cast<int>(miles * (380 + (i * 53) % 160));
        runs.push_back({date, miles, seconds, static_cast<std::int16_t>(i % 7 == 3), "note"});
        day += 1 + (i * 11) % 4;
        while (day > lengths[month]) {
            day -= lengths[month];
            if (++month == 12) month = 0, ++year;
        }
    }
    return runs;
}

struct RepeatCase {
    std::uint8_t graph;
    int width, height;
    int runs;
};

class RepeatedPaint : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedPaint, GivesThePixelsOfTheFirstPaint) {
    const RepeatCase c = GetParam();
    FillRuns(VariedRuns(c.runs));
    QImage first;
    for (int paint = 1; paint <= 3; ++paint) {
        Canvas canvas(c.width, c.height, RGB(20, 40, 50));
        DrawGraph(canvas.dc, c.width, c.height, c.graph, 0);
        if (paint == 1)
            first = canvas.Image();
        else
            EXPECT_TRUE(canvas.Image() == first) << "paint " << paint << " differs from the first";
    }
    ClearRuns();
}

INSTANTIATE_TEST_SUITE_P(Graphs, RepeatedPaint,
                         testing::Values(RepeatCase{1, 800, 600, 60}, RepeatCase{1, 1920, 1080, 400},
                                         RepeatCase{2, 800, 600, 200}, RepeatCase{3, 800, 600, 60},
                                         RepeatCase{3, 1920, 1080, 400}));

}  // namespace
