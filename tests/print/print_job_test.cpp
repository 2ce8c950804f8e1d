// The print job on the recording printer (Letter at 300 dpi: 2550 x 3300 pixels, line
// height 50, characters 25 wide): what each kind of print draws where, the pages of the
// run list, the progress dialog and its abort, and what a cancelled or empty job does.
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "state/display_unit.h"
#include "tests/print/print_harness.h"
#include "tests/print/silent_spooler.h"
#include "tests/print/test_spooler.h"

using namespace printtest;

namespace {

constexpr int MARGIN = 255;  // a tenth of 2550

// The run list line of ManyRuns' run n.
std::string ManyRunsLine(int n) {
    char line[128];
    std::snprintf(line, sizeof line, "%03d  %s  00:08:00  05.00  00:40:00  P  Run %d", n,
                  ManyRuns(n).back().date.c_str(), n);
    return line;
}

class PrintJobTest : public testing::Test {
protected:
    void SetUp() override {
        main = MakeMainWindow();
        std::snprintf(databasePath, sizeof databasePath, "%s", "C:\\RUNS\\MYLOG.FLG");
        currentGraph = 1;
    }
    void TearDown() override {
        DestroyWindow(main);
        FreeRunTable();
        lastRun = -1;
        for (const std::string& failure : scripted::Failures()) ADD_FAILURE() << failure;
    }
    // Prints on the recording printer, checking that the job gives back all it took.
    void Print(int printKind, int pageHeight = 3300) {
        scripted::PrinterChoice printer = RecordingPrinter();
        printer.pageHeight = pageHeight;
        scripted::ChoosePrinterNext(printer);
        int objects = scripted::LiveGdiObjects();
        int blocks = scripted::LiveBlocks();
        PrintJob(main, printKind);
        EXPECT_EQ(scripted::LiveGdiObjects(), objects);
        EXPECT_EQ(scripted::LiveBlocks(), blocks);
    }
    HWND main = nullptr;
};

struct ListCase {
    const char* name;
    int pageHeight;
    int runs;
    ViewSettings view;
    std::vector<int> linesPerPage;
    int firstNumber;
};

// The heads over the run lines' columns, as the browse list has them.
const char* const HEADS = "Num  Date        Pace      Miles  Time      PC Notes";

// Lines are 50 high. A page of 3300 has the limit 3300 - 412 = 2888: 58 lines a page
// (tops 0 to 2850), the heads and 57 runs. A page of 3200 has the limit 3200 - 400 = 2800,
// a whole number of lines: the line whose top would lie on the limit goes to the next
// page, 56 a page, the heads and 55 runs. A page too short for two lines still holds the
// heads and one run.
const ListCase kListCases[] = {
    {"one run", 3300, 1, {1, 1, 0}, {1}, 1},
    {"exactly one page, no empty second page", 3300, 57, {1, 1, 0}, {57}, 1},
    {"one line over", 3300, 58, {1, 1, 0}, {57, 1}, 1},
    {"a hundred runs", 3300, 100, {1, 1, 0}, {57, 43}, 1},
    {"the last ten of a hundred, numbered by table position", 3300, 100, {0, 10, 0}, {10}, 91},
    {"the first five of a hundred", 3300, 100, {0, 5, 1}, {5}, 1},
    {"a limit of whole lines, exactly one page", 3200, 55, {1, 1, 0}, {55}, 1},
    {"a limit of whole lines, the line on the limit goes over", 3200, 56, {1, 1, 0}, {55, 1}, 1},
    {"a page of one line", 50, 3, {1, 1, 0}, {1, 1, 1}, 1},
};

TEST_F(PrintJobTest, RunListFillsEachPageUpToItsLimit) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        FillRuns(ManyRuns(c.runs), c.view);
        Print(3, c.pageHeight);

