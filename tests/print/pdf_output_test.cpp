// The print job on a real PDF printer, read back with pdftotext: the run list and the
// statistics page hold exactly the expected lines at their places, the document is named
// after the database, and an aborted job leaves no file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "print/print_job.h"
#include "print/printer_font.h"
#include "tests/print/print_harness.h"

using namespace printtest;

namespace {

// The default font's metrics on a PDF printer, read as the pages read them.
TEXTMETRIC PdfTextMetrics(int dpi, bool a4) {
    TEXTMETRIC metrics{};
    HDC printer = CreatePdfPrinterDC("/nonexistent/probe.pdf", dpi, a4);
    HFONT font = CreatePrinterFont();
    HFONT old = SelectObject(printer, font);
    GetTextMetrics(printer, &metrics);
    SelectObject(printer, old);
    DeleteObject(font);
    DeleteDC(printer);
    return metrics;
}

class PdfOutputTest : public testing::Test {
protected:
    void SetUp() override {
        main = MakeMainWindow();
        std::snprintf(databasePath, sizeof databasePath, "%s", "C:\\RUNS\\MYLOG.FLG");
    }
    void TearDown() override {
        DestroyWindow(main);
        FreeRunTable();
        lastRun = -1;
        for (const std::string& failure : scripted::Failures()) ADD_FAILURE() << failure;
    }
    HWND main = nullptr;
    Folder folder;
};

TEST_F(PdfOutputTest, RunListReadsBackLineForLine) {
    auto runs = ManyRuns(100);
    // The widest line there is: a two-digit distance and seventy characters of notes.
    runs[4] = {"02/14/1994", 26.2f, 11700, 1, std::string(80, 'W')};
    FillRuns(runs);
    const std::string path = folder / "list.pdf";
    scripted::ChoosePrinterNext(PdfPrinter(path));
    PrintJob(main, 3);

    PdfText pdf = ReadPdf(path);
    // Letter less a quarter inch on every side is 2400 x 3150 pixels at 300 dpi. The lines
    // start a tenth of that width (240 pixels, 57.6 points) in from the printable area's
    // left edge, 18 points from the sheet's; the page limit is 3150 - 393 = 2757 pixels.
    const double left = 75.6;
    const double right = 612 - left;
    const int height = PdfTextMetrics(300, false).tmHeight;
    ASSERT_GT(height, 0);
    const std::size_t perPage = static_cast<std::size_t>((2757 + height - 1) / height);
    const std::size_t runsPerPage = perPage - 1;  // under the column heads

    ASSERT_EQ(pdf.pages.size(), (100 + runsPerPage - 1) / runsPerPage);
    std::vector<std::string> lines;
    for (const auto& page : pdf.pages) {
        auto pageLines = FixedPitchLines(page, left);
        EXPECT_LE(pageLines.size(), perPage);
        ASSERT_FALSE(pageLines.empty());
        EXPECT_EQ(pageLines[0], "Num  Date        Pace      Miles  Time      PC Notes");
        lines.insert(lines.end(), pageLines.begin() + 1, pageLines.end());
        for (const Word& w : page) {
            EXPECT_GE(w.xMin, left - 0.5);
            EXPECT_LE(w.xMax, right + 0.5) << w.text;
        }
    }
    ASSERT_EQ(lines.size(), 100u);
    for (int n = 1; n <= 100; ++n) {
        char expected[160];
        if (n == 5) {
            std::snprintf(expected, sizeof expected, "005  02/14/1994  00:07:26  26.20  03:15:00  C  %s",
                          std::string(70, 'W').c_str());
        } else {
            std::snprintf(expected, sizeof expected, "%03d  %s  00:08:00  05.00  00:40:00  P  Run %d", n,
                          runs[n - 1].date.c_str(), n);
        }
        EXPECT_EQ(lines[n - 1], expected);
    }
    // The longest line uses most of the room between the margins, so the print is as large
    // as the page allows.
    auto longest = std::max_element(pdf.pages[0].begin(), pdf.pages[0].end(),
                                    [](const Word& a, const Word& b) { return a.xMax < b.xMax; });
    EXPECT_GT(longest->xMax - left, 0.95 * (right - left));
}

TEST_F(PdfOutputTest, StatisticsPageReadsBackRowForRow) {
    FillRuns(ExampleRuns());
    const std::string path = folder / "stats.pdf";
    scripted::ChoosePrinterNext(PdfPrinter(path));
    PrintJob(main, 2);

    PdfText pdf = ReadPdf(path);
    ASSERT_EQ(pdf.pages.size(), 1u);
    TEXTMETRIC metrics = PdfTextMetrics(300, false);
    // The printable area starts 18 points in; the margin is 240 of its 2400 pixels.
    const double top = 18, left = 75.6;
    const double valueColumn = left + 40 * metrics.tmAveCharWidth * 72.0 / 300;
    const double rowStep = 2 * metrics.tmHeight * 72.0 / 300;

    struct Row {
        const char* label;
        const char* value;
    };
    const Row rows[13] = {{"Total runs:", "3"},
                          {"Total miles run:", "19.20"},
                          {"Total KMS run:", "30.90"},
                          {"Longest miles run:", "10.00"},
                          {"Longest KMS run:", "16.09"},
                          {"Length of average run(miles):", "6.40"},
                          {"Length of average run(KMS):", "10.30"},
                          {"Best practice pace per mile:", "00:07:30"},
                          {"Best practice pace per KM:", "00:04:39"},
                          {"Best competition pace per mile:", "00:07:30"},
                          {"Best competition pace per KM:", "00:04:39"},
                          {"Average pace per mile:", "00:07:50"},
                          {"Average pace per KM:", "00:04:52"}};
    // Words of one row share a line; the value is the word that starts at the value column.
    std::map<long, std::vector<Word>> byRow;
    for (const Word& w : pdf.pages[0]) byRow[std::lround((w.yMin - top) / rowStep)].push_back(w);
    ASSERT_EQ(byRow.size(), 13u);
    int n = 0;
    for (auto& [row, words] : byRow) {
        SCOPED_TRACE(rows[n].label);
        EXPECT_EQ(row, n + 1);
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        std::string label;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) label += (i ? " " : "") + words[i].text;
        EXPECT_EQ(label, rows[n].label);
        EXPECT_NEAR(words.front().xMin, left, 0.5);
        EXPECT_EQ(words.back().text, rows[n].value);
        EXPECT_NEAR(words.back().xMin, valueColumn, 0.5);
        ++n;
    }
}

