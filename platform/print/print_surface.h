// Internal to the layer: the printer device context. One surface plays the spooler for
// every kind of printer (the document, its pages, the abort procedure); a PrinterDevice
// says what a kind of printer does with them:
//
//   device            made for                          pages go
//   PDF file          a PDF choice, flgtool             straight into the file, kept only at ENDDOC
//   spooled printer   a desktop printer (CUPS)          into a PDF kept until ENDDOC, then handed to
//                                                       the spooler as one job
//   recording         the tests' recording printer      nowhere; every call is kept for the test
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_surface.h"
#include "platform/print/print_dialog_module.h"

class QPaintDevice;
class QPainter;

namespace layer {

// How a document's end went: handed over whole, failed (nothing of it printed), or
// stopped by the abort procedure (nothing of it printed either).
enum class DocumentEnd { Done, Failed, Aborted };

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    virtual int Width() const = 0;  // the printable area in device pixels
    virtual int Height() const = 0;
    virtual int Resolution() const = 0;
    virtual QPaintDevice* MetricsDevice() const { return nullptr; }
    virtual std::optional<TEXTMETRIC> FixedMetrics() const { return std::nullopt; }

    // The document's life. Begin opens the first page; NextPage ends the current page and
    // opens another; End completes the document and hands it over, asking `goOn` (the abort
    // procedure) while it waits, and drops it when the hand-over fails or is stopped;
    // Abandon drops it so that nothing of it is printed or left behind. Each is called at
    // most once per document, except NextPage.
    virtual bool Begin(const QString& documentName) = 0;
    virtual QPainter* PagePainter() = 0;
    virtual bool NextPage() = 0;
    virtual DocumentEnd End(const std::function<bool()>& goOn) = 0;
    virtual void Abandon() = 0;

    // Every call and escape made on the device context, for the recording printer.
    virtual void Keep(const scripted::DrawCall& /*call*/) {}
};

// A printer device context over the device; the DC owns it.
HDC CreatePrinterDC(std::unique_ptr<PrinterDevice> device);

// The character height of the font asked for with height 0 on a printer: the largest at
// which a line of the printed run list (117 characters of "COURIER NEW") fits between the
// side margins of a tenth of the page width each, so no printed text runs off the page.
int FittingFontPixels(QPaintDevice* device, int pageWidth);

// A printer's device context starts at the corner of its printable area, and HORZRES and
// VERTRES measure that area, so whatever lays out by them stays on the paper. A PDF file
// has no printer behind it; it is given a quarter inch on every side, the margin a desktop
// printer that prints its pages commonly needs.
constexpr double PDF_MARGIN_POINTS = 18;
QPageLayout WithPdfMargins(QPageLayout layout);
QPageLayout PdfPage(bool a4);  // Letter or A4, upright, with the PDF margins
// A desktop printer's page: its printable area, but never nearer the edge than the PDF
// margin. Some drivers (a queue that writes PDF files) claim the whole sheet as printable,
// and a label drawn at the very edge would be cut in half.
QPageLayout WithLeastMargins(QPageLayout layout);

// The three kinds of printer.
HDC CreatePdfDC(const QString& path, int dpi, const QPageLayout& layout);
HDC CreateSpooledDC(const SpoolTarget& target);
HDC CreateRecordingPrinterDC(const scripted::PrinterChoice& choice);

}  // namespace layer
