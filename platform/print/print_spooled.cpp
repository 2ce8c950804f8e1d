// A desktop printer: the pages are kept as pictures while the program draws them and sent
// to the printer as one job when the document is ended. Until then nothing has reached
// the printer, so an aborted job prints nothing at all (a print job once handed to Qt's
// printer cannot be called back).
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <vector>

#include "platform/print/print_surface.h"

namespace layer {

namespace {

class SpooledDevice final : public PrinterDevice {
public:
    explicit SpooledDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

    int Width() const override { return printer_->width(); }
    int Height() const override { return printer_->height(); }
    int Resolution() const override { return printer_->resolution(); }
    QPaintDevice* MetricsDevice() const override { return printer_.get(); }

    bool Begin(const QString& documentName) override {
        printer_->setDocName(documentName);
        pages_.clear();
        return NextPage();
    }
    QPainter* PagePainter() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool NextPage() override {
        if (painter_.isActive()) painter_.end();
        pages_.push_back(std::make_unique<QPicture>());
        return painter_.begin(pages_.back().get());
    }
    bool End() override {
        if (painter_.isActive()) painter_.end();
        QPainter out;
        if (!out.begin(printer_.get())) return false;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (i > 0 && !printer_->newPage()) break;
            // A picture plays itself scaled from the screen's resolution to the device's;
            // it was drawn in the printer's own pixels, so that scaling is undone.
            out.resetTransform();
            out.scale(qreal(pages_[i]->logicalDpiX()) / printer_->logicalDpiX(),
                      qreal(pages_[i]->logicalDpiY()) / printer_->logicalDpiY());
            out.drawPicture(0, 0, *pages_[i]);
        }
        pages_.clear();
        return out.end();
    }
    void Abandon() override {
        if (painter_.isActive()) painter_.end();
        pages_.clear();
    }

private:
    std::unique_ptr<QPrinter> printer_;
    std::vector<std::unique_ptr<QPicture>> pages_;
    QPainter painter_;
};

}  // namespace

HDC CreateSpooledDC(std::unique_ptr<QPrinter> printer) {
    return CreatePrinterDC(std::make_unique<SpooledDevice>(std::move(printer)));
}

}  // namespace layer