        auto pages = PrintedPages();
        ASSERT_EQ(pages.size(), c.linesPerPage.size());
        int number = c.firstNumber;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            ASSERT_EQ(pages[p].size(), static_cast<std::size_t>(c.linesPerPage[p] + 1));
            EXPECT_EQ(pages[p][0].text, HEADS);
            for (std::size_t line = 0; line < pages[p].size(); ++line) {
                const Text& t = pages[p][line];
                EXPECT_EQ(t.x, MARGIN);
                EXPECT_EQ(t.y, 50 * static_cast<int>(line));
                EXPECT_EQ(t.color, RGB(0, 0, 0));
                if (line > 0) {
                    EXPECT_EQ(t.text, ManyRunsLine(number++));
                }
            }
        }

        // One NEWFRAME between pages, the job's own at the end, then the document ends.
        std::vector<int> expected = {SETABORTPROC, STARTDOC};
        expected.insert(expected.end(), c.linesPerPage.size(), NEWFRAME);
        expected.push_back(ENDDOC);
        std::vector<int> codes;
        for (const EscapeSeen& e : Escapes()) {
            codes.push_back(e.code);
            EXPECT_GT(e.result, 0);
        }
        EXPECT_EQ(codes, expected);
    }
}

TEST_F(PrintJobTest, RunListCutsNotesAfterSeventyCharacters) {
    const std::string hundred =
        "Tempo run along the river, then strides on the grass; legs felt fresh all the way to the end.....";
    FillRuns({{"06/12/1994", 6.5f, 3120, 0, hundred}, {"06/13/1994", 10.0f, 4800, 1, ""}});
    Print(3);

    auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 3u);
    EXPECT_EQ(pages[0][1].text,
              "001  06/12/1994  00:08:00  06.50  00:52:00  P  "
              "Tempo run along the river, then strides on the grass; legs felt fresh ");
    EXPECT_EQ(pages[0][2].text, "002  06/13/1994  00:08:00  10.00  01:20:00  C  ");
}

// On paper, as in the browse list, each head starts at the character where its column
// starts, and heads and lines are drawn in one fixed-pitch font from one x: so every head
// stands over its column. The recording printer's characters are 25 wide.
TEST_F(PrintJobTest, RunListHeadsStandOverTheirColumns) {
    FillRuns({{"06/12/1994", 6.5f, 3120, 0, "Easy loop"}});
    Print(3);
    auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);
    const Text& heads = pages[0][0];
    const Text& line = pages[0][1];
    EXPECT_EQ(line.text, "001  06/12/1994  00:08:00  06.50  00:52:00  P  Easy loop");
    const struct {
        const char* head;
        int column;
    } columns[] = {{"Num", 0},   {"Date", 5}, {"Pace", 17}, {"Miles", 27},
                   {"Time", 34}, {"PC", 44},  {"Notes", 47}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.head);
        EXPECT_EQ(heads.text.substr(c.column, std::strlen(c.head)), c.head);
        // The line's field starts there: not a blank, and a blank or the line's start before.
        EXPECT_NE(line.text[c.column], ' ');
        if (c.column > 0) {
            EXPECT_EQ(line.text[c.column - 1], ' ');
            EXPECT_EQ(heads.text[c.column - 1], ' ');
        }
    }
    EXPECT_EQ(heads.x, line.x);
}

