// The three print commands of the File menu in the real program: each prints its pages on
// the printer chosen, the document named after the open database, and the main window
// takes input again when the job is over.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/print/printer.h"
#include "tests/app/app_harness.h"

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

}  // namespace
