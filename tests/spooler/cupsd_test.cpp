// Printing to a desktop printer through a real CUPS daemon with a cups-pdf queue: each
// kind of print arrives with its pages and the database path as the job's name, a printer
// set up in Qt's print dialog prints on its own paper, a queue that rejects jobs and a
// daemon gone after the printer was chosen make the job say "Printing failed.", an abort
// during the hand-over leaves no job behind, and a daemon that is frozen (SIGSTOP) prints
// nothing it did not acknowledge and never holds the print dialog up. Skipped where it
// cannot run as root.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "platform/layer.h"
#include "platform/print/cups_spooler.h"
#include "platform/print/print_surface.h"
#include "print/print_job.h"
#include "print/printer_font.h"
#include "tests/print/print_harness.h"
#include "tests/spooler/test_cupsd.h"

using namespace printtest;

namespace {

class SpoolerTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string why = TestCupsd::WhyNot();
        if (!why.empty()) GTEST_SKIP() << "cupsd integration test skipped: " << why;
        cupsd = std::make_unique<TestCupsd>();
        ASSERT_TRUE(cupsd->Start()) << cupsd->Log();
        main = MakeMainWindow();
        std::snprintf(databasePath, sizeof databasePath, "%s", "/home/runner/logs/season 1994.flg");
        currentGraph = 1;
    }
    void TearDown() override {
        if (main) DestroyWindow(main);
        FreeRunTable();
        lastRun = -1;
        if (HasFailure() && cupsd) std::fprintf(stderr, "%s", cupsd->Log().c_str());
        cupsd.reset();
        for (const std::string& failure : scripted::Failures()) ADD_FAILURE() << failure;
    }
    // Runs the print command's job on the test's desktop printer (Letter at 300 dpi).
    void Print(int printKind) {
        scripted::PrinterChoice desktop;
        desktop.kind = scripted::PrinterChoice::Desktop;
        desktop.printerName = TestCupsd::QUEUE;
        scripted::ChoosePrinterNext(desktop);
        PrintJob(main, printKind);
    }
    std::vector<std::string> NewFiles(const std::set<std::string>& before) const {
        std::vector<std::string> added;
        for (const std::string& file : cupsd->Printed())
            if (!before.count(file)) added.push_back(file);
        return added;
    }

    std::unique_ptr<TestCupsd> cupsd;
    HWND main = nullptr;
};

// The run list's pages on Letter at 300 dpi within a quarter inch of the edges: lines of
// the default printer font down to the page limit 3150 - 3150 / 8 = 2757.
int ListPages(int runs) {
    HDC printer = CreatePdfPrinterDC("/nonexistent/probe.pdf", 300, FALSE);
    HFONT font = CreatePrinterFont();
    HFONT old = SelectObject(printer, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(printer, &metrics);
    SelectObject(printer, old);
    DeleteObject(font);
    DeleteDC(printer);
    const int perPage = (2757 + metrics.tmHeight - 1) / metrics.tmHeight;
    return (runs + perPage - 1) / perPage;
}

TEST_F(SpoolerTest, EachKindArrivesWithItsPagesAndTheDatabasePathAsItsName) {
    struct Case {
        const char* name;
        int printKind;
        int runs;
        int pages;
    };
    const Case cases[] = {
        {"the graph", 1, 100, 1},
        {"the statistics", 2, 100, 1},
        {"the run list", 3, 100, ListPages(100)},
        {"a longer run list", 3, 300, ListPages(300)},
    };
    ASSERT_GE(ListPages(100), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRuns(ManyRuns(c.runs));
        const auto before = cupsd->Printed();
        const std::size_t jobs = cupsd->Jobs().size();
        Print(c.printKind);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_EQ(printAborted, 0);

        ASSERT_TRUE(cupsd->WaitForJobsToEnd());
        const auto all = cupsd->Jobs();
        ASSERT_EQ(all.size(), jobs + 1);
        const auto job =
            std::max_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.id < b.id; });
        EXPECT_EQ(job->title, databasePath);
        EXPECT_EQ(job->state, IPP_JSTATE_COMPLETED);
        const auto files = NewFiles({before.begin(), before.end()});
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(PdfInfo(files[0], "Pages"), std::to_string(c.pages));
        EXPECT_EQ(PdfInfo(files[0], "Page size"), "612 x 792 pts (letter)");
    }
}