// However long a run, the columns after its distance stay under their heads on every line:
// an ordinary list keeps its usual layout, one with a run of 1234.50 km widens the column.
TEST_F(PrintJobTest, RunListColumnsHoldForEveryDistance) {
    const std::int16_t unit = displayUnit;
    const struct {
        const char* what;
        std::int16_t unit;
        float longest;  // miles
        int timeColumn;
    } cases[] = {
        {"ordinary runs in miles", DISPLAY_MILES, 26.2f, 34},
        {"a run of 1234.50 km", DISPLAY_KILOMETRES, 767.08301f, 36},
        {"a run of 999.99 miles", DISPLAY_MILES, 999.99f, 35},
        {"a run of 1000 miles in km", DISPLAY_KILOMETRES, 1000.0f, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        displayUnit = c.unit;
        FillRuns({{"06/12/1994", 6.5f, 3120, 0, "Easy loop"},
                  {"06/13/1994", c.longest, 359999, 1, "Far"},
                  {"06/14/1994", 0.5f, 180, 0, "Short"}});
        Print(3);
        const auto pages = PrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].size(), 4u);
        const std::string& heads = pages[0][0].text;
        EXPECT_EQ(heads.find("Time"), static_cast<std::size_t>(c.timeColumn)) << heads;
        for (const char* head : {"Time", "PC", "Notes"}) {
            const std::size_t column = heads.find(head);
            ASSERT_NE(column, std::string::npos);
            for (std::size_t l = 1; l < pages[0].size(); ++l) {
                const std::string& line = pages[0][l].text;
                SCOPED_TRACE(line);
                ASSERT_GT(line.size(), column);
                EXPECT_NE(line[column], ' ') << head;
                EXPECT_EQ(line[column - 1], ' ') << head;
            }
        }
        if (c.timeColumn == 34) {
            EXPECT_EQ(pages[0][1].text, "001  06/12/1994  00:08:00  06.50  00:52:00  P  Easy loop");
        }
    }
    displayUnit = unit;
}

struct Row {
    int row;
    const char* label;
    const char* value;
};

// Every row's value is drawn first, at 40 characters (1000 pixels) from the margin, then its
// label at the margin; row n lies at n x 2 x 50.
void ExpectRows(const std::vector<Text>& texts, const std::vector<Row>& rows) {
    ASSERT_EQ(texts.size(), 2 * rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        const Text& value = texts[2 * i];
        const Text& label = texts[2 * i + 1];
        EXPECT_EQ(value.text, rows[i].value);
        EXPECT_EQ(value.x, MARGIN + 40 * 25);
        EXPECT_EQ(value.y, rows[i].row * 100);
        EXPECT_EQ(label.text, rows[i].label);
        EXPECT_EQ(label.x, MARGIN);
        EXPECT_EQ(label.y, rows[i].row * 100);
        EXPECT_EQ(value.color, RGB(0, 0, 0));
        EXPECT_EQ(label.color, RGB(0, 0, 0));
    }
}

TEST_F(PrintJobTest, StatisticsPagePrintsTheThirteenRowsAtTheirPlaces) {
    FillRuns(ExampleRuns());
    Print(2);
    auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    ExpectRows(pages[0], {{1, "Total runs:", "3"},
                          {2, "Total miles run:", "19.20"},
                          {3, "Total KMS run:", "30.90"},
                          {4, "Longest miles run:", "10.00"},
                          {5, "Longest KMS run:", "16.09"},
                          {6, "Length of average run(miles):", "6.40"},
                          {7, "Length of average run(KMS):", "10.30"},
                          {8, "Best practice pace per mile:", "00:07:30"},
                          {9, "Best practice pace per KM:", "00:04:39"},
                          {10, "Best competition pace per mile:", "00:07:30"},
                          {11, "Best competition pace per KM:", "00:04:39"},
                          {12, "Average pace per mile:", "00:07:50"},
                          {13, "Average pace per KM:", "00:04:52"}});
}

