// The recording surface logs what the program draws, in device coordinates after the
// viewport origin, with the colours, pen and brush of each call.
#include <gtest/gtest.h>

#include "platform/layer.h"
#include "platform/platform.h"

namespace {

// Owns a recording DC and deletes it when the test ends.
struct RecordingDC {
    HDC dc;
    explicit RecordingDC(scripted::RecordingOptions options = {})
        : dc(scripted::CreateRecordingDC(options)) {}
    ~RecordingDC() { DeleteDC(dc); }
};

}  // namespace

TEST(Recording, TextOutIsLoggedAfterTheViewportOrigin) {
    RecordingDC r;
    SetTextColor(r.dc, RGB(255, 255, 255));
    // SetViewportOrg returns the previous origin packed as MAKELPARAM; a new DC starts at 0,0.
    EXPECT_EQ(SetViewportOrg(r.dc, 255, 7), 0u);
    TextOut(r.dc, 10, 20, "Pace Graph", 10);
    EXPECT_EQ(SetViewportOrg(r.dc, 0, 0), static_cast<DWORD>(MAKELPARAM(255, 7)));
    TextOut(r.dc, 10, 20, "12345", 3);

    auto texts = scripted::RecordedOf(r.dc, "TextOut");
    ASSERT_EQ(texts.size(), 2u);
    // Logged after the origin: 10 + 255 and 20 + 7.
    EXPECT_EQ(texts[0].args, (std::vector<int>{265, 27}));
    EXPECT_EQ(texts[0].text, "Pace Graph");
    EXPECT_EQ(texts[0].textColor, RGB(255, 255, 255));
    EXPECT_EQ(texts[1].args, (std::vector<int>{10, 20}));
    EXPECT_EQ(texts[1].text, "123");  // only the length given is read
}

TEST(Recording, ShapesCarryThePenAndBrushSelected) {
    RecordingDC r;
    HPEN frame = CreatePen(PS_SOLID, 6, RGB(255, 255, 255));
    HPEN line = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(128, 128, 128));
    // The previous pen and brush are kept so they can be put back before the created objects are
    // deleted at the end.
    HGDIOBJ oldPen = SelectObject(r.dc, frame);
    HGDIOBJ oldBrush = SelectObject(r.dc, hatch);
    SetViewportOrg(r.dc, 3, 4);
    Rectangle(r.dc, 80, 6, 794, 540);
    // SelectObject hands back the pen it replaces, which is the frame.
    EXPECT_EQ(SelectObject(r.dc, line), frame);
    MoveTo(r.dc, 80, 100);
    LineTo(r.dc, 90, 110);
    Ellipse(r.dc, 85, 105, 100, 120);
    EXPECT_EQ(SelectObject(r.dc, oldPen), line);
    EXPECT_EQ(SelectObject(r.dc, oldBrush), hatch);

    const auto& calls = scripted::Recorded(r.dc);
    // Only the four drawing calls are logged; the selections and origin changes add no entries.
    ASSERT_EQ(calls.size(), 4u);
    struct Expected {
        const char* op;
        std::vector<int> args;
        COLORREF pen;
        int width;
    } expected[] = {
        {"Rectangle", {83, 10, 797, 544}, RGB(255, 255, 255), 6},
        {"MoveTo", {83, 104}, RGB(255, 0, 0), 5},
        {"LineTo", {93, 114}, RGB(255, 0, 0), 5},
        {"Ellipse", {88, 109, 103, 124}, RGB(255, 0, 0), 5},
    };
    // Each entry carries the pen selected at the time of its call, while the hatch brush stays
    // selected for all four.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].op);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].args, expected[i].args);
        EXPECT_EQ(calls[i].penColor, expected[i].pen);
        EXPECT_EQ(calls[i].penWidth, expected[i].width);
        EXPECT_EQ(calls[i].brushColor, RGB(128, 128, 128));
        EXPECT_EQ(calls[i].brushHatch, HS_DIAGCROSS);
    }
    DeleteObject(frame);
    DeleteObject(line);
    DeleteObject(hatch);
}

TEST(Recording, ReportsItsDeviceAndFixedMetrics) {
    scripted::RecordingOptions printer;
    printer.width = 2550;
    printer.height = 3300;
    printer.printer = true;
    printer.textHeight = 50;
    printer.textAveWidth = 25;
    RecordingDC r(printer);
    EXPECT_EQ(GetDeviceCaps(r.dc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(r.dc, VERTRES), 3300);
    // The device reports 24 bits per pixel in total, whether counted as bits or as planes.
    EXPECT_EQ(GetDeviceCaps(r.dc, BITSPIXEL) * GetDeviceCaps(r.dc, PLANES), 24);

    // The font asks for height 0, but the metrics come from the recording options, 50 and 25.
    HFONT font = CreateFont(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, CLIP_MASK,
                            PROOF_QUALITY, FF_MODERN, "COURIER NEW");
    HGDIOBJ old = SelectObject(r.dc, font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(r.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 50);
    EXPECT_EQ(tm.tmAveCharWidth, 25);
    SelectObject(r.dc, old);
    DeleteObject(font);
}

namespace {
// Counts calls to Refuse, so the test can see the spooler called the procedure exactly once.
int abortCalls = 0;
BOOL Refuse(HDC, int) {
    ++abortCalls;
    return FALSE;
}
}  // namespace

TEST(Recording, PrinterEscapesPlayTheSpooler) {
    scripted::RecordingOptions printer;
    printer.printer = true;
    RecordingDC r(printer);
    char path[255] = "/home/runner/runs.FLG";
    EXPECT_GT(Escape(r.dc, STARTDOC, 255, path, nullptr), 0);
    EXPECT_GT(Escape(r.dc, NEWFRAME, 0, nullptr, nullptr), 0);
    abortCalls = 0;
    // The abort procedure is passed as the escape's input data.
    Escape(r.dc, SETABORTPROC, 0, reinterpret_cast<const void*>(&Refuse), nullptr);
    // Setting the procedure does not call it; the next page does, and the FALSE answer makes the
    // page fail with a negative result.
    EXPECT_LT(Escape(r.dc, NEWFRAME, 0, nullptr, nullptr), 0)
        << "an abort procedure answering FALSE fails the page";
    EXPECT_EQ(abortCalls, 1);

    auto escapes = scripted::RecordedOf(r.dc, "Escape");
    // All four escapes are logged, the refused page and the abort-procedure call included.
    ASSERT_EQ(escapes.size(), 4u);
    // Each entry logs the escape code and the input count, and keeps the input buffer as its text.
    EXPECT_EQ(escapes[0].args, (std::vector<int>{STARTDOC, 255}));
    EXPECT_EQ(escapes[0].text, "/home/runner/runs.FLG");

    RecordingDC screen;
    EXPECT_EQ(Escape(screen.dc, STARTDOC, 4, "name", nullptr), 0) << "a screen has no documents";
}
