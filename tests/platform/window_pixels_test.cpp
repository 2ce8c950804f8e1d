// What a window's procedure paints reaches the window with exactly the pixels the same
// drawing gives on a bitmap: on a window the layer writes some shapes' pixels straight into
// the window's picture, within what the paint may change, instead of through the painter,
// and draws a text it has not drawn before without laying it out.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <vector>

#include "gdi_canvas.h"
#include "platform/kernel/resource.h"
#include "platform/layer.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"

namespace {

constexpr const char* CLASS = "Footlog Pixel Test";
// A menu bar, so the client area lies below the top of the window's picture.
const MenuItemTemplate kItems[] = {{MF_POPUP | MF_END, 0, "&File"}, {MF_END, 101, "&Open..."}};
const MenuTemplate kMenu = {"PIXELMENU", kItems};
COLORREF ink = RGB(200, 30, 40);

// Hatched boxes, transparent and opaque, partly outside the window, over a plain ground,
// and a line of the graph's text.
void DrawHatches(HDC dc, int width, int height) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH ground = CreateSolidBrush(RGB(230, 230, 210));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, ink);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, ground);
    Rectangle(dc, 0, 0, width, height);
    SelectObject(dc, hatch);
    SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, 13, 7, 301, 203);
    SetBkMode(dc, OPAQUE);
    Rectangle(dc, 250, 150, 420, 300);
    Rectangle(dc, width - 50, height - 40, width + 70, height + 30);
    HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, CLIP_MASK,
                            PROOF_QUALITY, FF_MODERN, "COURIER NEW");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 40, 220, "Pixel Graph 12/31/1999 7:05.00", 30);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(ground);
    DeleteObject(hatch);
}

LRESULT PIXELWINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    DrawHatches(dc, client.right, client.bottom);
    EndPaint(window, &ps);
    return 0;
}

class WindowPixels : public testing::Test {
protected:
    void SetUp() override {
        ink = RGB(200, 30, 40);
        scripted::AddTestMenu(kMenu);
        WNDCLASS wc{};
        wc.lpfnWndProc = PIXELWINDOWPROC;
        wc.lpszMenuName = "PixelMenu";
        wc.lpszClassName = CLASS;
        RegisterClass(&wc);
        window = CreateWindow(CLASS, "Pixels", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        GetClientRect(window, &client);
    }

    // The client area as the window shows it: what was painted into the window's picture.
    QImage Shown() const {
        auto* frame = static_cast<QMainWindow*>(layer::WidgetOf(window));
        const QPoint at = frame->centralWidget()->mapTo(frame, QPoint(0, 0));
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(frame->winId(), at.x(), at.y(),
                                                                    client.right, client.bottom);
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The same drawing on a bitmap in the given ink.
    QImage OnBitmap(COLORREF hatchInk) const {
        ink = hatchInk;
        Canvas canvas(client.right, client.bottom, RGB(0, 0, 0));
        DrawHatches(canvas.dc, client.right, client.bottom);
        return canvas.Image().convertToFormat(QImage::Format_RGB32);
    }

    HWND window = nullptr;
    RECT client{};
};

TEST_F(WindowPixels, TheFirstPaintHasTheBitmapsPixels) {
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(client.right, client.bottom));
    auto* frame = static_cast<QMainWindow*>(layer::WidgetOf(window));
    ASSERT_GT(frame->centralWidget()->y(), 0) << "the client area lies below the menu bar";
    EXPECT_TRUE(shown == OnBitmap(RGB(200, 30, 40)));
}

// A repaint of a part changes that part only, whether it is one box or several.
TEST_F(WindowPixels, ARepaintOfAPartChangesThatPartOnly) {
    const std::vector<std::vector<RECT>> cases = {
        {{20, 30, 180, 170}},
        {{20, 30, 180, 170}, {260, 160, 330, 290}},
    };
    COLORREF next = RGB(20, 160, 60);
    for (const auto& parts : cases) {
        SCOPED_TRACE(parts.size());
        const QImage before = Shown();
        for (const RECT& r : parts) InvalidateRect(window, &r, FALSE);
        ink = next;
        UpdateWindow(window);
        QImage expected = before;
        const QImage after = OnBitmap(next);
        for (const RECT& r : parts)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) expected.setPixel(x, y, after.pixel(x, y));
        EXPECT_TRUE(Shown() == expected);
        next = RGB(90, 40, 200);
    }
}

}  // namespace