TEST_F(PrintJobTest, StatisticsPageLeavesTheRowsOfAMissingKindBlank) {
    struct Case {
        const char* name;
        std::vector<RunData> runs;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"only practice runs: rows 10 and 11 blank",
         {{"01/01/1994", 1.0f, 360, 0, ""}, {"01/02/1994", 10.0f, 4800, 0, ""}},
         {{1, "Total runs:", "2"},
          {2, "Total miles run:", "11.00"},
          {3, "Total KMS run:", "17.70"},
          {4, "Longest miles run:", "10.00"},
          {5, "Longest KMS run:", "16.09"},
          {6, "Length of average run(miles):", "5.50"},
          {7, "Length of average run(KMS):", "8.85"},
          {8, "Best practice pace per mile:", "00:06:00"},
          {9, "Best practice pace per KM:", "00:03:43"},
          {12, "Average pace per mile:", "00:07:00"},
          {13, "Average pace per KM:", "00:04:20"}}},
        {"only a competition run: rows 8 and 9 blank",
         {{"01/01/1994", 2.0f, 840, 1, ""}},
         {{1, "Total runs:", "1"},
          {2, "Total miles run:", "2.00"},
          {3, "Total KMS run:", "3.22"},
          {4, "Longest miles run:", "2.00"},
          {5, "Longest KMS run:", "3.22"},
          {6, "Length of average run(miles):", "2.00"},
          {7, "Length of average run(KMS):", "3.22"},
          {10, "Best competition pace per mile:", "00:07:00"},
          {11, "Best competition pace per KM:", "00:04:20"},
          {12, "Average pace per mile:", "00:07:00"},
          {13, "Average pace per KM:", "00:04:20"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRuns(c.runs);
        Print(2);
        auto pages = PrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        ExpectRows(pages[0], c.rows);
    }
}

// Every point a line, the frame or a text reached, in device pixels. (A competition
// marker's box reaches two line widths past its point, so a marker on the last run stands
// a little into the right margin, as the graph's design has it.)
std::vector<std::pair<int, int>> DrawnPoints() {
    std::vector<std::pair<int, int>> points;
    for (const auto& call : scripted::PrintedCalls()) {
        if (call.op == "Escape" || call.op == "Ellipse") continue;
        for (std::size_t i = 0; i + 1 < call.args.size() && i < 4; i += 2)
            points.emplace_back(call.args[i], call.args[i + 1]);
    }
    return points;
}

TEST_F(PrintJobTest, GraphFillsTheTopHalfBetweenTheMargins) {
    struct Case {
        std::uint8_t graph;
        const char* title;
    };
    for (Case c : {Case{1, "Pace Graph"}, Case{3, "Distance Graph"}}) {
        SCOPED_TRACE(c.title);
        auto runs = ManyRuns(20);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].miles = 3.0f + static_cast<float>(i % 5);
            runs[i].seconds = 1500 + 37 * static_cast<int>(i);
            runs[i].kind = i % 4 == 3;
        }
        FillRuns(runs);
        currentGraph = c.graph;
        Print(1);

        // The graph is 2040 x 1650 at the margin: edge 15, left margin 10 x 25, label band
        // 3 x 50, so its frame runs from (255 + 250, 15) to (255 + 2025, 1500).
        auto frames = scripted::PrintedCalls();
        auto rect = std::find_if(frames.begin(), frames.end(),
                                 [](const auto& call) { return call.op == "Rectangle"; });
        ASSERT_NE(rect, frames.end());
        EXPECT_EQ(rect->args, (std::vector<int>{MARGIN + 250, 15, MARGIN + 2025, 1500}));
        EXPECT_EQ(rect->penColor, RGB(0, 0, 0));
        EXPECT_EQ(rect->brushColor, RGB(255, 255, 255));

        for (auto [x, y] : DrawnPoints()) {
            EXPECT_GE(x, MARGIN);
            EXPECT_LE(x, 2550 - MARGIN);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 3300 / 2);
        }
        bool titled = false;
        for (const auto& page : PrintedPages())
            for (const Text& t : page) {
                titled = titled || t.text == c.title;
                EXPECT_EQ(t.color, RGB(0, 0, 0));
            }
        EXPECT_TRUE(titled);
        ASSERT_FALSE(Escapes().empty());
        EXPECT_EQ(Escapes().back().code, ENDDOC);
    }
}

TEST_F(PrintJobTest, DocumentIsNamedAfterTheDatabase) {
    FillRuns(ManyRuns(3));
    Print(3);
    auto calls = scripted::PrintedCalls();
    auto start = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.op == "Escape" && call.args[0] == STARTDOC;
    });
    ASSERT_NE(start, calls.end());
    EXPECT_EQ(start->text, "C:\\RUNS\\MYLOG.FLG");
    EXPECT_EQ(start->args[1], 255);
}

