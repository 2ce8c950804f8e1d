// Qt's print dialog as the program gets it at the first print: its module loaded from where
// this build put it, shown, and its answer handed back as the user gave it; and PrintDlg
// asking the spooler first, so that one that does not answer never holds the dialog up.
#include "platform/print/print_dialog_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "tests/print/silent_spooler.h"
#include "tests/print/test_spooler.h"

namespace {

layer::AskForPrinterCall LoadModule() {
    const std::string path = std::string(FOOTLOG_BUILD_MODULE_DIR "/") + layer::PRINT_DIALOG_MODULE;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) ADD_FAILURE() << dlerror();
    return module ? reinterpret_cast<layer::AskForPrinterCall>(dlsym(module, layer::ASK_FOR_PRINTER))
                  : nullptr;
}

// Closes the dialog the way the user would, once it is up.
void AnswerTheDialog(bool accept) {
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the print dialog is not showing";
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

TEST(PrintDialogModule, ShowsTheDialogAndHandsBackTheChoice) {
    const layer::AskForPrinterCall ask = LoadModule();
    ASSERT_NE(ask, nullptr);

    layer::PrinterAnswer answer;
    int setUps = 0;
    const std::function<void()> beforeSetUp = [&] { ++setUps; };
    AnswerTheDialog(false);
    EXPECT_FALSE(ask(nullptr, QString(), beforeSetUp, &answer));
    EXPECT_EQ(setUps, 0);

    // Accepted as it opens: the desktop's default printer, or a PDF file where there is none.
    AnswerTheDialog(true);
    const bool accepted = ask(nullptr, QString(), beforeSetUp, &answer);
    EXPECT_EQ(setUps, 1);
    ASSERT_TRUE(accepted);
    if (answer.toFile) {
        EXPECT_FALSE(answer.fileName.isEmpty());
        EXPECT_TRUE(answer.fileLayout.isValid());
    } else {
        EXPECT_FALSE(answer.desktop.printer.empty());
        EXPECT_TRUE(answer.desktop.layout.isValid());
    }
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

// What the spooler does when PrintDlg asks it before the dialog opens.
TEST(PrintDlg, ASpoolerThatDoesNotAnswerIsToldOnceAndLeftOutOfTheDialog) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>()> spooler;
        bool spoolerAnswers;
        bool told;
    };
    const Case cases[] = {
        {"it answers", [] { return std::make_shared<TestSpooler>(); }, true, false},
        {"none runs", [] { return std::make_shared<NoSpooler>(); }, false, false},
        {"it takes the connection and never answers", [] { return std::make_shared<SilentSpooler>(); }, false,
         true},
    };
    const std::string told = "The print server does not answer; you can print to a PDF file.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted::Reset();
        // Only a spooler that does not answer waits out the time it has.
        if (c.told) scripted::SetSpoolerAnswerTime(200);
        const std::shared_ptr<void> spooler = c.spooler();
        std::size_t boxesWhenOpen = 0;
        std::vector<std::string> offered;
        scripted::UsePrintDialogNext([&] {
            boxesWhenOpen = scripted::ShownBoxes().size();
            offered = OfferedPrintersAndCancel();
        });
        PRINTDLG record{};
        record.lStructSize = sizeof record;
        record.Flags = PD_RETURNDC | PD_PRINTSETUP;
        EXPECT_EQ(PrintDlg(&record), FALSE);  // cancelled

        // None of these spoolers has a printer: the dialog offers a PDF file only.
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_NE(offered[0].find("PDF"), std::string::npos) << offered[0];
        if (c.told) {
            ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
            EXPECT_EQ(scripted::ShownBoxes()[0].text, told);
            EXPECT_EQ(boxesWhenOpen, 1u);  // before the dialog opened
            // Only the question reached the spooler; the dialog never waited for it.
            EXPECT_EQ(std::static_pointer_cast<SilentSpooler>(spooler)->Calls(), 1);
        } else {
            EXPECT_TRUE(scripted::ShownBoxes().empty());
        }
        if (c.spoolerAnswers) {
            // The question came first; then the dialog asked the spooler for itself.
            const std::vector<ipp_op_t> asked = std::static_pointer_cast<TestSpooler>(spooler)->Operations();
            ASSERT_GE(asked.size(), 2u);
            EXPECT_EQ(asked[0], IPP_OP_CUPS_GET_PRINTERS);
        }
        EXPECT_TRUE(scripted::Failures().empty());
    }
}

TEST(PrintDlg, ASpoolerThatFallsSilentWhileTheDialogIsUpIsLeftOutWhenPrintIsPressed) {
    // Qt sets the chosen printer up by asking the spooler when Print is pressed; the spooler
    // is asked first, and one that no longer answers is told and kept out. A PDF file can
    // still be chosen.
    TestSpooler spooler;
    ASSERT_TRUE(spooler.Listening());
    std::size_t boxesWhenPressed = 0;
    scripted::UsePrintDialogNext([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        boxesWhenPressed = scripted::ShownBoxes().size();
        scripted::SetSpoolerAnswerTime(200);
        spooler.Freeze();
        dialog->accept();
    });
    PRINTDLG record{};
    record.lStructSize = sizeof record;
    record.Flags = PD_RETURNDC | PD_PRINTSETUP;
    ASSERT_EQ(PrintDlg(&record), TRUE);
    ASSERT_NE(record.hDC, nullptr);
    EXPECT_GT(GetDeviceCaps(record.hDC, HORZRES), 0);
    DeleteDC(record.hDC);  // no document: nothing is written

    EXPECT_EQ(boxesWhenPressed, 0u);
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_EQ(scripted::ShownBoxes()[0].text,
              "The print server does not answer; you can print to a PDF file.");
    EXPECT_TRUE(scripted::Failures().empty());
}

// Printing to a file offers the file it is given, whether or not the desktop has a printer
// that the dialog chooses first; taken as it is, that is the file printed to.
TEST(PrintDialogModule, PrintingToAFileOffersTheFileGiven) {
    const layer::AskForPrinterCall ask = LoadModule();
    ASSERT_NE(ask, nullptr);
    const QString offered = QStringLiteral("/home/runner/logs/My runs.pdf");
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the print dialog is not showing";
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) shown = field->text();
        dialog->reject();
    });
    layer::PrinterAnswer answer;
    EXPECT_FALSE(ask(nullptr, offered, nullptr, &answer));
    EXPECT_EQ(shown, offered);
}

// The file offered for a document: its name with ".pdf" for its extension, in its folder,
// as an absolute path (the dialog would put a relative one in the home folder).
TEST(PrintDialogModule, TheFileOfferedIsTheDocumentsNameWithPdf) {
    const QString here = QDir::currentPath();
    const struct {
        const char* document;
        QString offered;
    } cases[] = {
        {"/home/runner/logs/mylog.flg", "/home/runner/logs/mylog.pdf"},
        {"/home/runner/logs/MYLOG.FLG", "/home/runner/logs/MYLOG.pdf"},
        {"/home/runner/logs/2024.runs.flg", "/home/runner/logs/2024.runs.pdf"},
        {"/home/runner/logs/runs", "/home/runner/logs/runs.pdf"},
        {"/home/runner/logs/.flg", "/home/runner/logs/.flg.pdf"},
        {"logs/mylog.flg", here + "/logs/mylog.pdf"},
        {"/home/runner/caf\xc3\xa9.flg", QStringLiteral("/home/runner/caf\u00e9.pdf")},
        {"", QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(layer::OfferedPdfName(c.document), c.offered) << c.document;
    EXPECT_EQ(layer::OfferedPdfName(nullptr), QString());
}

}  // namespace
