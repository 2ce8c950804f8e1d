// File, Print, All Years and the printed Years Graph in the real program: the page holds
// the lines of the dialog and the databases left out, and the graph draws every year.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/commands.h"
#include "platform/print/printer.h"
#include "tests/years/years_support.h"

using namespace yearstest;

namespace {

// Gathers the text of each TextOut call the recording printer received, in order, dropping every
// other drawing call, so the page and graph can be checked as lines of text.
std::vector<std::string> PrintedTexts() {
    std::vector<std::string> texts;
    for (const auto& call : scripted::PrintedCalls())
        if (call.op == "TextOut") texts.push_back(call.text);
    return texts;
}

TEST(YearsPrint, TheAllYearsPageAndTheYearsGraphPrintEveryYear) {
    apptest::Folder folder;
    WriteYear(folder / "runs-2016.flg", SomeRuns(2016, 4));
    WriteYear(folder / "runs-2017.flg", SomeRuns(2017, 6));
    // An empty runs-2015.flg beside the good years must not stop the print; it is expected as the
    // last printed line, "Left out".
    apptest::WriteFile(folder / "runs-2015.flg", "");
    WriteYear(folder / "runs-2018.flg", SomeRuns(2018, 8));
    scripted::PrinterChoice recording;
    recording.kind = scripted::PrinterChoice::Recording;
    std::vector<std::string> page, graph;
    // The script runs once the program is idle with runs-2018.flg open; each print chooses the
    // recording printer just before its command, and the graph is shown before it is printed.
    scripted::WhenIdle([&] {
        scripted::ChoosePrinterNext(recording);
        apptest::Command(CMD_PRINT_YEARS);
        page = PrintedTexts();
        apptest::Command(CMD_YEARS_GRAPH);
        scripted::ChoosePrinterNext(recording);
        apptest::Command(CMD_PRINT_GRAPH);
        graph = PrintedTexts();
        apptest::Quit();
    });
    apptest::RunFootlog(folder / "runs-2018.flg");
    apptest::ExpectNoScriptFailures();
    EXPECT_TRUE(scripted::ShownBoxes().empty());

    // The page starts with the head, then 2016, 2017 and 2018 with 4, 6 and 8 runs, then Lifetime
    // 4 + 6 + 8 = 18.
    ASSERT_GE(page.size(), 11u);
    EXPECT_EQ(page[0].substr(0, 17), "Year      Runs   ");
    EXPECT_EQ(page[1].substr(0, 11), "2016      4");
    EXPECT_EQ(page[2].substr(0, 11), "2017      6");
    EXPECT_EQ(page[3].substr(0, 11), "2018      8");
    EXPECT_EQ(page[4].substr(0, 12), "Lifetime  18");
    EXPECT_EQ(page.back(), "Left out: " + (folder / "runs-2015.flg") + " is not a Footlog database file");
    for (const char* year : {"2016", "2017", "2018", "Years Graph"})
        EXPECT_NE(std::find(graph.begin(), graph.end(), year), graph.end()) << year;
}

}  // namespace