// Printing to a file offers the database's name with ".pdf", in its folder.
TEST_F(PrintJobTest, PrintingToAFileOffersTheDatabasesName) {
    FillRuns(ManyRuns(3));
    std::snprintf(databasePath, sizeof databasePath, "%s", "/home/runner/logs/2024 runs.flg");
    Print(3);
    EXPECT_EQ(scripted::OfferedPrintFile(), "/home/runner/logs/2024 runs.pdf");
}

TEST_F(PrintJobTest, CancelInThePrintDialogPrintsNothing) {
    FillRuns(ManyRuns(10));
    scripted::CancelPrintDialogNext();
    PrintJob(main, 3);
    EXPECT_TRUE(scripted::PrintedCalls().empty());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    for (const std::string& name : scripted::OpenedDialogs()) EXPECT_NE(name, "PRINTDIALOG");
}

TEST_F(PrintJobTest, NothingToPrintIsToldAndNothingPrinted) {
    FillRuns({});
    for (int printKind : {2, 3}) {
        SCOPED_TRACE(printKind);
        std::size_t boxes = scripted::ShownBoxes().size();
        // No printer is queued: asking for one would be recorded as a failure.
        PrintJob(main, printKind);
        ASSERT_EQ(scripted::ShownBoxes().size(), boxes + 1);
        EXPECT_EQ(scripted::ShownBoxes().back().text, "There are no runs to print.");
        EXPECT_EQ(scripted::ShownBoxes().back().caption, "Error!");
        EXPECT_TRUE(scripted::PrintedCalls().empty());
        EXPECT_TRUE(IsWindowEnabled(main));
    }
    // The graph says for itself that it has too few runs.
    std::size_t boxes = scripted::ShownBoxes().size();
    Print(1);
    EXPECT_EQ(scripted::ShownBoxes().size(), boxes);
    bool refused = false;
    auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    for (const Text& t : pages[0])
        refused = refused || t.text == "CANNOT DISPLAY GRAPH WITH FIVE RUNS OR LESS!";
    EXPECT_TRUE(refused);
}

TEST_F(PrintJobTest, ProgressDialogShowsWhileTheMainWindowIsDisabled) {
    FillRuns(ManyRuns(100));
    HWND seen = nullptr;
    scripted::ScriptDialog("PrintDialog", {scripted::Inspect([&](HWND dialog) {
                               seen = dialog;
                               char text[64] = {};
                               GetWindowText(dialog, text, sizeof text);
                               EXPECT_STREQ(text, "Footlog 1.00");
                               EXPECT_EQ(printDialogWindow, dialog);
                               EXPECT_FALSE(IsWindowEnabled(main));
                               UINT close =
                                   GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
                               EXPECT_TRUE(close & MF_GRAYED);
                           })});
    Print(3);

    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(printDialogWindow, nullptr);
    EXPECT_EQ(printAborted, 0);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(Escapes().back().code, ENDDOC);
}

