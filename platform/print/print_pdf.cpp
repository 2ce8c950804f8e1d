// The PDF printer: pages drawn straight into a PDF file that replaces the named file only
// when the document is ended, so an aborted or failed job leaves nothing half-written.
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

#include "platform/gdi/render_target.h"
#include "platform/layer.h"
#include "platform/print/print_surface.h"
#include "platform/print/printer.h"

namespace layer {

namespace {

class PdfDevice final : public PrinterDevice {
public:
    PdfDevice(const QString& path, int dpi, const QPageLayout& layout) : file_(path), writer_(&file_) {
        writer_.setResolution(dpi);
        writer_.setPageLayout(layout);
        writer_.setCreator(QStringLiteral("Footlog"));
    }

    int Width() const override { return writer_.width(); }
    int Height() const override { return writer_.height(); }
    int Resolution() const override { return writer_.resolution(); }
    QPaintDevice* MetricsDevice() const override { return const_cast<QPdfWriter*>(&writer_); }

    bool Begin(const QString& documentName) override {
        writer_.setTitle(documentName);
        if (!file_.open(QIODevice::WriteOnly)) return false;
        if (painter_.begin(&writer_)) return true;
        file_.cancelWriting();
        return false;
    }
    QPainter* PagePainter() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool NextPage() override { return writer_.newPage(); }
    DocumentEnd End(const std::function<bool()>&) override {
        if (!painter_.end()) file_.cancelWriting();
        return file_.commit() ? DocumentEnd::Done : DocumentEnd::Failed;
    }
    void Abandon() override {
        if (painter_.isActive()) painter_.end();
        // Without a commit the new file is removed and the old one stays as it was.
        file_.cancelWriting();
    }

private:
    QSaveFile file_;  // declared before the writer, which writes into it
    QPdfWriter writer_;
    QPainter painter_;
};

}  // namespace

QPageLayout WithPdfMargins(QPageLayout layout) {
    layout.setUnits(QPageLayout::Point);
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(PDF_MARGIN_POINTS, PDF_MARGIN_POINTS, PDF_MARGIN_POINTS, PDF_MARGIN_POINTS));
    return layout;
}

QPageLayout WithLeastMargins(QPageLayout layout) {
    layout.setUnits(QPageLayout::Point);
    const QMarginsF given = layout.margins();
    const QMarginsF least(std::max(given.left(), PDF_MARGIN_POINTS), std::max(given.top(), PDF_MARGIN_POINTS),
                          std::max(given.right(), PDF_MARGIN_POINTS),
                          std::max(given.bottom(), PDF_MARGIN_POINTS));
    // A sheet too small for these margins keeps the ones it had.
    layout.setMargins(least);
    return layout;
}

QPageLayout PdfPage(bool a4) {
    return WithPdfMargins(QPageLayout(QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

HDC CreatePdfDC(const QString& path, int dpi, const QPageLayout& layout) {
    return CreatePrinterDC(std::make_unique<PdfDevice>(path, dpi, layout));
}

}  // namespace layer

HDC CreatePdfPrinterDC(LPCSTR path, int dpi, BOOL a4) {
    if (!path || dpi < 72 || dpi > 2400) return nullptr;
    if (!StartHeadlessDrawing()) return nullptr;
    return layer::CreatePdfDC(layer::FromFileName(path), dpi, layer::PdfPage(a4));
}