// The ink of a PDF's first page rendered at 100 dpi in grey: the box around the dark
// pixels and how many there are.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    long dark = 0;
};
Ink InkOf(const std::string& pdf, const std::string& scratch) {
    Output("pdftoppm -r 100 -gray -singlefile '" + pdf + "' '" + scratch + "' 2>/dev/null");
    std::ifstream in(scratch + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    in.get();
    Ink ink;
    if (magic != "P5" || depth != 255) return ink;
    std::vector<unsigned char> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height && in.read(reinterpret_cast<char*>(row.data()), width); ++y)
        for (int x = 0; x < width; ++x) {
            if (row[static_cast<std::size_t>(x)] >= 128) continue;
            ++ink.dark;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

TEST_F(SpoolerTest, RunListArrivesAsAPdfPrinterDrawsIt) {
    // The queue's driver turns the document into PostScript and back, so its text no longer
    // reads back as text; the ink on the page shows what arrived: the same lines at the same
    // places as on a PDF printer of the same paper.
    FillRuns(ManyRuns(10));
    Print(3);
    ASSERT_TRUE(cupsd->WaitForJobsToEnd());
    const auto files = cupsd->Printed();
    ASSERT_EQ(files.size(), 1u);
    Folder folder;
    scripted::ChoosePrinterNext(PdfPrinter(folder / "direct.pdf"));
    PrintJob(main, 3);

    ASSERT_EQ(PdfInfo(files[0], "Pages"), "1");
    const Ink printed = InkOf(files[0], folder / "printed"),
              direct = InkOf(folder / "direct.pdf", folder / "direct");
    ASSERT_GT(direct.dark, 0);
    // Ten lines from a quarter inch down and a quarter inch plus a tenth of the printable
    // width (75.6 points, 105 pixels) in.
    EXPECT_NEAR(direct.left, 105, 1);
    EXPECT_NEAR(printed.left, direct.left, 1);
    EXPECT_NEAR(printed.top, direct.top, 1);
    EXPECT_NEAR(printed.right, direct.right, 1);
    EXPECT_NEAR(printed.bottom, direct.bottom, 1);
    EXPECT_NEAR(printed.dark, direct.dark, direct.dark / 20);
}

TEST_F(SpoolerTest, PrinterOfThePrintDialogPrintsOnItsOwnPaper) {
    // What Qt's print dialog hands over when the user picks the queue: the queue's default
    // paper (A4 in the cups-pdf driver, which claims the whole sheet as printable) at the
    // 1200 dpi Qt draws a high-resolution printer at. The page keeps a quarter inch from
    // every edge all the same, so that nothing drawn at its corner is cut.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromLatin1(TestCupsd::QUEUE));
    ASSERT_EQ(printer.printerName(), QString::fromLatin1(TestCupsd::QUEUE));
    const layer::SpoolTarget target = layer::SpoolTargetOf(printer);
    EXPECT_EQ(target.printer, TestCupsd::QUEUE);
    EXPECT_EQ(target.dpi, 1200);
    ASSERT_FALSE(target.options.empty());
    EXPECT_EQ(target.options[0], (std::pair<std::string, std::string>{"media", "A4"}));

    HDC desk = layer::CreateSpooledDC(target);
    // A4 is 595 x 842 points, 9917 x 14033 pixels at 1200 dpi, less a quarter inch (300
    // pixels) on every side; Qt and the driver may round the page's width in millimetres a
    // pixel either way.
    EXPECT_NEAR(GetDeviceCaps(desk, HORZRES), 9917 - 600, 1);
    EXPECT_NEAR(GetDeviceCaps(desk, VERTRES), 14033 - 600, 1);
    ASSERT_GT(Escape(desk, STARTDOC, 255, "the dialog's printer", nullptr), 0);
    HFONT font = CreatePrinterFont();
    HFONT old = SelectObject(desk, font);
    TextOut(desk, 0, 0, "FOOTLOG", 7);
    SelectObject(desk, old);
    DeleteObject(font);
    EXPECT_GT(Escape(desk, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(desk);

    ASSERT_TRUE(cupsd->WaitForJobsToEnd());
    const auto files = cupsd->Printed();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(PdfInfo(files[0], "Page size"), "595 x 842 pts (A4)");
    EXPECT_EQ(cupsd->Jobs().at(0).title, "the dialog's printer");
    // The word drawn at the page's corner stands whole a quarter inch (25 pixels at 100 dpi)
    // in from the sheet's edges.
    Folder folder;
    const Ink ink = InkOf(files[0], folder / "corner");
    ASSERT_GT(ink.dark, 0);
    EXPECT_NEAR(ink.left, 25, 2);
    EXPECT_GE(ink.top, 25);
    EXPECT_LE(ink.top, 30);
}

TEST_F(SpoolerTest, RefusedOrVanishedSpoolerSaysPrintingFailed) {
    struct Case {
        const char* name;
        bool reject;  // the queue rejects jobs (cupsreject) before the job
        bool stop;    // the daemon stops while the job draws its pages
    };
    // The daemon goes first: a queue once rejecting stays so for the test.
    const Case cases[] = {{"a daemon gone after the choice", false, true},
                          {"a queue that rejects jobs", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRuns(ManyRuns(100));
        if (c.reject) {
            ASSERT_TRUE(cupsd->RejectJobs());
        }
        // The printer is chosen and the job runs; at its first page break the daemon goes.
        if (c.stop) scripted::ScriptDialog("PrintDialog", {scripted::Inspect([&](HWND) { cupsd->Stop(); })});
        const std::size_t boxes = scripted::ShownBoxes().size();
        Print(3);

        ASSERT_EQ(scripted::ShownBoxes().size(), boxes + 1);
        EXPECT_EQ(scripted::ShownBoxes().back().text, "Printing failed.");
        EXPECT_EQ(scripted::ShownBoxes().back().caption, "Error!");
        EXPECT_TRUE(IsWindowEnabled(main));
        if (c.stop) {
            ASSERT_TRUE(cupsd->Start()) << cupsd->Log();
        }
        EXPECT_TRUE(cupsd->Jobs().empty());
        EXPECT_TRUE(cupsd->Printed().empty());
    }
}

TEST_F(SpoolerTest, AbortDuringTheHandOverLeavesNoJob) {
    FillRuns(ManyRuns(100));
    std::size_t jobsWhenCreated = 0;
    scripted::DuringHandOver(scripted::HandOverMoment::JobCreated, [&] {
        jobsWhenCreated = cupsd->Jobs().size();
        ASSERT_NE(printDialogWindow, nullptr);
        scripted::Click(101)(printDialogWindow);
    });
    Print(3);

    EXPECT_EQ(jobsWhenCreated, 1u);  // the spooler had the job when the user stopped it
    EXPECT_EQ(printAborted, 1);
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    EXPECT_TRUE(IsWindowEnabled(main));
    ASSERT_TRUE(cupsd->WaitForJobsToEnd());
    EXPECT_TRUE(cupsd->Jobs().empty());
    EXPECT_TRUE(cupsd->Printed().empty());
}

// The daemon makes the job and is frozen before the document comes: the document reaches
// it whole (it fits in the socket's buffers), but it never acknowledges it. The job fails
// after the spooler's patience, or stops at once when the user presses ABORT, and when the
// daemon runs again nothing is printed and no job is left. A few tries of each, as the
// moment the daemon is thawed relative to the withdrawal varies.
TEST_F(SpoolerTest, FrozenSpoolerPrintsNothingItDidNotAcknowledge) {
    struct Case {
        const char* name;
        bool press;  // ABORT PRINTING while the daemon keeps the job waiting
        const char* box;
    };
    const Case cases[] = {{"the patience runs out", false, "Printing failed."},
                          {"the user stops it", true, nullptr}};
    FillRuns(ManyRuns(100));
    for (const Case& c : cases) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(std::string(c.name) + ", try " + std::to_string(attempt));
            scripted::SetSpoolerPatience(0);
            bool silent = false;
            scripted::DuringHandOver(scripted::HandOverMoment::JobCreated, [&] {
                ASSERT_TRUE(cupsd->Freeze());
                if (!c.press) scripted::SetSpoolerPatience(300);
                scripted::DuringHandOver(scripted::HandOverMoment::SpoolerSilent, [&] {
                    silent = true;
                    if (c.press) scripted::Click(101)(printDialogWindow);
                });
            });
            const std::size_t boxes = scripted::ShownBoxes().size();
            Print(3);
            EXPECT_TRUE(silent);
            EXPECT_TRUE(IsWindowEnabled(main));
            EXPECT_EQ(printAborted, c.press ? 1 : 0);
            if (c.box) {
                ASSERT_EQ(scripted::ShownBoxes().size(), boxes + 1);
                EXPECT_EQ(scripted::ShownBoxes().back().text, c.box);
            } else {
                EXPECT_EQ(scripted::ShownBoxes().size(), boxes);
            }

            ASSERT_TRUE(cupsd->Thaw());
            ASSERT_TRUE(cupsd->WaitForJobsToEnd());
            EXPECT_TRUE(cupsd->Jobs().empty());
            EXPECT_TRUE(cupsd->Printed().empty());
        }
    }
}

// The user quits while a failed job is still being taken back from a frozen daemon: the
// program does not end before the daemon has taken the withdrawal, and says why it waits;
// with nothing to take back it ends at once and says nothing.
TEST_F(SpoolerTest, ProgramEndsOnlyOnceTheStoppedJobIsTakenBack) {
    FillRuns(ManyRuns(100));
    scripted::SetSpoolerPatience(0);
    scripted::DuringHandOver(scripted::HandOverMoment::JobCreated, [&] {
        ASSERT_TRUE(cupsd->Freeze());
        scripted::SetSpoolerPatience(300);
    });
    Print(3);
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_EQ(scripted::ShownBoxes().back().text, "Printing failed.");

    std::string said;
    bool thawed = false;
    scripted::DuringHandOver(scripted::HandOverMoment::ProgramEnds, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(window); label && label->isVisible())
                said = label->text().toStdString();
        // The job is still there, held with its document, until the daemon runs again.
        thawed = cupsd->Thaw();
    });
    EXPECT_TRUE(layer::FinishPrintJobs());
    if (!thawed) {
        ASSERT_TRUE(cupsd->Thaw());
    }
    EXPECT_TRUE(thawed);
    EXPECT_EQ(said, "Taking the stopped print job back from the print server...");
    EXPECT_TRUE(cupsd->Jobs().empty());
    EXPECT_TRUE(cupsd->Printed().empty());

    bool told = false;
    scripted::DuringHandOver(scripted::HandOverMoment::ProgramEnds, [&] { told = true; });
    EXPECT_TRUE(layer::FinishPrintJobs());
    EXPECT_FALSE(told);
}

// The user stops a job while the daemon is frozen and quits; the program waits its while for
// the withdrawal and ends with the daemon still frozen. When the daemon runs again it carries
// out the withdrawal all the same: no job is left, held or otherwise, and nothing printed.
TEST_F(SpoolerTest, JobStoppedBeforeQuittingIsGoneWhenTheFrozenSpoolerRunsAgain) {
    const std::string probe = FOOTLOG_BINARY_DIR "/tests/quit_after_stopped_print_probe";
    const std::string said =
        Output("'" + probe + "' '" + cupsd->Server() + "' " + std::to_string(cupsd->Pid()) + " 2>/dev/null");
    ASSERT_TRUE(cupsd->Thaw());
    // The probe ended before the daemon answered the withdrawal.
    EXPECT_EQ(said, "stopped sent gave-up\n");
    ASSERT_TRUE(cupsd->WaitForJobsToEnd());
    EXPECT_TRUE(cupsd->Jobs().empty());
    EXPECT_EQ(cupsd->Listed(), "");
    EXPECT_TRUE(cupsd->Printed().empty());
}

// The printers Qt's dialog offers, read from its printer list, and the dialog closed.
std::vector<std::string> OfferedPrintersAndCancel() {
    std::vector<std::string> offered;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        ADD_FAILURE() << "the print dialog is not showing";
        return offered;
    }
    if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
        for (int i = 0; i < printers->count(); ++i) offered.push_back(printers->itemText(i).toStdString());
    dialog->reject();
    return offered;
}