TEST_F(PrintJobTest, AbortFromTheProgressDialogCancelsTheJob) {
    struct Case {
        const char* name;
        scripted::Step press;
    };
    const Case cases[] = {
        {"the button", scripted::Click(101)},
        {"Enter", scripted::PressEnter()},
        {"Esc", scripted::PressEscape()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRuns(ManyRuns(100));
        bool enabledAtOnce = false, dialogGoneAtOnce = false;
        scripted::ScriptDialog("PrintDialog", {[&](HWND dialog) {
                                   c.press(dialog);
                                   enabledAtOnce = IsWindowEnabled(main);
                                   dialogGoneAtOnce = !IsWindow(dialog) && printDialogWindow == nullptr;
                               }});
        Print(3);

        EXPECT_TRUE(enabledAtOnce);
        EXPECT_TRUE(dialogGoneAtOnce);
        EXPECT_EQ(printAborted, 1);
        EXPECT_TRUE(IsWindowEnabled(main));
        // The abort came at the first page break: that NEWFRAME and the job's last one fail,
        // and the document is never ended.
        std::vector<int> codes;
        for (const EscapeSeen& e : Escapes()) {
            codes.push_back(e.code);
            if (e.code == NEWFRAME) {
                EXPECT_LE(e.result, 0);
            }
        }
        EXPECT_EQ(codes, (std::vector<int>{SETABORTPROC, STARTDOC, NEWFRAME, NEWFRAME}));
        // The list drew its remaining lines all the same.
        int lines = 0;
        for (const auto& page : PrintedPages())
            for (const Text& t : page) lines += t.text != HEADS;
        EXPECT_EQ(lines, 100);
    }
}

TEST_F(PrintJobTest, DocumentThatCannotStartDrawsNothingAndSaysPrintingFailed) {
    Folder folder;
    FillRuns(ManyRuns(10));
    scripted::ChoosePrinterNext(PdfPrinter(folder / "no such folder/list.pdf"));
    int objects = scripted::LiveGdiObjects();
    PrintJob(main, 3);
    EXPECT_EQ(scripted::LiveGdiObjects(), objects);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(printDialogWindow, nullptr);
    EXPECT_TRUE(folder.Names().empty());
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_EQ(scripted::ShownBoxes()[0].text, "Printing failed.");
}

TEST_F(PrintJobTest, AFailedJobSaysPrintingFailedAndAStoppedOneNothing) {
    using Choice = scripted::PrinterChoice;
    struct Case {
        const char* name;
        Choice::Failure failure;
        std::vector<scripted::Step> progress;  // what the user does in the progress dialog
        std::vector<int> escapes;
        const char* box;  // nullptr: no box
    };
    const Case cases[] = {
        {"printed", Choice::NoFailure, {}, {SETABORTPROC, STARTDOC, NEWFRAME, NEWFRAME, ENDDOC}, nullptr},
        {"the document does not start", Choice::FailStart, {}, {SETABORTPROC, STARTDOC}, "Printing failed."},
        {"the second page does not start",
         Choice::FailNextPage,
         {},
         {SETABORTPROC, STARTDOC, NEWFRAME, NEWFRAME},
         "Printing failed."},
        {"the spooler does not take the document",
         Choice::FailEnd,
         {},
         {SETABORTPROC, STARTDOC, NEWFRAME, NEWFRAME, ENDDOC},
         "Printing failed."},
        {"stopped by the user",
         Choice::NoFailure,
         {scripted::Click(101)},
         {SETABORTPROC, STARTDOC, NEWFRAME, NEWFRAME},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRuns(ManyRuns(100));  // two pages
        Choice printer = RecordingPrinter();
        printer.failure = c.failure;
        scripted::ChoosePrinterNext(printer);
        if (!c.progress.empty()) scripted::ScriptDialog("PrintDialog", c.progress);
        const std::size_t boxes = scripted::ShownBoxes().size();
        PrintJob(main, 3);

        std::vector<int> codes;
        for (const EscapeSeen& e : Escapes()) codes.push_back(e.code);
        EXPECT_EQ(codes, c.escapes);
        // The box comes after the job has cleaned up: the main window answers again.
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_EQ(printDialogWindow, nullptr);
        if (!c.box) {
            EXPECT_EQ(scripted::ShownBoxes().size(), boxes);
            continue;
        }
        ASSERT_EQ(scripted::ShownBoxes().size(), boxes + 1);
        const scripted::ShownBox& box = scripted::ShownBoxes().back();
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(box.caption, "Error!");
        EXPECT_EQ(box.style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
}

scripted::PrinterChoice DesktopPrinter() {
    scripted::PrinterChoice desktop;
    desktop.kind = scripted::PrinterChoice::Desktop;
    desktop.printerName = "footlog";
    return desktop;
}

// The spooler takes connections and never answers: no job starts, and the user is told once.
TEST_F(PrintJobTest, SpoolerThatDoesNotAnswerStartsNoJobAndIsToldOnce) {
    SilentSpooler spooler;
    ASSERT_TRUE(spooler.Listening());
    scripted::SetSpoolerAnswerTime(100);
    FillRuns(ManyRuns(10));
    scripted::ChoosePrinterNext(DesktopPrinter());
    PrintJob(main, 3);

    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_EQ(scripted::ShownBoxes()[0].text,
              "The print server does not answer; you can print to a PDF file.");
    EXPECT_EQ(scripted::ShownBoxes()[0].caption, "Print");
    EXPECT_TRUE(IsWindowEnabled(main));
    // No progress dialog: the job never started, and only the question reached the spooler.
    EXPECT_TRUE(scripted::OpenedDialogs().empty());
    EXPECT_EQ(spooler.Calls(), 1);
}

// The spooler makes the job and then falls silent, as a daemon that was stopped. The job
// fails once the spooler's patience is over, or ends at once when the user stops it; either
// way the spooler is told to withdraw it, and is never told to print it.
TEST_F(PrintJobTest, JobOfASpoolerThatFallsSilentIsWithdrawn) {
    struct Case {
        const char* name;
        scripted::Step press;  // in the progress dialog while the spooler keeps the job waiting
        const char* box;
    };
    const Case cases[] = {
        {"nobody presses", nullptr, "Printing failed."},
        {"the button", scripted::Click(101), nullptr},
        {"Esc", scripted::PressEscape(), nullptr},
    };
    FillRuns(ManyRuns(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSpooler spooler(TestSpooler::AfterCreateJob::FallSilent);
        ASSERT_TRUE(spooler.Listening());
        scripted::SetSpoolerPatience(0);
        bool silent = false, enabledAtOnce = false;
        // Once the job exists, the next wait is the silent spooler's; only a job that nobody
        // stops waits out the spooler's patience.
        scripted::DuringHandOver(scripted::HandOverMoment::JobCreated, [&] {
            if (!c.press) scripted::SetSpoolerPatience(200);
            scripted::DuringHandOver(scripted::HandOverMoment::SpoolerSilent, [&] {
                silent = true;
                ASSERT_NE(printDialogWindow, nullptr);
                EXPECT_FALSE(IsWindowEnabled(main));
                if (!c.press) return;
                c.press(printDialogWindow);
                enabledAtOnce = IsWindowEnabled(main);
            });
        });
        scripted::ChoosePrinterNext(DesktopPrinter());
        const std::size_t boxes = scripted::ShownBoxes().size();
        PrintJob(main, 3);

        EXPECT_TRUE(silent);
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_EQ(printDialogWindow, nullptr);
        EXPECT_EQ(printAborted, c.press ? 1 : 0);
        if (c.press) {
            EXPECT_TRUE(enabledAtOnce);
        }
        if (c.box) {
            ASSERT_EQ(scripted::ShownBoxes().size(), boxes + 1);
            EXPECT_EQ(scripted::ShownBoxes().back().text, c.box);
        } else {
            EXPECT_EQ(scripted::ShownBoxes().size(), boxes);
        }

        // The spooler comes back and finds the job withdrawn.
        spooler.Thaw();
        ASSERT_TRUE(spooler.WaitUntilAsked(IPP_OP_CANCEL_JOB));
        bool letGo = false;
        for (const TestSpooler::Asked& asked : spooler.Requests()) {
            if (asked.op == IPP_OP_SET_JOB_ATTRIBUTES) letGo = true;
            if (asked.op != IPP_OP_CANCEL_JOB) continue;
            EXPECT_EQ(asked.jobId, TestSpooler::JOB);
            EXPECT_TRUE(asked.purge);
        }
        EXPECT_FALSE(letGo);
    }
}

// Counts the paints of a dialog made from the progress dialog's template.
int progressPaints = 0;
BOOL COUNTPAINTSPROC(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_PAINT) ++progressPaints;
    return FALSE;
}

TEST_F(PrintJobTest, ProgressDialogIsPaintedBeforeTheJobGoesOn) {
    // The job draws its pages right after it has opened the progress dialog and looks at
    // messages only now and then, so the dialog must be drawn by the time it opens.
    progressPaints = 0;
    HWND dialog = CreateDialog(appInstance, "PRINTDIALOG", main, COUNTPAINTSPROC);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GE(progressPaints, 1);
    DestroyWindow(dialog);
}

}  // namespace
