// Qt's print dialog as the program gets it at the first print: its module loaded from where
// this build put it, shown, and its answer handed back as the user gave it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <string>

#include "platform/print/print_dialog_module.h"

namespace {

layer::AskForPrinterCall LoadModule() {
    const std::string path = std::string(FOOTLOG_BUILD_MODULE_DIR "/") + layer::PRINT_DIALOG_MODULE;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) ADD_FAILURE() << dlerror();
    return module ? reinterpret_cast<layer::AskForPrinterCall>(dlsym(module, layer::ASK_FOR_PRINTER)) : nullptr;
}

// Closes the dialog the way the user would, once it is up.
void AnswerTheDialog(bool accept) {
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the print dialog is not showing";
        if (accept) dialog->accept();
        else dialog->reject();
    });
}

TEST(PrintDialogModule, ShowsTheDialogAndHandsBackTheChoice) {
    const layer::AskForPrinterCall ask = LoadModule();
    ASSERT_NE(ask, nullptr);

    layer::PrinterAnswer answer;
    AnswerTheDialog(false);
    EXPECT_FALSE(ask(nullptr, &answer));

    // Accepted as it opens: the desktop's default printer, or a PDF file where there is none.
    AnswerTheDialog(true);
    const bool accepted = ask(nullptr, &answer);
    ASSERT_TRUE(accepted);
    if (answer.toFile) {
        EXPECT_FALSE(answer.fileName.isEmpty());
        EXPECT_TRUE(answer.fileLayout.isValid());
    } else {
        EXPECT_FALSE(answer.desktop.printer.empty());
        EXPECT_TRUE(answer.desktop.layout.isValid());
    }
}

}  // namespace