TEST_F(PdfOutputTest, PaperAndResolutionGiveThePage) {
    struct Case {
        int dpi;
        bool a4;
        const char* pageSize;  // as pdfinfo writes it
        double left;           // points from the sheet's edge to the lines
    };
    // A quarter inch, then a tenth of the printable width: 18 + 576 / 10 on Letter,
    // 18 + 559 / 10 on A4.
    const Case cases[] = {{300, false, "612 x 792 pts (letter)", 75.6},
                          {150, true, "595 x 842 pts (A4)", 73.9},
                          {600, false, "612 x 792 pts (letter)", 75.6}};
    FillRuns(ManyRuns(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageSize);
        const std::string path = folder / ("list" + std::to_string(c.dpi) + (c.a4 ? "a4" : "") + ".pdf");
        scripted::ChoosePrinterNext(PdfPrinter(path, c.dpi, c.a4));
        PrintJob(main, 3);
        EXPECT_EQ(PdfInfo(path, "Page size"), c.pageSize);
        PdfText pdf = ReadPdf(path);
        ASSERT_EQ(pdf.pages.size(), 1u);
        // Lines start a tenth of the printable width in from its left edge, whatever the device.
        auto first = std::find_if(pdf.pages[0].begin(), pdf.pages[0].end(),
                                  [](const Word& w) { return w.text == "001"; });
        ASSERT_NE(first, pdf.pages[0].end());
        EXPECT_NEAR(first->xMin, c.left, 0.5);
    }
}

TEST_F(PdfOutputTest, DocumentTitleIsTheDatabasePath) {
    // The path is the file system's bytes, here UTF-8: an E with an acute accent.
    std::snprintf(databasePath, sizeof databasePath, "%s", "C:\\LOGS\\CAF\xC3\x89.FLG");
    FillRuns(ManyRuns(3));
    const std::string path = folder / "named.pdf";
    scripted::ChoosePrinterNext(PdfPrinter(path));
    PrintJob(main, 2);
    EXPECT_EQ(PdfInfo(path, "Title"), "C:\\LOGS\\CAF\xC3\x89.FLG");
}

TEST_F(PdfOutputTest, AbortedJobLeavesTheOldFileAlone) {
    FillRuns(ManyRuns(200));
    const std::string path = folder / "list.pdf";
    WriteFile(path, "the list printed last week");
    scripted::ScriptDialog("PrintDialog", {scripted::Click(101)});
    scripted::ChoosePrinterNext(PdfPrinter(path));
    PrintJob(main, 3);
    EXPECT_EQ(printAborted, 1);
    EXPECT_EQ(ReadFile(path), "the list printed last week");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.pdf"});
}

}  // namespace