TEST_F(SpoolerTest, SpoolerFrozenWhileTheDialogIsUpStartsNoJob) {
    // The user chooses the queue and the daemon freezes before Print is pressed: Qt would
    // set the queue up by asking the frozen daemon for minutes. The user is told at once,
    // and no job starts.
    FillRuns(ManyRuns(10));
    bool queueChosen = false;
    scripted::UsePrintDialogNext([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int queue = printers->findText(QString::fromLatin1(TestCupsd::QUEUE));
        ASSERT_GE(queue, 0);
        printers->setCurrentIndex(queue);
        queueChosen = true;
        scripted::SetSpoolerAnswerTime(300);
        ASSERT_TRUE(cupsd->Freeze());
        dialog->accept();
    });
    PrintJob(main, 3);
    ASSERT_TRUE(cupsd->Thaw());

    EXPECT_TRUE(queueChosen);
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_EQ(scripted::ShownBoxes()[0].text,
              "The print server does not answer; you can print to a PDF file.");
    EXPECT_TRUE(scripted::OpenedDialogs().empty());  // no progress dialog: no job
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(cupsd->Jobs().empty());
}

TEST_F(SpoolerTest, QueuePickedWhileTheSpoolerIsFrozenIsToldOnce) {
    // The daemon freezes with the dialog up, the user picks another of its queues and presses
    // Print. Qt cannot set that queue up and hands back a printer of no kind; the user has
    // been told that the spooler does not answer, and is not told a second time that printing
    // failed, since nothing was printed.
    const std::string other = std::string(TestCupsd::QUEUE) + "-other";
    ASSERT_TRUE(cupsd->AddQueue(other));
    FillRuns(ManyRuns(10));
    bool picked = false;
    scripted::UsePrintDialogNext([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int queue = printers->findText(QString::fromStdString(other));
        ASSERT_GE(queue, 0);
        if (printers->currentIndex() == queue)
            printers->setCurrentIndex(printers->findText(QString::fromLatin1(TestCupsd::QUEUE)));
        scripted::SetSpoolerAnswerTime(300);
        ASSERT_TRUE(cupsd->Freeze());
        printers->setCurrentIndex(queue);
        picked = true;
        dialog->accept();
    });
    PrintJob(main, 3);
    ASSERT_TRUE(cupsd->Thaw());

    EXPECT_TRUE(picked);
    std::vector<std::string> said;
    for (const auto& box : scripted::ShownBoxes()) said.push_back(box.text);
    EXPECT_EQ(said,
              std::vector<std::string>{"The print server does not answer; you can print to a PDF file."});
    EXPECT_TRUE(scripted::OpenedDialogs().empty());  // no progress dialog: no job
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(cupsd->Jobs().empty());
}

