// The three print commands of the File menu in the real program: each prints its pages on
// the printer chosen, the document named after the open database, and the main window
// takes input again when the job is over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <algorithm>

#include "app/commands.h"
#include "platform/layer.h"
#include "platform/print/printer.h"
#include "tests/app/app_harness.h"
#include "tests/years/years_support.h"

namespace {

scripted::PrinterChoice Recording() {
    scripted::PrinterChoice choice;
    choice.kind = scripted::PrinterChoice::Recording;
    return choice;
}

std::vector<std::string> PrintedTexts() {
    std::vector<std::string> texts;
    for (const auto& call : scripted::PrintedCalls())
        if (call.op == "TextOut") texts.push_back(call.text);
    return texts;
}

TEST(PrintCommands, EachPrintsItsPagesOnTheChosenPrinter) {
    struct Case {
        UINT command;
        const char* printed;  // a text the page holds (25 minutes for 3 miles: 8.333 a mile, 00:08:19)
    };
    const Case cases[] = {{117, "Pace Graph"},
                          {118, "Total runs:"},
                          {119, "001  03/01/1994  00:08:19  03.00  00:25:00  P  Loop"}};
    apptest::Folder folder;
    const std::string path = folder / "week.flg";
    apptest::WriteFile(path, apptest::DatabaseBytes(apptest::Runs(7)));
    scripted::WhenIdle([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.command);
            scripted::ChoosePrinterNext(Recording());
            apptest::Command(c.command);
            auto texts = PrintedTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.printed), texts.end());
            const auto& calls = scripted::PrintedCalls();
            auto start = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
                return call.op == "Escape" && call.args[0] == STARTDOC;
            });
            ASSERT_NE(start, calls.end());
            EXPECT_EQ(start->text, path);
            EXPECT_EQ(calls.back().op, "Escape");
            EXPECT_EQ(calls.back().args[0], ENDDOC);
            EXPECT_TRUE(IsWindowEnabled(apptest::MainWindow()));
        }
        apptest::Quit();
    });
    apptest::RunFootlog(path);
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    apptest::ExpectNoScriptFailures();
}

// The printer calls the abort procedure while a page is drawn, and the abort procedure lets
// the main window repaint; a repaint that rebuilt what the page was being drawn from would
// leave the print reading freed memory (the sanitizers catch it). Every print, each graph
// among them, is drawn with the window repainted from inside its abort procedure, and still
// prints whole. A year of daily runs gives every page more drawing calls than go by between
// two calls of the abort procedure. The window is disabled meanwhile, and closing it by its
// close button does nothing: quitting would free the runs the page is drawn from.
TEST(PrintCommands, AWindowRepaintedWhileAPageIsDrawnLeavesThePrintWhole) {
    struct Case {
        const char* name;
        UINT graph;  // chosen before printing; 0 for none
        UINT command;
        const char* printed;
    };
    const Case cases[] = {
        {"pace graph", CMD_PACE_GRAPH, CMD_PRINT_GRAPH, "Pace Graph"},
        {"distance graph", CMD_DISTANCE_GRAPH, CMD_PRINT_GRAPH, "Distance Graph"},
        {"lapse graph", CMD_LAPSE_GRAPH, CMD_PRINT_GRAPH, "Skip 0 days"},
        {"years graph", CMD_YEARS_GRAPH, CMD_PRINT_GRAPH, "Years Graph"},
        {"statistics", 0, CMD_PRINT_STATISTICS, "Total runs:"},
        {"run list", 0, CMD_PRINT_LIST, "Num  Date        Pace      Miles  Time      PC Notes"},
        {"all years", 0, CMD_PRINT_YEARS, "Lifetime  420"},
    };
    apptest::Folder folder;
    yearstest::YearRuns daily;
    for (int day = 1; day <= 300; ++day)
        daily.Add(yearstest::DateOf(1994, day), 3.0f + static_cast<float>(day % 5), 1500 + 7 * day,
                  day % 9 == 0);
    const std::string path = folder / "runs-1994.flg";
    yearstest::WriteYear(path, daily);
    yearstest::WriteYear(folder / "runs-1993.flg", yearstest::SomeRuns(1993, 120));

    scripted::WhenIdle([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.graph) apptest::Command(c.graph);
            HWND main = apptest::MainWindow();
            int repaints = 0;
            // The progress dialog's steps run in the job's first call of the abort procedure.
            // The user also tries to close the window by its close button meanwhile.
            scripted::ScriptDialog("PrintDialog", {scripted::Inspect([&](HWND) {
                                       InvalidateRect(main, nullptr, TRUE);
                                       UpdateWindow(main);
                                       ++repaints;
                                       QCloseEvent close;
                                       QApplication::sendEvent(layer::WidgetOf(main), &close);
                                   })});
            scripted::ChoosePrinterNext(Recording());
            apptest::Command(c.command);
            EXPECT_EQ(repaints, 1);
            EXPECT_TRUE(IsWindow(main));
            auto texts = PrintedTexts();
            EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                                   [&](const std::string& text) { return text.rfind(c.printed, 0) == 0; }),
                      texts.end());
            const auto& calls = scripted::PrintedCalls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().op, "Escape");
            EXPECT_EQ(calls.back().args[0], ENDDOC);
            EXPECT_GT(calls.back().args[2], 0);
        }
        apptest::Quit();
    });
    apptest::RunFootlog(path);
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    apptest::ExpectNoScriptFailures();
}

}  // namespace
