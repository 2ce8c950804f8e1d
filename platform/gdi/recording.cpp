// The recording surface of the tests: a device that draws nothing and keeps every drawing
// call with its device coordinates and the colours, pen and brush it was made with. As a
// printer it also plays the spooler: it keeps the abort procedure and calls it at every
// page end, as a spooler does while it works, and a FALSE from it fails that page.
//
// What each record's args hold (device pixels, the viewport origin added):
//   TextOut    x, y                       text: the bytes given, colour: textColor
//   DrawText   left, top, right, bottom, format     text: as given, prefixes included
//   MoveTo     x, y          LineTo   x, y (the end; the start is the last position)
//   Rectangle  left, top, right, bottom   Ellipse   left, top, right, bottom
//   BitBlt     x, y, width, height, source x, source y (in the source's device pixels)
//   Escape     code, count                text: the document name of STARTDOC
// Every record carries the text colour, pen colour and width, brush colour and hatch in
// force when the call was made.
#include <cstring>

#include "platform/gdi/gdi_state.h"

namespace {

constexpr int SP_APPABORT = -2;

class RecordingSurface final : public layer::Surface {
public:
    explicit RecordingSurface(const scripted::RecordingOptions& options) : options_(options) {}
    int Width() const override { return options_.width; }
    int Height() const override { return options_.height; }
    int BitsPixel() const override { return options_.bitsPixel; }
    int Planes() const override { return options_.planes; }
    int LogPixels() const override { return options_.printer ? 300 : 96; }
    bool IsPrinter() const override { return options_.printer; }
    QPainter* Painter() override { return nullptr; }
    void Record(const scripted::DrawCall& call) override { calls_.push_back(call); }
    int DefaultFontPixels() const override {
        if (options_.textHeight > 0) return options_.textHeight;
        return Surface::DefaultFontPixels();
    }
    std::optional<TEXTMETRIC> FixedMetrics() const override {
        if (options_.textHeight <= 0) return std::nullopt;
        TEXTMETRIC m{};
        m.tmHeight = options_.textHeight;
        m.tmAscent = options_.textHeight * 4 / 5;
        m.tmDescent = m.tmHeight - m.tmAscent;
        m.tmAveCharWidth = options_.textAveWidth;
        m.tmMaxCharWidth = options_.textAveWidth;
        return m;
    }
    int Escape(HDC dc, int escape, int count, const void* input, void*) override {
        auto call = scripted::DrawCall{};
        call.op = "Escape";
        call.args = {escape, count};
        if (escape == STARTDOC && input && count > 0)
            call.text.assign(static_cast<const char*>(input),
                             strnlen(static_cast<const char*>(input), count));
        calls_.push_back(call);
        if (!options_.printer) return 0;
        switch (escape) {
            case SETABORTPROC: abortProc_ = reinterpret_cast<ABORTPROCFN>(const_cast<void*>(input)); return 1;
            case STARTDOC: return 1;
            case NEWFRAME: return abortProc_ && !abortProc_(dc, 0) ? SP_APPABORT : 1;
            case ENDDOC:
            case ABORTDOC: return 1;
            default: return 0;
        }
    }
    const std::vector<scripted::DrawCall>& Calls() const { return calls_; }

private:
    scripted::RecordingOptions options_;
    std::vector<scripted::DrawCall> calls_;
    ABORTPROCFN abortProc_ = nullptr;
};

const RecordingSurface* RecordingOf(HDC dc) {
    return dynamic_cast<const RecordingSurface*>(layer::SurfaceOf(dc));
}

}  // namespace

namespace scripted {

HDC CreateRecordingDC(const RecordingOptions& options) {
    return layer::CreateSurfaceDC(std::make_unique<RecordingSurface>(options));
}

const std::vector<DrawCall>& Recorded(HDC dc) {
    static const std::vector<DrawCall> none;
    const RecordingSurface* surface = RecordingOf(dc);
    return surface ? surface->Calls() : none;
}

std::vector<DrawCall> RecordedOf(HDC dc, const std::string& op) {
    std::vector<DrawCall> out;
    for (const auto& call : Recorded(dc))
        if (call.op == op) out.push_back(call);
    return out;
}

}  // namespace scripted
