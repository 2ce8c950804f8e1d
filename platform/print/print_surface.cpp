// The printer device context: the classic spooler's side of printing (STARTDOC, NEWFRAME,
// ENDDOC, ABORTDOC and the abort procedure) over any PrinterDevice.
#include "platform/print/print_surface.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cstring>

#include "platform/layer.h"

namespace layer {

namespace {

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;

// How many drawing calls go by between two calls of the abort procedure, so that a long
// page keeps the progress dialog answering as the page breaks do.
constexpr int CALLS_BETWEEN_CHECKS = 200;

class PrinterSurface final : public Surface {
public:
    explicit PrinterSurface(std::unique_ptr<PrinterDevice> device) : device_(std::move(device)) {}
    // A document that was never ended is dropped, never printed half.
    ~PrinterSurface() override {
        if (state_ == State::Open) device_->Abandon();
    }

    int Width() const override { return device_->Width(); }
    int Height() const override { return device_->Height(); }
    int BitsPixel() const override { return 24; }
    int Planes() const override { return 1; }
    int LogPixels() const override { return device_->Resolution(); }
    bool IsPrinter() const override { return true; }
    std::optional<TEXTMETRIC> FixedMetrics() const override { return device_->FixedMetrics(); }
    QPaintDevice* MetricsDevice() const override { return device_->MetricsDevice(); }
    // Asked for at every text call, so worked out once.
    int DefaultFontPixels() const override {
        if (defaultFontPixels_ == 0) {
            QPaintDevice* device = device_->MetricsDevice();
            defaultFontPixels_ = device ? FittingFontPixels(device, Width()) : Surface::DefaultFontPixels();
        }
        return defaultFontPixels_;
    }

    // Drawing goes onto the open page; after NEWFRAME the next drawing opens the next page,
    // so the last NEWFRAME of a job leaves no empty page behind.
    QPainter* Painter() override {
        if (state_ != State::Open) return nullptr;
        if (pageEnded_) {
            if (!device_->NextPage()) {
                Drop();
                return nullptr;
            }
            pageEnded_ = false;
        }
        return device_->PagePainter();
    }

    void Record(const scripted::DrawCall& call) override {
        device_->Keep(call);
        if (state_ == State::Open && ++callsSinceCheck_ >= CALLS_BETWEEN_CHECKS) {
            callsSinceCheck_ = 0;
            if (!GoOn()) Drop();
        }
    }

    int Escape(HDC dc, int escape, int count, const void* input, void*) override {
        dc_ = dc;
        scripted::DrawCall call;
        call.op = "Escape";
        call.args = {escape, count};
        if (escape == STARTDOC && input && count > 0)
            call.text.assign(static_cast<const char*>(input),
                             strnlen(static_cast<const char*>(input), count));
        int result = Handle(escape, input, call.text);
        call.args.push_back(result);
        device_->Keep(call);
        return result;
    }

private:
    enum class State { Idle, Open, Dropped };

    int Handle(int escape, const void* input, const std::string& name) {
        switch (escape) {
            case SETABORTPROC: abortProc_ = reinterpret_cast<ABORTPROCFN>(const_cast<void*>(input)); return 1;
            case STARTDOC:
                if (state_ == State::Open) return SP_ERROR;
                if (!device_->Begin(FromAnsi(name.c_str(), static_cast<int>(name.size())))) return SP_ERROR;
                state_ = State::Open;
                pageEnded_ = false;
                callsSinceCheck_ = 0;
                return 1;
            case NEWFRAME:
                if (state_ != State::Open) return SP_ERROR;
                if (!GoOn()) return Drop(), SP_APPABORT;
                // A page ended twice in a row is an empty page of its own.
                if (pageEnded_ && !device_->NextPage()) return Drop(), SP_ERROR;
                pageEnded_ = true;
                return 1;
            case ENDDOC: {
                if (state_ != State::Open) return SP_ERROR;
                if (!GoOn()) return Drop(), SP_APPABORT;
                // The device drops the document itself when its hand-over does not go through.
                const DocumentEnd end = device_->End([this] { return GoOn(); });
                state_ = end == DocumentEnd::Done ? State::Idle : State::Dropped;
                if (end == DocumentEnd::Aborted) return SP_APPABORT;
                return end == DocumentEnd::Done ? 1 : SP_ERROR;
            }
            case ABORTDOC:
                if (state_ != State::Open) return SP_ERROR;
                Drop();
                return 1;
            default: return 0;
        }
    }

    // Asks the abort procedure whether the job goes on; it keeps the application answering.
    bool GoOn() {
        callsSinceCheck_ = 0;
        return !abortProc_ || abortProc_(dc_, 0) != 0;
    }

    void Drop() {
        if (state_ == State::Open) device_->Abandon();
        state_ = State::Dropped;
    }

    std::unique_ptr<PrinterDevice> device_;
    State state_ = State::Idle;
    bool pageEnded_ = false;
    ABORTPROCFN abortProc_ = nullptr;
    HDC dc_ = nullptr;
    int callsSinceCheck_ = 0;
    mutable int defaultFontPixels_ = 0;
};

}  // namespace

HDC CreatePrinterDC(std::unique_ptr<PrinterDevice> device) {
    if (!device) return nullptr;
    return CreateSurfaceDC(std::make_unique<PrinterSurface>(std::move(device)));
}

int FittingFontPixels(QPaintDevice* device, int pageWidth) {
    // The longest printed line: run number, date, pace, distance, time, kind and 70
    // characters of notes, two blanks apart.
    constexpr int LONGEST_LINE = 117;
    int room = pageWidth - 2 * (pageWidth / 10);
    if (room <= 0) return 1;
    // The request resolves as the device context resolves it, whole-pixel advances included;
    // the line must fit both as laid out in whole pixels and as the face's true widths.
    QFont font(QStringLiteral("COURIER NEW"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setWeight(QFont::Normal);
    const QString line(LONGEST_LINE, QLatin1Char('0'));
    auto fits = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font, device).horizontalAdvance(line) <= room &&
               QFontMetricsF(font, device).horizontalAdvance(line) <= room;
    };
    // A fixed-pitch face is about 0.6 of its height wide; start near there and step.
    int pixels = std::max(1, room * 10 / (LONGEST_LINE * 6));
    while (pixels > 1 && !fits(pixels)) --pixels;
    while (pixels < room && fits(pixels + 1)) ++pixels;
    return pixels;
}

}  // namespace layer
