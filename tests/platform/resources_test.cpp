// Bitmap resources read piecewise, the seams that make each step fail, and the program's
// own pictures with the sizes and depths the program relies on.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstring>

#include "platform/kernel/resource.h"
#include "platform/layer.h"
#include "platform/platform.h"

namespace {

HINSTANCE App() { return layer::AppInstance(); }

// Returns the bitmap's leading header, or an all-zero one when the name is not found or its bytes
// are shorter than the header. The zero header makes every field check in the size test fail
// rather than read past the bytes.
BITMAPINFOHEADER HeaderOf(const char* name) {
    BITMAPINFOHEADER h{};
    HRSRC found = FindResource(App(), name, RT_BITMAP);
    HGLOBAL loaded = LoadResource(App(), found);
    const void* bytes = LockResource(loaded);
    if (bytes && SizeofResource(App(), found) >= sizeof h) std::memcpy(&h, bytes, sizeof h);
    UnlockResource(loaded);
    FreeResource(loaded);
    return h;
}

}  // namespace

// Names are matched without regard to case, so all three spellings reach the same 5160 bytes. The
// test expects the second FreeResource to return TRUE, so each pass loads the resource afresh
// instead of reusing the one before.
TEST(Resources, FindLoadLockInAnyCase) {
    for (const char* name : {"BACKGROUND256", "Background256", "background256"}) {
        SCOPED_TRACE(name);
        HRSRC found = FindResource(App(), name, RT_BITMAP);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(SizeofResource(App(), found), 5160u);
        HGLOBAL loaded = LoadResource(App(), found);
        ASSERT_NE(loaded, NULL_HGLOBAL);
        const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
        ASSERT_NE(bytes, nullptr);
        // The first byte is the low byte of the header's biSize field, which holds 40.
        EXPECT_EQ(bytes[0], 40) << "starts with the 40-byte header";
        EXPECT_FALSE(UnlockResource(loaded));
        EXPECT_FALSE(FreeResource(loaded)) << "freed";
        EXPECT_TRUE(FreeResource(loaded)) << "not twice";
    }
}

// Each lookup step answers null or zero for a name, type or handle it does not know, instead of
// falling back to something else.
TEST(Resources, WhatIsNotThereIsNotFound) {
    EXPECT_EQ(FindResource(App(), "NOSUCHBITMAP", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(App(), "BACKGROUND256", MAKEINTRESOURCE(3)), nullptr) << "not an icon";
    EXPECT_EQ(FindResource(App(), MAKEINTRESOURCE(1), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(App(), nullptr, RT_BITMAP), nullptr);
    EXPECT_EQ(LoadResource(App(), nullptr), NULL_HGLOBAL);
    EXPECT_EQ(LoadResource(App(), reinterpret_cast<HRSRC>(0x52530099)), NULL_HGLOBAL);
    EXPECT_EQ(LockResource(HGLOBAL{12345}), nullptr);
    EXPECT_EQ(SizeofResource(App(), nullptr), 0u);
}

// FailResource names the first step to fail: 1 makes FindResource fail, 2 LoadResource, 3
// LockResource. Each later step then gets a null input and fails too, which the expected flags
// show. The failure is registered in lower case and looked up in mixed case, so it matches as
// names do. Reset before each case keeps earlier stages from adding up.
TEST(Resources, EachStepCanBeMadeToFail) {
    struct Case {
        int stage;
        bool found, loaded, locked;
    } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stage);
        scripted::Reset();
        scripted::FailResource("background256", c.stage);
        HRSRC found = FindResource(App(), "Background256", RT_BITMAP);
        HGLOBAL loaded = LoadResource(App(), found);
        const void* bytes = LockResource(loaded);
        EXPECT_EQ(found != nullptr, c.found);
        EXPECT_EQ(loaded != NULL_HGLOBAL, c.loaded);
        EXPECT_EQ(bytes != nullptr, c.locked);
        EXPECT_EQ(LoadBitmap(App(), "BACKGROUND256"), nullptr) << "LoadBitmap fails where its steps would";
        FreeResource(loaded);
        EXPECT_NE(FindResource(App(), "BACKGROUND16", RT_BITMAP), nullptr) << "other names are untouched";
    }
    scripted::Reset();
    EXPECT_NE(FindResource(App(), "BACKGROUND256", RT_BITMAP), nullptr) << "Reset forgets the failure";
}

