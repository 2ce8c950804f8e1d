// The tests' recording printer: a page of the size a test chose, the text metrics it
// chose, the spooler failure it chose, nothing drawn, and every call kept beyond the end of
// its device context so a test can read what a whole print job did.
#include "platform/layer.h"
#include "platform/print/print_surface.h"
#include "platform/print/printer.h"

namespace layer {

namespace {

std::vector<scripted::DrawCall>& Printed() {
    static std::vector<scripted::DrawCall> calls;
    static bool hooked = (OnReset([] { calls.clear(); }), true);
    (void)hooked;
    return calls;
}

class RecordingPrinterDevice final : public PrinterDevice {
public:
    explicit RecordingPrinterDevice(const scripted::PrinterChoice& choice) : choice_(choice) {}

    int Width() const override { return choice_.pageWidth; }
    int Height() const override { return choice_.pageHeight; }
    int Resolution() const override { return choice_.dpi; }
    std::optional<TEXTMETRIC> FixedMetrics() const override {
        TEXTMETRIC m{};
        m.tmHeight = choice_.textHeight;
        m.tmAscent = choice_.textHeight * 4 / 5;
        m.tmDescent = m.tmHeight - m.tmAscent;
        m.tmAveCharWidth = choice_.textAveWidth;
        m.tmMaxCharWidth = choice_.textAveWidth;
        return m;
    }

    bool Begin(const QString&) override { return choice_.failure != scripted::PrinterChoice::FailStart; }
    QPainter* PagePainter() override { return nullptr; }
    bool NextPage() override { return choice_.failure != scripted::PrinterChoice::FailNextPage; }
    DocumentEnd End(const std::function<bool()>&) override {
        return choice_.failure == scripted::PrinterChoice::FailEnd ? DocumentEnd::Failed : DocumentEnd::Done;
    }
    void Abandon() override {}
    void Keep(const scripted::DrawCall& call) override { Printed().push_back(call); }

private:
    scripted::PrinterChoice choice_;
};

}  // namespace

HDC CreateRecordingPrinterDC(const scripted::PrinterChoice& choice) {
    Printed().clear();
    return CreatePrinterDC(std::make_unique<RecordingPrinterDevice>(choice));
}

}  // namespace layer

namespace scripted {
const std::vector<DrawCall>& PrintedCalls() { return layer::Printed(); }
}  // namespace scripted
