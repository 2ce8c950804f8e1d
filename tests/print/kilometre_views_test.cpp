// A run's kilometres are one figure in every view: the browse list, the calendar, the
// statistics, the Edit dialog, the distance graph's labels and the printed pages show a
// 42.195 km marathon as 42.20 (the stored float, widened, times 1.609344, rounded half up
// to the hundredth), and a total converts the total of the miles, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "entry/calendar.h"
#include "entry/enter_data.h"
#include "entry/month_grid.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "print/print_pages.h"
#include "state/display_unit.h"
#include "state/shell.h"
#include "stats/browse.h"
#include "stats/statistics.h"
#include "tests/support/run_fill.h"
#include "visuals/graph.h"

namespace {

std::vector<std::string> TextsOf(HDC dc) {
    std::vector<std::string> texts;
    for (const auto& call : scripted::RecordedOf(dc, "TextOut")) texts.push_back(call.text);
    return texts;
}

bool AnyHolds(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

TEST(KilometreViews, AMarathonIs42Point20InEveryView) {
    // 10 km and 42.195 km as typed: the floats 6.213711738586426 and 26.21875762939453
    // miles, 9.9999997 and 42.195000278 km. Their total, 32.43246841430664 miles as a
    // float, is 52.194998 km: 52.19, not the 52.20 of the two figures added.
    const std::int16_t unit = displayUnit;
    displayUnit = DISPLAY_KILOMETRES;
    // Five runs of 5 km in April before them, so that the graphs have runs enough to draw.
    std::vector<TestRun> runs;
    for (int day = 1; day <= 5; ++day)
        runs.push_back({"04/0" + std::to_string(day) + "/2024", 3.106855869293213f, 1500, 0, "5K"});
    runs.push_back({"05/08/2024", 6.213711738586426f, 3000, 0, "10K"});
    runs.push_back({"05/15/2024", 26.21875762939453f, 12600, 1, "Marathon"});
    FillRuns(runs);
    constexpr int TEN_K = 5, MARATHON = 6;

    EXPECT_NE(FormatRunLine(MARATHON, 40).find("  42.20  "), std::string::npos)
        << FormatRunLine(MARATHON, 40);
    EXPECT_NE(FormatRunLine(TEN_K, 40).find("  10.00  "), std::string::npos) << FormatRunLine(TEN_K, 40);

    char text[STATISTIC_TEXT_SIZE];
    const RunStatistics figures = ComputeRunStatistics(TEN_K, MARATHON);
    ASSERT_TRUE(FormatStatistic(figures, 5, text));  // longest KMS run
    EXPECT_STREQ(text, "42.20");
    ASSERT_TRUE(FormatStatistic(figures, 3, text));  // total KMS run
    EXPECT_STREQ(text, "52.19");

    // May 2024 begins on a Wednesday: the 8th lies in the week of row 1, the 15th in row 2.
    MonthGrid grid;
    BuildMonthGrid(4, 2024, grid);
    EXPECT_STREQ(grid.weekly[1], "10.0");
    EXPECT_STREQ(grid.weekly[2], "42.2");

    // The Edit dialog shows the figure without its trailing zero.
    selectedRun = MARATHON;
    std::snprintf(editedRun.date, sizeof editedRun.date, "%s", "05/15/2024");
    editedRun.miles = RunTable[MARATHON].miles;
    editedRun.seconds = RunTable[MARATHON].seconds;
    editedRun.kind = 1;
    std::snprintf(editedRun.notes, sizeof editedRun.notes, "%s", "Marathon");
    std::string shown;
    scripted::ScriptDialog("EnterData", {scripted::Inspect([&](HWND dialog) {
                                             char field[32];
                                             GetDlgItemText(dialog, 102, field, sizeof field);
                                             shown = field;
                                         }),
                                         scripted::Click(110)});
    EXPECT_EQ(DialogBox(nullptr, "EnterData", nullptr, ENTERDATAPROC), 0);
    EXPECT_EQ(shown, "42.2");
    selectedRun = -1;

    // The distance graph's top label, on the screen and on paper.
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer ? "printed graph" : "graph");
        scripted::RecordingOptions options;
        options.printer = printer;
        options.textHeight = 20;
        options.textAveWidth = 12;
        const HDC dc = scripted::CreateRecordingDC(options);
        DrawGraph(dc, 800, 600, 3, printer ? 1 : 0);
        EXPECT_TRUE(AnyHolds(TextsOf(dc), "42.20"));
        DeleteDC(dc);
    }

    // The printed run list and statistics page.
    char name[DATABASE_PATH_SIZE] = "km.flg";
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        scripted::RecordingOptions options;
        options.printer = true;
        const HDC dc = scripted::CreateRecordingDC(options);
        EXPECT_TRUE(PrintPages(dc, kind, name));
        EXPECT_TRUE(AnyHolds(TextsOf(dc), "42.20"));
        DeleteDC(dc);
    }

    FreeRunTable();
    lastRun = -1;
    displayUnit = unit;
    EXPECT_TRUE(scripted::Failures().empty());
}

}  // namespace
