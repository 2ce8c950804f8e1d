// GDI objects and device contexts: the live count sees every leak, selected objects are
// kept, and bad handles are refused without harm.
#include <gtest/gtest.h>

#include <functional>

#include "platform/layer.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"

namespace {

// A negative height asks for a character height of 20 rather than a cell height.
HFONT CourierNew(int height) {
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, CLIP_MASK,
                      PROOF_QUALITY, FF_MODERN, "COURIER NEW");
}

HPALETTE OneColourPalette() {
    // Palette version 0x300 with a single entry of red 10, green 20, blue 30 and no flags.
    LOGPALETTE p{0x300, 1, {{10, 20, 30, 0}}};
    return CreatePalette(&p);
}

HBITMAP SmallBitmap() {
    // A 4 by 4, 24-bit, uncompressed header; the bitmap is made with no initial bits.
    BITMAPINFOHEADER h{sizeof h, 4, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    return CreateDIBitmap(nullptr, &h, 0, nullptr, nullptr, DIB_RGB_COLORS);
}

}  // namespace

TEST(GdiObjects, EveryKindIsCountedUntilDeleted) {
    struct Case {
        const char* kind;
        std::function<HGDIOBJ()> make;
    } cases[] = {
        {"pen", [] { return CreatePen(PS_SOLID, 3, RGB(255, 0, 0)); }},
        {"solid brush", [] { return CreateSolidBrush(RGB(64, 0, 0)); }},
        {"hatch brush", [] { return CreateHatchBrush(HS_DIAGCROSS, RGB(128, 128, 128)); }},
        {"font", [] { return CourierNew(-20); }},
        {"palette", OneColourPalette},
        {"bitmap", SmallBitmap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Counts are taken relative to the start, so objects left alive by other tests do not
        // matter.
        int start = scripted::LiveGdiObjects();
        HGDIOBJ object = c.make();
        ASSERT_NE(object, nullptr);
        // Creating any kind raises the live count by exactly one.
        EXPECT_EQ(scripted::LiveGdiObjects(), start + 1);
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(scripted::LiveGdiObjects(), start);
        // A second delete of the same handle fails.
        EXPECT_FALSE(DeleteObject(object)) << "a deleted handle stays invalid";
    }
}

TEST(GdiObjects, DeviceContextsAreCountedToo) {
    int start = scripted::LiveGdiObjects();
    HDC memory = CreateCompatibleDC(nullptr);
    // A DC made compatible with another memory DC is a live object of its own.
    HDC like = CreateCompatibleDC(memory);
    EXPECT_EQ(scripted::LiveGdiObjects(), start + 2);
    EXPECT_TRUE(DeleteDC(like));
    EXPECT_TRUE(DeleteDC(memory));
    // Deleting a DC twice fails, and the count is checked after to show the failed delete changed
    // nothing.
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_EQ(scripted::LiveGdiObjects(), start);
}

TEST(GdiObjects, SelectedObjectsAreNotDeletedUnderTheDC) {
    int start = scripted::LiveGdiObjects();
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HBITMAP bitmap = SmallBitmap();
    // A fresh DC hands back its default pen and bitmap, which must be restored before the DC is
    // deleted.
    HGDIOBJ stockPen = SelectObject(dc, pen);
    HGDIOBJ stockBitmap = SelectObject(dc, bitmap);
    ASSERT_NE(stockPen, nullptr);
    ASSERT_NE(stockBitmap, nullptr);
    // While they are selected into the DC, neither the pen nor the bitmap may be deleted.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bitmap));
    // Selecting the defaults back returns the objects that were selected, after which deleting
    // them succeeds.
    EXPECT_EQ(SelectObject(dc, stockPen), pen);
    EXPECT_EQ(SelectObject(dc, stockBitmap), bitmap);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
    // Deleting a stock object reports success but the object remains.
    EXPECT_TRUE(DeleteObject(stockPen)) << "stock objects may be deleted harmlessly";
    EXPECT_EQ(SelectObject(dc, stockPen), stockPen) << "and stay usable";
    DeleteDC(dc);
    // Back at the start: the DC, pen and bitmap are gone, and deleting the stock pen took nothing
    // from the count.
    EXPECT_EQ(scripted::LiveGdiObjects(), start);
}

TEST(GdiObjects, ABitmapGoesIntoOneMemoryDCAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // A recording DC stands for a device that is not a memory DC.
    HDC screen = scripted::CreateRecordingDC({});
    HBITMAP bitmap = SmallBitmap();
    HGDIOBJ old = SelectObject(first, bitmap);
    EXPECT_NE(old, nullptr);
    // While the bitmap is held by the first DC, a second memory DC is refused it.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(screen, bitmap), nullptr) << "only memory DCs hold bitmaps";
    DeleteDC(first);  // deleting the DC lets the bitmap go
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    // The default bitmap goes back in first, since a selected bitmap cannot be deleted.
    SelectObject(second, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(second);
    DeleteDC(screen);
}

TEST(GdiObjects, PalettesSelectAndRealizeOnATrueColourDisplay) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPALETTE palette = OneColourPalette();
    // SelectObject refuses palettes outright.
    EXPECT_EQ(SelectObject(dc, palette), nullptr) << "palettes go through SelectPalette";
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    ASSERT_NE(old, nullptr);
    // On this display no palette entries are mapped, so realizing returns 0.
    EXPECT_EQ(RealizePalette(dc), 0u);
    // A palette selected into a DC cannot be deleted.
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_EQ(SelectPalette(dc, old, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
    DeleteDC(dc);
    // A palette with zero entries is refused, as is a null description.
    LOGPALETTE empty{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(&empty), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

TEST(GdiObjects, BadHandlesAreRefused) {
    // Handle values the layer never created.
    HDC badDC = reinterpret_cast<HDC>(0x1234);
    HGDIOBJ badObject = reinterpret_cast<HGDIOBJ>(0x5678);
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRIC tm;
    RECT rect{0, 0, 10, 10};
    BITMAP info;
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // The pen is deleted at once, so the failed select leaves nothing behind.
    EXPECT_EQ(SelectObject(badDC, pen), nullptr);
    DeleteObject(pen);
    EXPECT_EQ(SelectObject(dc, badObject), nullptr);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_FALSE(DeleteObject(badObject));
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteDC(badDC));
    EXPECT_EQ(GetObject(badObject, sizeof info, &info), 0);
    EXPECT_EQ(GetDeviceCaps(badDC, HORZRES), 0);
    EXPECT_FALSE(GetTextMetrics(badDC, &tm));
    EXPECT_FALSE(TextOut(badDC, 0, 0, "x", 1));
    // TextOut refuses a null string with a count and a negative count; DrawText takes -1 as a
    // terminated string, so there only the bad DC and the null rectangle are refused.
    EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 5));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", -1));
    EXPECT_EQ(DrawText(badDC, "x", -1, &rect, DT_SINGLELINE), 0);
    EXPECT_EQ(DrawText(dc, "x", -1, nullptr, DT_SINGLELINE), 0);
    EXPECT_FALSE(LineTo(badDC, 1, 1));
    EXPECT_FALSE(Rectangle(badDC, 0, 0, 1, 1));
    EXPECT_FALSE(Ellipse(badDC, 0, 0, 1, 1));
    EXPECT_FALSE(BitBlt(badDC, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(SelectPalette(badDC, nullptr, FALSE), nullptr);
    // Escape reports failure with a negative result.
    EXPECT_LT(Escape(badDC, NEWFRAME, 0, nullptr, nullptr), 0);
    // Style 99 is outside the hatch styles.
    EXPECT_EQ(CreateHatchBrush(99, 0), nullptr);
    DeleteDC(dc);
}

TEST(GdiObjects, GetObjectDescribesABitmap) {
    HBITMAP bitmap = SmallBitmap();
    BITMAP info{};
    // GetObject fills the BITMAP and returns the number of bytes written.
    EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 4);
    EXPECT_EQ(info.bmPlanes, 1);
    // With no buffer it returns the size a BITMAP needs.
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<int>(sizeof info));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // A pen asked for into a BITMAP yields 0.
    EXPECT_EQ(GetObject(pen, sizeof info, &info), 0);
    DeleteObject(pen);
    DeleteObject(bitmap);
}

TEST(GdiObjects, ScreenDepthFollowsTheScriptedDisplay) {
    struct Case {
        int bits, planes;
    } cases[] = {{1, 1}, {1, 4}, {4, 1}, {8, 1}, {16, 1}, {24, 1}, {32, 1}};
    for (auto c : cases) {
        scripted::SetDisplayDepth(c.bits, c.planes);
        // A memory DC and the screen information DC both report the scripted depth.
        for (HDC dc : {CreateCompatibleDC(nullptr), layer::CreateScreenInfoDC()}) {
            EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
            EXPECT_EQ(GetDeviceCaps(dc, PLANES), c.planes);
            // RC_PALETTE is set only when bits times planes is 8: {8,1} has it, while {1,4} gives
            // 4 and {4,1} gives 4, so neither does.
            EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, c.bits * c.planes == 8 ? RC_PALETTE : 0);
            DeleteDC(dc);
        }
    }
}