TEST_F(SpoolerTest, SpoolerFrozenWhileTheDialogIsUpKeepsNoLookUpWaiting) {
    // The daemon freezes while the dialog is up and the user picks the queue again, or
    // presses Properties: Qt asks libcups for the queue's settings on the window's thread,
    // which would wait a minute at a time. Each question is cut short at the spooler's answer
    // time instead, and the window goes on.
    ASSERT_TRUE(layer::SpoolerLookupsBounded());
    FillRuns(ManyRuns(10));
    struct Case {
        const char* name;
        bool properties;
    };
    for (const Case& c : {Case{"the queue picked again", false}, Case{"Properties pressed", true}}) {
        SCOPED_TRACE(c.name);
        int cutShort = -1;
        scripted::SetSpoolerAnswerTime(0);
        scripted::UsePrintDialogNext([&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            const int queue = printers->findText(QString::fromLatin1(TestCupsd::QUEUE));
            ASSERT_GE(queue, 0);
            ASSERT_GE(printers->count(), 2);
            auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
            ASSERT_NE(properties, nullptr);
            const int before = layer::Script().spoolerLookupsCutShort;
            if (c.properties) printers->setCurrentIndex(queue);
            scripted::SetSpoolerAnswerTime(300);
            ASSERT_TRUE(cupsd->Freeze());
            if (c.properties) {
                // The properties' own dialog is closed as soon as it shows.
                QTimer::singleShot(0, [dialog] {
                    if (QWidget* shown = QApplication::activeModalWidget(); shown && shown != dialog)
                        if (auto* inner = qobject_cast<QDialog*>(shown)) inner->reject();
                });
                properties->click();
            } else {
                printers->setCurrentIndex(queue == 0 ? 1 : 0);
                printers->setCurrentIndex(queue);
            }
            cutShort = layer::Script().spoolerLookupsCutShort - before;
            ASSERT_TRUE(cupsd->Thaw());
            dialog->reject();
        });
        PrintJob(main, 3);

        EXPECT_GT(cutShort, 0);
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_TRUE(cupsd->Jobs().empty());
    }
}

