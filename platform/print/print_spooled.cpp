// A desktop printer: the pages are drawn into a PDF document in memory, on the printer's
// paper and within its printable area, and the finished document is handed to the spooler
// as one job when the document is ended. Until then nothing has reached the printer, so an
// aborted job prints nothing at all; the hand-over itself knows whether the spooler took
// the job, and can still be stopped while it waits.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "platform/print/cups_spooler.h"
#include "platform/print/print_surface.h"

namespace layer {

namespace {

class SpooledDevice final : public PrinterDevice {
public:
    explicit SpooledDevice(const SpoolTarget& target) : target_(target) {
        writer_.setResolution(target_.dpi);
        writer_.setPageLayout(WithLeastMargins(target_.layout));
        writer_.setCreator(QStringLiteral("Footlog"));
    }

    int Width() const override { return writer_.width(); }
    int Height() const override { return writer_.height(); }
    int Resolution() const override { return writer_.resolution(); }
    QPaintDevice* MetricsDevice() const override { return const_cast<QPdfWriter*>(&writer_); }

    bool Begin(const QString& documentName) override {
        title_ = documentName;
        writer_.setTitle(documentName);
        document_.buffer().clear();
        if (!document_.open(QIODevice::WriteOnly)) return false;
        return painter_.begin(&writer_);
    }
    QPainter* PagePainter() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool NextPage() override { return writer_.newPage(); }
    DocumentEnd End(const std::function<bool()>& goOn) override {
        const bool written = painter_.end();
        document_.close();
        if (!written) return Abandon(), DocumentEnd::Failed;
        const QByteArray& pdf = document_.buffer();
        const SpoolRequest request{target_.printer, title_.toStdString(), target_.options};
        const Spooled spooled = SubmitToSpooler(request, std::string_view(pdf.constData(), pdf.size()), goOn);
        document_.buffer().clear();
        switch (spooled) {
            case Spooled::Done: return DocumentEnd::Done;
            case Spooled::Cancelled: return DocumentEnd::Aborted;
            case Spooled::Failed: break;
        }
        return DocumentEnd::Failed;
    }
    void Abandon() override {
        if (painter_.isActive()) painter_.end();
        document_.close();
        document_.buffer().clear();
    }

private:
    SpoolTarget target_;
    QString title_;
    QBuffer document_;  // declared before the writer, which writes into it
    QPdfWriter writer_{&document_};
    QPainter painter_;
};

}  // namespace

HDC CreateSpooledDC(const SpoolTarget& target) {
    return CreatePrinterDC(std::make_unique<SpooledDevice>(target));
}

}  // namespace layer
