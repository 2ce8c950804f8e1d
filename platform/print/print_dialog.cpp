// PrintDlg: the Print Setup dialog on Qt's print dialog, which offers the desktop's
// printers (CUPS) where there are any and printing to a PDF file always. It returns a
// printer device context; nothing else is handed back, so the caller has no device-mode
// or device-names block to free.
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "platform/layer.h"
#include "platform/print/print_surface.h"

namespace {

// The resolution a PDF chosen in the dialog is drawn at, as flgtool's default.
constexpr int PDF_DPI = 300;

HDC PrinterOfChoice(const scripted::PrinterChoice& choice) {
    switch (choice.kind) {
        case scripted::PrinterChoice::Recording:
            return layer::CreateRecordingPrinterDC(choice);
        case scripted::PrinterChoice::Desktop: {
            const QPageLayout page = layer::PdfPage(choice.a4);
            return layer::CreateSpooledDC(
                {choice.printerName, page, choice.dpi, {{"media", page.pageSize().key().toStdString()}}});
        }
        case scripted::PrinterChoice::Pdf:
            break;
    }
    return layer::CreatePdfDC(QString::fromStdString(choice.pdfPath), choice.dpi, layer::PdfPage(choice.a4));
}

// Qt's dialog; nullptr when the user cancels it.
HDC AskTheUser(HWND owner) {
    // A fresh printer starts from the desktop's default, so no choice carries over.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), layer::WidgetOf(owner));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        // A file: the chosen paper with the PDF margins, at a resolution fit for text.
        return layer::CreatePdfDC(printer->outputFileName(), PDF_DPI,
                                  layer::WithPdfMargins(printer->pageLayout()));
    }
    return layer::CreateSpooledDC(layer::SpoolTargetOf(*printer));
}

}  // namespace

BOOL PrintDlg(PRINTDLG* record) {
    if (!record || record->lStructSize != sizeof(PRINTDLG)) return FALSE;
    record->hDC = nullptr;
    record->hDevMode = NULL_HGLOBAL;
    record->hDevNames = NULL_HGLOBAL;

    auto& script = layer::Script();
    HDC printer = nullptr;
    if (!script.printerChoices.empty()) {
        auto choice = script.printerChoices.front();
        script.printerChoices.pop_front();
        if (!choice) return FALSE;
        printer = PrinterOfChoice(*choice);
    } else if (script.active || script.headless) {
        // Nobody is there to choose: a test forgot to, or flgtool asked.
        script.failures.push_back("print dialog opened with no printer chosen");
        return FALSE;
    } else {
        printer = AskTheUser(record->hwndOwner);
    }
    if (!printer) return FALSE;
    if (record->Flags & PD_RETURNDC) {
        record->hDC = printer;
    } else {
        DeleteDC(printer);
    }
    return TRUE;
}