TEST_F(SpoolerTest, FrozenSpoolerIsLeftOutOfThePrintDialog) {
    // Qt's dialog would wait minutes for the frozen daemon's printers; it opens at once with
    // a PDF file to print to, after the user is told once. Thawed, the daemon's queue is
    // offered again.
    FillRuns(ManyRuns(10));
    struct Case {
        const char* name;
        bool frozen;
    };
    for (Case c : {Case{"frozen", true}, Case{"running again", false}}) {
        SCOPED_TRACE(c.name);
        // Only a daemon that does not answer waits out the time it has.
        scripted::SetSpoolerAnswerTime(c.frozen ? 300 : 0);
        if (c.frozen) {
            ASSERT_TRUE(cupsd->Freeze());
        }
        std::vector<std::string> offered;
        scripted::UsePrintDialogNext([&] { offered = OfferedPrintersAndCancel(); });
        const std::size_t boxes = scripted::ShownBoxes().size();
        PrintJob(main, 3);
        if (c.frozen) {
            ASSERT_TRUE(cupsd->Thaw());
        }

        const bool queueOffered =
            std::find(offered.begin(), offered.end(), TestCupsd::QUEUE) != offered.end();
        EXPECT_EQ(queueOffered, !c.frozen);
        EXPECT_FALSE(offered.empty());
        if (c.frozen) {
            ASSERT_EQ(scripted::ShownBoxes().size(), boxes + 1);
            EXPECT_EQ(scripted::ShownBoxes().back().text,
                      "The print server does not answer; you can print to a PDF file.");
        } else {
            EXPECT_EQ(scripted::ShownBoxes().size(), boxes);
        }
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

}  // namespace
