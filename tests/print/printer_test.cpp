// The layer's printers: the printable area a PDF printer gives, the pages a document of
// escapes makes, the abort procedure while a page is drawn, a desktop printer that sends
// nothing before the document ends and tells when the spooler fails it, and PrintDlg's
// answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/print/print_surface.h"
#include "print/printer_font.h"
#include "tests/print/print_harness.h"
#include "tests/print/silent_spooler.h"
#include "tests/print/test_spooler.h"

using namespace printtest;

namespace {

TEST(PdfPrinter, PageIsThePrintableAreaInDevicePixels) {
    struct Case {
        int dpi;
        bool a4;
        int width, height;
    };
    // A quarter inch off every edge: Letter (8.5 x 11 in) leaves 8 x 10.5 in, 2400 x 3150 at
    // 300 dpi. A4 is 595 x 842 points in the file, 2479 x 3508 pixels at 300 dpi, less 75
    // on each side.
    const Case cases[] = {
        {300, false, 2400, 3150}, {300, true, 2329, 3358}, {600, false, 4800, 6300}, {72, false, 576, 756}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + (c.a4 ? " A4" : " Letter"));
        HDC printer = CreatePdfPrinterDC("/nonexistent/page.pdf", c.dpi, c.a4);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(GetDeviceCaps(printer, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(printer, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSY), c.dpi);
        // The default font is as large as lets the longest list line (117 characters) fit
        // between margins of a tenth of the page width.
        HFONT font = CreatePrinterFont();
        HFONT old = SelectObject(printer, font);
        TEXTMETRIC m{};
        GetTextMetrics(printer, &m);
        int room = c.width - 2 * (c.width / 10);
        EXPECT_LE(117 * m.tmAveCharWidth, room);
        EXPECT_GT(118 * (m.tmAveCharWidth + 1), room);
        SelectObject(printer, old);
        DeleteObject(font);
        DeleteDC(printer);
    }
    for (int dpi : {0, 71, 2401, -300})
        EXPECT_EQ(CreatePdfPrinterDC("/nonexistent/page.pdf", dpi, FALSE), nullptr);
}

TEST(PdfPrinter, OriginIsTheCornerOfThePrintableArea) {
    // Text drawn at the device context's (0, 0) and at its far corner lies a quarter inch
    // (18 points) in from the edges of the sheet; the sheet itself stays the whole paper.
    for (bool a4 : {false, true}) {
        SCOPED_TRACE(a4 ? "A4" : "Letter");
        Folder folder;
        const std::string path = folder / "corner.pdf";
        HDC printer = CreatePdfPrinterDC(path.c_str(), 300, a4);
        ASSERT_GT(Escape(printer, STARTDOC, 255, "corner", nullptr), 0);
        HFONT font = CreatePrinterFont();
        HFONT old = SelectObject(printer, font);
        TEXTMETRIC m{};
        GetTextMetrics(printer, &m);
        const int right = GetDeviceCaps(printer, HORZRES), bottom = GetDeviceCaps(printer, VERTRES);
        TextOut(printer, 0, 0, "TOPLEFT", 7);
        TextOut(printer, right - 11 * m.tmAveCharWidth, bottom - m.tmHeight, "BOTTOMRIGHT", 11);
        SelectObject(printer, old);
        DeleteObject(font);
        ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(printer);

        EXPECT_EQ(PdfInfo(path, "Page size"), a4 ? "595 x 842 pts (A4)" : "612 x 792 pts (letter)");
        PdfText pdf = ReadPdf(path);
        ASSERT_EQ(pdf.pages.size(), 1u);
        ASSERT_EQ(pdf.pages[0].size(), 2u);
        const Word& topLeft = pdf.pages[0][0];
        const Word& bottomRight = pdf.pages[0][1];
        EXPECT_EQ(topLeft.text, "TOPLEFT");
        EXPECT_NEAR(topLeft.xMin, 18, 0.5);
        EXPECT_GE(topLeft.yMin, 18 - 0.5);
        EXPECT_LT(topLeft.yMin, 18 + m.tmHeight * 72.0 / 300);
        EXPECT_EQ(bottomRight.text, "BOTTOMRIGHT");
        EXPECT_NEAR(bottomRight.xMax, pdf.pageWidth - 18, 0.5);
        EXPECT_LE(bottomRight.yMax, pdf.pageHeight - 18 + 0.5);
    }
}

// What a test does on a printer device context, step by step.
using Action = std::function<int(HDC)>;
Action Text(const char* text) {
    return [text](HDC dc) { return TextOut(dc, 0, 0, text, static_cast<int>(std::strlen(text))); };
}
Action Esc(int code) {
    return [code](HDC dc) { return Escape(dc, code, 0, nullptr, nullptr); };
}

const char* const kOld = "the old file";

TEST(PdfPrinter, EscapesMakeThePagesAndOnlyAnEndedDocumentReplacesTheFile) {
    struct Case {
        const char* name;
        std::vector<Action> actions;  // after STARTDOC; the DC is deleted after them
        const char* pages;            // pdfinfo's count, or nullptr: the old file stays
    };
    const Case cases[] = {
        {"one page", {Text("one"), Esc(NEWFRAME), Esc(ENDDOC)}, "1"},
        {"the last NEWFRAME adds no page",
         {Text("one"), Esc(NEWFRAME), Text("two"), Esc(NEWFRAME), Esc(ENDDOC)},
         "2"},
        {"two NEWFRAMEs in a row make an empty page",
         {Text("one"), Esc(NEWFRAME), Esc(NEWFRAME), Esc(ENDDOC)},
         "2"},
        {"ENDDOC ends the page under way", {Text("one"), Esc(ENDDOC)}, "1"},
        {"ABORTDOC", {Text("one"), Esc(NEWFRAME), Esc(ABORTDOC)}, nullptr},
        {"never ended", {Text("one"), Esc(NEWFRAME), Text("two")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string path = folder / "out.pdf";
        WriteFile(path, kOld);
        HDC printer = CreatePdfPrinterDC(path.c_str(), 300, FALSE);
        ASSERT_GT(Escape(printer, STARTDOC, 255, "C:\\RUNS.FLG", nullptr), 0);
        for (const Action& act : c.actions) act(printer);
        DeleteDC(printer);
        if (c.pages) {
            EXPECT_EQ(PdfInfo(path, "Pages"), c.pages);
        } else {
            EXPECT_EQ(ReadFile(path), kOld);
        }
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.pdf"});
    }
}

// The abort procedure the tests hand to the printer: counts its calls and answers as told.
int abortCalls = 0;
bool abortAnswer = true;
BOOL TESTABORTPROC(HDC, int) {
    ++abortCalls;
    return abortAnswer ? TRUE : FALSE;
}

TEST(PdfPrinter, AbortProcedureIsAskedWhileAPageIsDrawn) {
    struct Case {
        const char* name;
        bool answer;
        int endResult;  // ENDDOC's result: above 0 when printed
    };
    for (Case c : {Case{"going on", true, 1}, Case{"aborted", false, -1}}) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string path = folder / "out.pdf";
        abortCalls = 0;
        abortAnswer = c.answer;
        HDC printer = CreatePdfPrinterDC(path.c_str(), 300, FALSE);
        Escape(printer, SETABORTPROC, 0, reinterpret_cast<const void*>(&TESTABORTPROC), nullptr);
        ASSERT_GT(Escape(printer, STARTDOC, 255, "long", nullptr), 0);
        // A long page: the procedure is asked before the page ends, so the application
        // keeps answering; a FALSE drops the document there and then.
        for (int i = 0; i < 1000; ++i) TextOut(printer, 0, i, "x", 1);
        EXPECT_GT(abortCalls, 0);
        int callsBeforeEnd = abortCalls;
        int frame = Escape(printer, NEWFRAME, 0, nullptr, nullptr);
        int end = Escape(printer, ENDDOC, 0, nullptr, nullptr);
        DeleteDC(printer);
        if (c.answer) {
            EXPECT_GT(frame, 0);
            EXPECT_GT(end, 0);
            EXPECT_EQ(abortCalls, callsBeforeEnd + 2);  // at NEWFRAME and at ENDDOC
            EXPECT_EQ(PdfInfo(path, "Pages"), "1");
        } else {
            EXPECT_EQ(callsBeforeEnd, 1);
            EXPECT_LE(frame, 0);
            EXPECT_LE(end, 0);
            EXPECT_TRUE(folder.Names().empty());
        }
    }
}

void DrawSample(HDC printer) {
    HFONT font = CreatePrinterFont();
    HFONT old = SelectObject(printer, font);
    TextOut(printer, 100, 200, "001  06/12/1994  00:08:00", 25);
    Escape(printer, NEWFRAME, 0, nullptr, nullptr);
    TextOut(printer, 300, 50, "second page", 11);
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(printer, pen);
    MoveTo(printer, 100, 400);
    LineTo(printer, 900, 400);
    SelectObject(printer, oldPen);
    DeleteObject(pen);
    SelectObject(printer, old);
    DeleteObject(font);
}

// A desktop printer as the print dialog gives one: a queue of the spooler, Letter at 300
// dpi within a quarter inch of the edges.
HDC DesktopPrinter() { return layer::CreateSpooledDC({"footlog", layer::PdfPage(false), 300, {}}); }

// Where the spooler is real, the cupsd integration test follows the pages to paper; here a
// spooler that never answers shows what the hand-over does while it waits.
TEST(DesktopPrinter, SendsNothingBeforeTheDocumentEndsAndFailsWhenTheSpoolerKeepsSilent) {
    SilentSpooler spooler;
    ASSERT_TRUE(spooler.Listening());
    scripted::SetSpoolerPatience(200);
    HDC desk = DesktopPrinter();
    EXPECT_EQ(GetDeviceCaps(desk, HORZRES), 2400);
    EXPECT_EQ(GetDeviceCaps(desk, VERTRES), 3150);
    abortCalls = 0;
    abortAnswer = true;
    Escape(desk, SETABORTPROC, 0, reinterpret_cast<const void*>(&TESTABORTPROC), nullptr);
    ASSERT_GT(Escape(desk, STARTDOC, 255, "sample", nullptr), 0);
    DrawSample(desk);
    EXPECT_GT(Escape(desk, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(spooler.Called());

    // The abort procedure keeps being asked while the spooler is silent, and the job fails
    // once the spooler's patience is over.
    const int callsBeforeEnd = abortCalls;
    EXPECT_EQ(Escape(desk, ENDDOC, 0, nullptr, nullptr), -1);  // SP_ERROR
    EXPECT_TRUE(spooler.Called());
    EXPECT_GT(abortCalls, callsBeforeEnd + 1);
    DeleteDC(desk);
}

TEST(DesktopPrinter, AbortWhileTheSpoolerIsSilentStopsTheHandOver) {
    SilentSpooler spooler;
    ASSERT_TRUE(spooler.Listening());
    HDC desk = DesktopPrinter();
    abortCalls = 0;
    abortAnswer = true;
    Escape(desk, SETABORTPROC, 0, reinterpret_cast<const void*>(&TESTABORTPROC), nullptr);
    ASSERT_GT(Escape(desk, STARTDOC, 255, "sample", nullptr), 0);
    DrawSample(desk);
    // The user stops the job while the spooler keeps the hand-over waiting, long before the
    // spooler's patience (30 seconds here) is over.
    bool silent = false;
    scripted::DuringHandOver(scripted::HandOverMoment::SpoolerSilent, [&] {
        silent = true;
        abortAnswer = false;
    });
    EXPECT_EQ(Escape(desk, ENDDOC, 0, nullptr, nullptr), -2);  // SP_APPABORT
    EXPECT_TRUE(silent);
    DeleteDC(desk);
}

// The spooler makes the job; what it does next decides what ENDDOC says, and whether the
// job is let go to print or withdrawn. The job is held from the start, so that a document
// the spooler got whole but never acknowledged is not printed meanwhile.
TEST(DesktopPrinter, JobIsLetGoOnlyOnceTheSpoolerAcknowledgedTheWholeDocument) {
    using After = TestSpooler::AfterCreateJob;
    struct Case {
        const char* name;
        After after;
        bool stopWhenSilent;  // the abort procedure says stop while the spooler is silent
        int end;              // ENDDOC's result: 1 printed, -1 failed, -2 stopped
    };
    const Case cases[] = {
        {"the spooler answers", After::Answer, false, 1},
        {"it refuses the document", After::RefuseDocument, false, -1},
        {"it hangs up on the document", After::HangUpOnDocument, false, -1},
        {"it falls silent at the document", After::FallSilent, false, -1},
        {"the user stops the job meanwhile", After::FallSilent, true, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSpooler spooler(c.after);
        ASSERT_TRUE(spooler.Listening());
        scripted::SetSpoolerPatience(0);
        abortAnswer = true;
        bool silent = false;
        scripted::DuringHandOver(scripted::HandOverMoment::JobCreated, [&] {
            // Only a job that nobody stops waits out the spooler's patience, from here on.
            if (c.after == After::FallSilent && !c.stopWhenSilent) scripted::SetSpoolerPatience(200);
            scripted::DuringHandOver(scripted::HandOverMoment::SpoolerSilent, [&] {
                silent = true;
                if (c.stopWhenSilent) abortAnswer = false;
            });
        });
        HDC desk = DesktopPrinter();
        Escape(desk, SETABORTPROC, 0, reinterpret_cast<const void*>(&TESTABORTPROC), nullptr);
        ASSERT_GT(Escape(desk, STARTDOC, 255, "sample", nullptr), 0);
        DrawSample(desk);
        EXPECT_EQ(Escape(desk, ENDDOC, 0, nullptr, nullptr), c.end);
        DeleteDC(desk);
        if (c.after == After::FallSilent) {
            EXPECT_TRUE(silent);
        }

        spooler.Thaw();
        if (c.end < 0) {
            ASSERT_TRUE(spooler.WaitUntilAsked(IPP_OP_CANCEL_JOB));
        }
        const std::vector<TestSpooler::Asked> asked = spooler.Requests();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].op, IPP_OP_CREATE_JOB);
        EXPECT_EQ(asked[0].holdUntil, "indefinite");
        bool letGo = false, withdrawn = false;
        for (const TestSpooler::Asked& a : asked) {
            if (a.op == IPP_OP_SET_JOB_ATTRIBUTES) {
                letGo = true;
                EXPECT_EQ(a.jobId, TestSpooler::JOB);
                EXPECT_EQ(a.holdUntil, "no-hold");
            }
            if (a.op == IPP_OP_CANCEL_JOB) {
                withdrawn = true;
                EXPECT_EQ(a.jobId, TestSpooler::JOB);
                EXPECT_TRUE(a.purge);
            }
        }
        EXPECT_EQ(letGo, c.end > 0);
        EXPECT_EQ(withdrawn, c.end < 0);
        if (c.end > 0) {
            EXPECT_EQ(spooler.Operations(), (std::vector<ipp_op_t>{IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT,
                                                                   IPP_OP_SET_JOB_ATTRIBUTES}));
        }
    }
}

TEST(DesktopPrinter, JobHeldByTheUsersChoiceWaitsForItsTime) {
    // Qt's print dialog can hold a job until a time ("night" ...): the job is held anyway
    // while its document goes in, and then left to wait for that time.
    TestSpooler spooler;
    ASSERT_TRUE(spooler.Listening());
    HDC desk = layer::CreateSpooledDC({"footlog", layer::PdfPage(false), 300, {{"job-hold-until", "night"}}});
    ASSERT_GT(Escape(desk, STARTDOC, 255, "sample", nullptr), 0);
    DrawSample(desk);
    EXPECT_GT(Escape(desk, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(desk);
    const std::vector<TestSpooler::Asked> asked = spooler.Requests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].holdUntil, "indefinite");
    EXPECT_EQ(asked[2].op, IPP_OP_SET_JOB_ATTRIBUTES);
    EXPECT_EQ(asked[2].holdUntil, "night");
}

TEST(DesktopPrinter, AbortedDocumentNeverReachesTheSpooler) {
    SilentSpooler spooler;
    HDC desk = DesktopPrinter();
    abortCalls = 0;
    abortAnswer = false;
    Escape(desk, SETABORTPROC, 0, reinterpret_cast<const void*>(&TESTABORTPROC), nullptr);
    ASSERT_GT(Escape(desk, STARTDOC, 255, "sample", nullptr), 0);
    DrawSample(desk);  // its page break asks the abort procedure, which says stop
    EXPECT_LE(Escape(desk, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_LE(Escape(desk, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(desk);
    EXPECT_EQ(abortCalls, 1);
    EXPECT_FALSE(spooler.Called());
}

TEST(DesktopPrinter, NoSpoolerFailsTheDocument) {
    NoSpooler none;
    HDC desk = DesktopPrinter();
    ASSERT_GT(Escape(desk, STARTDOC, 255, "sample", nullptr), 0);
    DrawSample(desk);
    EXPECT_EQ(Escape(desk, ENDDOC, 0, nullptr, nullptr), -1);  // SP_ERROR
    DeleteDC(desk);
}

TEST(PrintDlg, AnswersAsTheUserChose) {
    Folder folder;
    struct Case {
        const char* name;
        std::function<void()> queue;
        DWORD flags;
        BOOL result;
        bool dc;
    };
    const Case cases[] = {
        {"a PDF file", [&] { scripted::ChoosePrinterNext(PdfPrinter(folder / "a.pdf")); },
         PD_RETURNDC | PD_PRINTSETUP, TRUE, true},
        {"the recording printer", [] { scripted::ChoosePrinterNext(RecordingPrinter()); },
         PD_RETURNDC | PD_PRINTSETUP, TRUE, true},
        {"cancelled", [] { scripted::CancelPrintDialogNext(); }, PD_RETURNDC | PD_PRINTSETUP, FALSE, false},
        {"no device context asked for", [] { scripted::ChoosePrinterNext(RecordingPrinter()); },
         PD_PRINTSETUP, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue();
        int objects = scripted::LiveGdiObjects();
        PRINTDLG record{};
        record.lStructSize = sizeof record;
        record.Flags = c.flags;
        EXPECT_EQ(PrintDlg(&record), c.result);
        EXPECT_EQ(record.hDC != nullptr, c.dc);
        EXPECT_EQ(record.hDevMode, NULL_HGLOBAL);
        EXPECT_EQ(record.hDevNames, NULL_HGLOBAL);
        if (record.hDC) {
            EXPECT_GT(GetDeviceCaps(record.hDC, HORZRES), 0);
            DeleteDC(record.hDC);
        }
        EXPECT_EQ(scripted::LiveGdiObjects(), objects);
    }
    EXPECT_TRUE(scripted::Failures().empty());
    EXPECT_TRUE(folder.Names().empty());  // choosing a file writes nothing yet
}

TEST(PrintDlg, RefusesABadRecordAndAScriptWithoutAChoice) {
    scripted::ChoosePrinterNext(RecordingPrinter());
    PRINTDLG record{};
    record.lStructSize = 52;  // the size of another layout of the record
    record.Flags = PD_RETURNDC;
    EXPECT_EQ(PrintDlg(&record), FALSE);
    EXPECT_EQ(PrintDlg(nullptr), FALSE);

    record.lStructSize = sizeof record;
    EXPECT_EQ(PrintDlg(&record), TRUE);  // the queued choice is still there
    DeleteDC(record.hDC);
    // Nobody to ask: the test is told instead of a dialog waiting for ever.
    EXPECT_EQ(PrintDlg(&record), FALSE);
    EXPECT_EQ(record.hDC, nullptr);
    ASSERT_EQ(scripted::Failures().size(), 1u);
}

}  // namespace