// An override makes FindResource and SizeofResource report the new bytes: three bytes give a size
// of 3.
TEST(Resources, AnOverrideReplacesTheBytesAndALoadedCopyStays) {
    scripted::OverrideBitmap("Background256", {1, 2, 3});
    HRSRC found = FindResource(App(), "BACKGROUND256", RT_BITMAP);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(App(), found), 3u);
    HGLOBAL loaded = LoadResource(App(), found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    // The lock came before this second override, and the locked bytes still read 1, 2, 3.
    scripted::OverrideBitmap("BACKGROUND256", {9, 9, 9, 9});
    EXPECT_EQ(bytes[2], 3) << "what was loaded does not change under the reader";
    UnlockResource(loaded);
    FreeResource(loaded);
    scripted::OverrideBitmap("NEWPICTURE", {7});
    EXPECT_NE(FindResource(App(), "newpicture", RT_BITMAP), nullptr) << "an override may add a name";
}

// Each size is worked out as header plus palette plus rows, with each row padded to four bytes.
// BACKGROUND16: 96 × 4 = 384 bits, so 12 bytes × 97 rows = 1164, and 40 + 64 + 1164 = 1268.
// BACKGROUND2: (17 + 31) / 32 = 1 word, so 4 bytes × 17 = 68, and 40 + 8 + 68 = 116. ZENDARO: (816
// + 31) / 32 = 26 words, so 104 bytes × 75 = 7800, and 40 + 64 + 7800 = 7904.
TEST(Resources, ThePicturesHaveTheirSizesAndDepths) {
    struct Case {
        const char* name;
        int width, height, bits;
        DWORD colours;
        DWORD total;  // 0: whatever the rows make
    } cases[] = {
        {"BACKGROUND256", 64, 64, 8, 256, 5160},
        {"BACKGROUND16", 96, 97, 4, 16, 0},
        {"BACKGROUND2", 17, 17, 1, 2, 0},
        {"ZENDARO", 204, 75, 4, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFOHEADER h = HeaderOf(c.name);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.width);
        EXPECT_EQ(h.biHeight, c.height) << "rows from the bottom";
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.bits);
        EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
        // A biClrUsed of zero means a full palette of 2 to the power of the depth: 1 << 4 = 16.
        DWORD colours = h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount;
        EXPECT_EQ(colours, c.colours);
        // BACKGROUND256: (512 + 31) / 32 = 16 words, so 64 bytes × 64 rows = 4096, and 40 + 1024 +
        // 4096 = 5160.
        DWORD rows = static_cast<DWORD>(((c.width * c.bits + 31) / 32) * 4 * c.height);
        EXPECT_EQ(SizeofResource(App(), FindResource(App(), c.name, RT_BITMAP)), 40 + 4 * colours + rows);
        if (c.total) {
            EXPECT_EQ(40 + 4 * colours + rows, c.total);
        }
        // biSizeImage may be left at zero for uncompressed bitmaps, so it is checked only when it
        // is set.
        if (h.biSizeImage) {
            EXPECT_EQ(h.biSizeImage, rows);
        }
        HBITMAP bitmap = LoadBitmap(App(), c.name);
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        DeleteObject(bitmap);
    }
    // Only the 256-colour tile is required to fill in both counts rather than leave them at zero.
    BITMAPINFOHEADER tile = HeaderOf("BACKGROUND256");
    EXPECT_EQ(tile.biClrUsed, 256u);
    EXPECT_EQ(tile.biSizeImage, 4096u);
}

// Icons are looked up without regard to case. A pixel counts as drawn when its alpha is above 200,
// and the count must fall between 128 and 1024 exclusive.
TEST(Resources, TheIconsAreThereAsPictures) {
    for (const char* name : {"DefaultIcon", "EXCLAMATION", "question", "LEFT_HAND", "right_hand"}) {
        SCOPED_TRACE(name);
        QPixmap icon = layer::IconPixmap(name);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        QImage image = icon.toImage();
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, y)) > 200;
        EXPECT_GT(opaque, 32 * 32 / 8) << "something is drawn";
        EXPECT_LT(opaque, 32 * 32) << "with a see-through surround";
    }
    // A name that is not known, or a null name, gives a null pixmap rather than a fallback icon.
    EXPECT_TRUE(layer::IconPixmap("NOSUCHICON").isNull());
    EXPECT_TRUE(layer::IconPixmap(nullptr).isNull());
}
