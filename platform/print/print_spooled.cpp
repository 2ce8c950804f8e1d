// A desktop printer: the pages are drawn into a PDF document in memory, on the printer's
// paper and within its printable area, and the finished document is handed to the spooler
// as one job when the document is ended. Until then nothing has reached the printer, so an
// aborted job prints nothing at all; the hand-over itself knows whether the spooler took
// the job, and can still be stopped while it waits.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>

#include "platform/print/cups_spooler.h"
#include "platform/print/print_surface.h"

namespace layer {

namespace {

// The job options Qt's print dialog keeps for a CUPS printer (its page set, the PPD
// options of its Properties page ...), as name and value one after the other.
constexpr auto CUPS_OPTIONS = QPrintEngine::PrintEnginePropertyKey(0xfe00);

class SpooledDevice final : public PrinterDevice {
public:
    explicit SpooledDevice(const SpoolTarget& target) : target_(target) {
        writer_.setResolution(target_.dpi);
        writer_.setPageLayout(target_.layout);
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
            case Spooled::Done:
                return DocumentEnd::Done;
            case Spooled::Cancelled:
                return DocumentEnd::Aborted;
            case Spooled::Failed:
                break;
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

void AddOption(SpoolTarget& target, const char* name, const QString& value) {
    target.options.emplace_back(name, value.toStdString());
}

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
        case QPrinter::DuplexNone:
            AddOption(target, "sides", QStringLiteral("one-sided"));
            break;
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

HDC CreateSpooledDC(const SpoolTarget& target) {
    return CreatePrinterDC(std::make_unique<SpooledDevice>(target));
}

}  // namespace layer
