// PrintDlg: the Print Setup dialog on Qt's print dialog, which offers the desktop's
// printers (CUPS) where there are any and printing to a PDF file always. It returns a
// printer device context; nothing else is handed back, so the caller has no device-mode
// or device-names block to free.
//
// The spooler is asked whether it answers before the dialog opens and before a job on one
// of its printers starts; one that does not is kept out of the dialog, and the user told.
#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/print/cups_spooler.h"
#include "platform/print/print_dialog_module.h"
#include "platform/print/print_surface.h"

// The module's folder relative to the program's, as an object of its own: the compiler
// keeps it whole in the program at any optimisation, where a literal may be folded into the
// code that builds the path, so a look at the installed program finds where it looks.
extern const char PRINT_DIALOG_MODULE_DIR[];
const char PRINT_DIALOG_MODULE_DIR[] = FOOTLOG_MODULE_DIR;

namespace {

// The resolution a PDF chosen in the dialog is drawn at, as flgtool's default.
constexpr int PDF_DPI = 300;

constexpr char SPOOLER_SILENT[] = "The print server does not answer; you can print to a PDF file.";

void TellSpoolerSilent(HWND owner) { MessageBox(owner, SPOOLER_SILENT, "Print", MB_OK | MB_ICONEXCLAMATION); }

// A job for a printer of the spooler starts only when the spooler answers; otherwise the
// user is told, and no job starts.
HDC DesktopPrinter(HWND owner, const layer::SpoolTarget& target) {
    if (layer::AskSpoolerForPrinters() == layer::SpoolerAnswer::Silent) {
        TellSpoolerSilent(owner);
        return nullptr;
    }
    return layer::CreateSpooledDC(target);
}

HDC AskTheUser(HWND owner, const char* documentPath, const std::function<void()>& whileOpen = nullptr);

HDC PrinterOfChoice(HWND owner, const char* documentPath, const scripted::PrinterChoice& choice) {
    switch (choice.kind) {
        case scripted::PrinterChoice::Recording: return layer::CreateRecordingPrinterDC(choice);
        case scripted::PrinterChoice::Desktop: {
            const QPageLayout page = layer::PdfPage(choice.a4);
            return DesktopPrinter(
                owner,
                {choice.printerName, page, choice.dpi, {{"media", page.pageSize().key().toStdString()}}});
        }
        case scripted::PrinterChoice::Dialog: return AskTheUser(owner, documentPath, choice.whileOpen);
        case scripted::PrinterChoice::Pdf: break;
    }
    return layer::CreatePdfDC(QString::fromStdString(choice.pdfPath), choice.dpi, layer::PdfPage(choice.a4));
}

#ifndef FOOTLOG_BUILD_MODULE_DIR
#define FOOTLOG_BUILD_MODULE_DIR ""
#endif

// The dialog's module, loaded at the first print: the one this build made, where there is
// one (a program run from its build folder), else the one installed beside the program
// (FOOTLOG_MODULE_DIR is relative to the program's folder). Null, and said on stderr, when
// neither loads, as with a broken installation.
layer::AskForPrinterCall PrintDialogModule() {
    static const layer::AskForPrinterCall ask = []() -> layer::AskForPrinterCall {
        std::vector<std::string> places;
        if (*FOOTLOG_BUILD_MODULE_DIR) places.emplace_back(FOOTLOG_BUILD_MODULE_DIR);
        const QString programDir = QCoreApplication::applicationDirPath();
        if (!programDir.isEmpty())
            places.push_back(QFile::encodeName(programDir).toStdString() + "/" + PRINT_DIALOG_MODULE_DIR);
        void* module = nullptr;
        for (const std::string& place : places) {
            const std::string path = place + '/' + layer::PRINT_DIALOG_MODULE;
            if ((module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
            std::fprintf(stderr, "footlog: %s\n", dlerror());
        }
        void* entry = module ? dlsym(module, layer::ASK_FOR_PRINTER) : nullptr;
        if (module && !entry) std::fprintf(stderr, "footlog: %s\n", dlerror());
        return reinterpret_cast<layer::AskForPrinterCall>(entry);
    }();
    return ask;
}

// Qt's dialog; nullptr when the user cancels it.
HDC AskTheUser(HWND owner, const char* documentPath, const std::function<void()>& whileOpen) {
    const layer::AskForPrinterCall ask = PrintDialogModule();
    if (!ask) return nullptr;
    // The dialog asks the spooler for its printers as it opens, and sets the chosen one up
    // when the user presses Print; a spooler that does not answer would keep the dialog, and
    // every window of the program, waiting for minutes. It is asked first both times, and
    // once it has not answered it is kept out of the dialog.
    bool silent = false;
    std::optional<layer::SpoolerHidden> hidden;
    auto makeSure = [&] {
        if (silent || layer::AskSpoolerForPrinters() != layer::SpoolerAnswer::Silent) return;
        silent = true;
        TellSpoolerSilent(owner);
        hidden.emplace();
    };
    makeSure();
    if (whileOpen) QTimer::singleShot(0, whileOpen);
    layer::PrinterAnswer answer;
    const bool chosen = ask(layer::WidgetOf(owner), layer::OfferedPdfName(documentPath), makeSure, &answer);
    hidden.reset();
    if (!chosen) return nullptr;
    // Qt turns a printer it could not set up, as that of a spooler kept out of the dialog,
    // into a PDF file of no name: nothing was chosen to print to, and the user has been told
    // why already.
    if (silent && answer.toFile && answer.fileName.isEmpty()) return nullptr;
    if (answer.toFile) {
        // A file: the chosen paper with the PDF margins, at a resolution fit for text.
        return layer::CreatePdfDC(answer.fileName, PDF_DPI, layer::WithPdfMargins(answer.fileLayout));
    }
    // A printer of a spooler that did not answer is not printed to; the user has been told.
    // Otherwise the spooler answered just before the user's choice was taken.
    if (silent) return nullptr;
    return layer::CreateSpooledDC(answer.desktop);
}

}  // namespace

QString layer::OfferedPdfName(const char* documentPath) {
    if (!documentPath || !*documentPath) return {};
    const QFileInfo document(QFile::decodeName(documentPath));
    // ".flg" alone is a name without an extension.
    const QString stem =
        document.completeBaseName().isEmpty() ? document.fileName() : document.completeBaseName();
    return document.absoluteDir().filePath(stem + QStringLiteral(".pdf"));
}

BOOL PrintDlg(PRINTDLG* record) {
    if (!record || record->lStructSize != sizeof(PRINTDLG)) return FALSE;
    record->hDC = nullptr;
    record->hDevMode = NULL_HGLOBAL;
    record->hDevNames = NULL_HGLOBAL;

    auto& script = layer::Script();
    script.offeredPrintFile = layer::ToFileName(layer::OfferedPdfName(record->lpDocumentPath));
    HDC printer = nullptr;
    if (!script.printerChoices.empty()) {
        auto choice = script.printerChoices.front();
        script.printerChoices.pop_front();
        if (!choice) return FALSE;
        printer = PrinterOfChoice(record->hwndOwner, record->lpDocumentPath, *choice);
    } else if (script.active || script.headless) {
        // Nobody is there to choose: a test forgot to, or flgtool asked.
        script.failures.push_back("print dialog opened with no printer chosen");
        return FALSE;
    } else {
        printer = AskTheUser(record->hwndOwner, record->lpDocumentPath);
    }
    if (!printer) return FALSE;
    if (record->Flags & PD_RETURNDC) {
        record->hDC = printer;
    } else {
        DeleteDC(printer);
    }
    return TRUE;
}
