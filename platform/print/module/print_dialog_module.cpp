// Qt's print dialog and the printer it sets up, a module of its own (see
// print_dialog_module.h). Nothing here uses the rest of the layer: the dialog is shown over
// the window the layer hands in, and the answer goes back as plain values.
#include "platform/print/print_dialog_module.h"

#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <memory>
#include <type_traits>

namespace layer {

namespace {

// The job options Qt's print dialog keeps for a CUPS printer (its page set, the PPD
// options of its Properties page ...), as name and value one after the other.
constexpr auto CUPS_OPTIONS = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void AddOption(SpoolTarget& target, const char* name, const QString& value) {
    target.options.emplace_back(name, value.toStdString());
}

// Qt's dialog, with the layer's word before the printer is set up.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* owner, const std::function<void()>& beforeSetUp)
        : QPrintDialog(printer, owner), beforeSetUp_(beforeSetUp) {}
    void accept() override {
        if (beforeSetUp_) beforeSetUp_();
        QPrintDialog::accept();
    }

private:
    const std::function<void()>& beforeSetUp_;
};

}  // namespace

SpoolTarget SpoolTargetOf(QPrinter& printer) {
    SpoolTarget target;
    // A printer's instance ("queue/instance") only chooses saved options; the job goes to
    // the queue.
    target.printer = printer.printerName().section(QLatin1Char('/'), 0, 0).toStdString();
    // The device context starts at the corner of the printer's printable area, whatever
    // margins Qt would add of its own.
    target.layout = printer.pageLayout();
    target.layout.setMargins(target.layout.minimumMargins());
    target.dpi = printer.resolution();

    const QPageLayout& layout = target.layout;
    AddOption(target, "media", layout.pageSize().key());
    if (printer.copyCount() > 1) {
        AddOption(target, "copies", QString::number(printer.copyCount()));
        if (printer.collateCopies()) AddOption(target, "collate", QStringLiteral("true"));
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
        case QPrinter::DuplexNone: AddOption(target, "sides", QStringLiteral("one-sided")); break;
        case QPrinter::DuplexAuto:
            AddOption(
                target, "sides",
                portrait ? QStringLiteral("two-sided-long-edge") : QStringLiteral("two-sided-short-edge"));
            break;
        case QPrinter::DuplexLongSide:
            AddOption(target, "sides", QStringLiteral("two-sided-long-edge"));
            break;
        case QPrinter::DuplexShortSide:
            AddOption(target, "sides", QStringLiteral("two-sided-short-edge"));
            break;
    }
    if (!portrait) AddOption(target, "landscape", QString());

    const QStringList chosen = printer.printEngine()->property(CUPS_OPTIONS).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        target.options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
    return target;
}

}  // namespace layer

extern "C" Q_DECL_EXPORT bool FootlogAskForPrinter(QWidget* owner, const QString& offeredFile,
                                                   const std::function<void()>& beforeSetUp,
                                                   layer::PrinterAnswer* answer) {
    // A fresh printer starts from the desktop's default, so no choice carries over.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!offeredFile.isEmpty()) {
        // The dialog offers the printer's output file for printing to a file. Naming a PDF
        // file turns the printer into a PDF writer; where the desktop has a printer, that
        // stays the one chosen at first, the file kept for the user's choice.
        const QPrinter::OutputFormat format = printer->outputFormat();
        printer->setOutputFileName(offeredFile);
        printer->setOutputFormat(format);
    }
    layer::PrintDialog dialog(printer.get(), owner, beforeSetUp);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    answer->toFile = printer->outputFormat() == QPrinter::PdfFormat;
    if (answer->toFile) {
        answer->fileName = printer->outputFileName();
        answer->fileLayout = printer->pageLayout();
    } else {
        answer->desktop = layer::SpoolTargetOf(*printer);
    }
    return true;
}
static_assert(std::is_same_v<decltype(&FootlogAskForPrinter), layer::AskForPrinterCall>);
