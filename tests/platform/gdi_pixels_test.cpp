// Drawing into a memory bitmap, checked pixel by pixel: the box rule of shapes, hatches
// over the picture behind, copies of loaded bitmaps.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <string>

#include "gdi_canvas.h"

namespace {

constexpr COLORREF BLUE = RGB(0, 0, 160);
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF WHITE = RGB(255, 255, 255);

// Selects the object into the DC on construction and keeps the object it replaced. The destructor
// puts that object back before deleting the new one, so the deleted object is no longer in the DC.
// The members are declared in the order dc, object, previous, so both of the first two are set
// before SelectObject runs for the third.
struct Selected {
    HDC dc;
    HGDIOBJ object, previous;
    Selected(HDC dc, HGDIOBJ object) : dc(dc), object(object), previous(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc, previous);
        DeleteObject(object);
    }
};

// A bitmap resource as the program's tables hold it: header, colour table, rows from the
// bottom, each padded to four bytes.
std::vector<BYTE> Dib(int width, int height, int bits, std::vector<RGBQUAD> colours,
                      const std::vector<std::vector<int>>& rowsFromTop) {
    // Value-initialisation leaves the compression at zero (BI_RGB) and the image size at zero;
    // only the fields set below differ.
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    // A positive height marks the rows as stored bottom-up, which is the order the loop below
    // writes them in.
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biClrUsed = static_cast<DWORD>(colours.size());
    // Each row is rounded up to whole 32-bit words. For example, width 5 takes 4 bytes at 1 bit,
    // (20+31)/32*4 = 4 bytes at 4 bits, and (40+31)/32*4 = 8 bytes at 8 bits.
    int stride = ((width * bits + 31) / 32) * 4;
    std::vector<BYTE> out(reinterpret_cast<BYTE*>(&h), reinterpret_cast<BYTE*>(&h) + sizeof h);
    // The table entries are written in the stored order blue, green, red, with a zero reserved
    // byte.
    for (RGBQUAD q : colours) out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
    // The loop walks y from the last row to the first, so the file starts with the bottom row
    // while rowsFromTop stays indexed from the top.
    for (int y = height - 1; y >= 0; --y) {
        // Zeroing the row clears the padding and gives the OR-ing below clear bits to write into;
        // callers pass indexes that fit the depth.
        std::vector<BYTE> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            int v = rowsFromTop[y][x];
            if (bits == 8) row[x] = static_cast<BYTE>(v);
            // At 4 bits an even x takes the high nibble and an odd x the low one: an index of 15
            // at x=0 gives 0xF0.
            if (bits == 4) row[x / 2] |= static_cast<BYTE>(v << (x % 2 ? 0 : 4));
            // At 1 bit, pixel 0 is the most significant bit of its byte (7 - 0 = bit 7). Depths
            // other than 1, 4 and 8 leave the rows all zero.
            if (bits == 1) row[x / 8] |= static_cast<BYTE>(v << (7 - x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Takes red, green, blue in reading order, while RGBQUAD stores blue first.
RGBQUAD Q(BYTE r, BYTE g, BYTE b) { return RGBQUAD{b, g, r, 0}; }

}  // namespace

// The right and bottom edges are exclusive: the box 2,3,12,10 inks columns 2..11 and rows 3..9,
// which QRect(QPoint, QPoint) gives as inclusive corners.
TEST(GdiPixels, RectangleCoversLeftTopButNotRightBottom) {
    Canvas c(20, 20, WHITE);
    Selected pen(c.dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    Selected brush(c.dc, CreateSolidBrush(BLUE));
    Rectangle(c.dc, 2, 3, 12, 10);
    EXPECT_EQ(c.InkBounds(WHITE), QRect(QPoint(2, 3), QPoint(11, 9)));
    EXPECT_EQ(c.At(2, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.At(11, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.At(6, 9), RGB(255, 0, 0));
    EXPECT_EQ(c.At(6, 6), BLUE) << "filled with the brush";
}

TEST(GdiPixels, EllipseStaysInsideItsBox) {
    Canvas c(40, 40, WHITE);
    Selected pen(c.dc, CreatePen(PS_SOLID, 1, RGB(0, 255, 255)));
    Selected brush(c.dc, CreateSolidBrush(BLUE));
    // The box 0..21 moves to device 5..26 with its right edge exclusive, so the ink must stay
    // within 5..25. Its centre, 10,10, lands at 15,15.
    SetViewportOrg(c.dc, 5, 5);
    Ellipse(c.dc, 0, 0, 21, 21);
    QRect ink = c.InkBounds(WHITE);
    EXPECT_GE(ink.left(), 5);
    EXPECT_GE(ink.top(), 5);
    EXPECT_LE(ink.right(), 25);
    EXPECT_LE(ink.bottom(), 25);
    EXPECT_EQ(c.At(15, 15), BLUE);
    EXPECT_EQ(c.At(5, 5), WHITE) << "the corners of the box stay clear";
}

TEST(GdiPixels, WideLinesUseThePenColourAndWidth) {
    Canvas c(60, 30, WHITE);
    Selected pen(c.dc, CreatePen(PS_SOLID, 5, RGB(255, 0, 0)));
    MoveTo(c.dc, 10, 15);
    LineTo(c.dc, 50, 15);
    // A 5-pixel pen centred on y=15 covers 13..17, leaving 11 and 19 untouched.
    for (int y = 13; y <= 17; ++y) EXPECT_EQ(c.At(30, y), RGB(255, 0, 0)) << y;
    EXPECT_EQ(c.At(30, 11), WHITE);
    EXPECT_EQ(c.At(30, 19), WHITE);
    // MoveTo returns the previous position packed as MAKELPARAM(x, y), which here is the end of
    // the LineTo.
    EXPECT_EQ(MoveTo(c.dc, 0, 0), static_cast<DWORD>(MAKELPARAM(50, 15)))
        << "LineTo moves the current position";
}

// A line drawn on from where the last one ended, as the graphs draw theirs run by run:
// from (10, 10) right to (50, 10), then down to (50, 40). Were the second line drawn from
// the first one's start it would cross (30, 25) on its way to (50, 40).
TEST(GdiPixels, EachLineStartsWhereTheLastOneEnded) {
    const struct {
        int width;
        int originX, originY;  // the viewport origin, as a printed page's margin moves it
    } cases[] = {{1, 0, 0}, {5, 0, 0}, {1, 7, 3}, {5, 7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.originX ? " wide, moved origin" : " wide"));
        Canvas canvas(70, 60, WHITE);
        Selected pen(canvas.dc, CreatePen(PS_SOLID, c.width, RGB(255, 0, 0)));
        SetViewportOrg(canvas.dc, c.originX, c.originY);
        MoveTo(canvas.dc, 10, 10);
        LineTo(canvas.dc, 50, 10);
        LineTo(canvas.dc, 50, 40);
        // The current position is kept in logical coordinates, so it reads 50,40 whatever the
        // origin. The pixel checks below add the origin to reach device pixels.
        EXPECT_EQ(MoveTo(canvas.dc, 0, 0), static_cast<DWORD>(MAKELPARAM(50, 40)));
        for (int y : {15, 25, 35}) EXPECT_EQ(canvas.At(50 + c.originX, y + c.originY), RGB(255, 0, 0)) << y;
        EXPECT_EQ(canvas.At(30 + c.originX, 25 + c.originY), WHITE);
        EXPECT_EQ(canvas.At(30 + c.originX, 10 + c.originY), RGB(255, 0, 0));
    }
}

// The graph's plot rectangle on screen: grey diagonal cross hatch, transparent background,
// the tile picture shows between the hatch lines.
TEST(GdiPixels, HatchGapsShowWhatIsBehindOrTheBackgroundColour) {
    // gap is the colour expected between the hatch lines. Transparent mode leaves the blue canvas
    // showing, and opaque mode paints the DC's background colour, white here.
    struct Case {
        int mode;
        COLORREF gap;
    } cases[] = {{TRANSPARENT, BLUE}, {OPAQUE, WHITE}};
    for (auto k : cases) {
        SCOPED_TRACE(k.mode);
        Canvas c(64, 64, BLUE);
        Selected pen(c.dc, CreatePen(PS_SOLID, 1, GREY));
        Selected brush(c.dc, CreateHatchBrush(HS_DIAGCROSS, GREY));
        SetBkMode(c.dc, k.mode);
        // The rectangle covers the whole 64×64 canvas. Its grey outline lies on rows and columns 0
        // and 63, which the scan below skips, so it reads only the 62×62 interior.
        Rectangle(c.dc, 0, 0, 64, 64);
        int hatch = 0, gap = 0, other = 0;
        for (int y = 1; y < 63; ++y)
            for (int x = 1; x < 63; ++x) {
                COLORREF p = c.At(x, y);
                (p == GREY ? hatch : p == k.gap ? gap : other)++;
            }
        // More than 480 hatch pixels and more than 1922 gap pixels must be found. The count of
        // other colours must be zero, so any blended or third colour fails.
        EXPECT_GT(hatch, 62 * 62 / 8);
        EXPECT_GT(gap, 62 * 62 / 2);
        EXPECT_EQ(other, 0);
    }
}

// The diagonal cross is the classic 8 x 8 pattern, aligned on the device's origin whatever
// the viewport origin, in rectangles and ellipses alike.
TEST(GdiPixels, DiagonalCrossIsTheEightByEightPattern) {
    // Two diagonal families: x−y divisible by 8, or x+y ≡ 7 (mod 8). Both are tested on device
    // coordinates, so 35,35 and 36,35 are on the pattern and 36,36 is not.
    auto inPattern = [](int x, int y) { return (x - y) % 8 == 0 || (x + y) % 8 == 7; };
    for (bool ellipse : {false, true}) {
        SCOPED_TRACE(ellipse ? "ellipse" : "rectangle");
        Canvas c(100, 80, BLUE);
        Selected pen(c.dc, CreatePen(PS_SOLID, 3, WHITE));
        Selected brush(c.dc, CreateHatchBrush(HS_DIAGCROSS, GREY));
        SetBkMode(c.dc, TRANSPARENT);
        // If the pattern followed the logical origin, this offset of 3,5 would shift every hatch
        // pixel away from inPattern.
        SetViewportOrg(c.dc, 3, 5);
        if (ellipse)
            Ellipse(c.dc, 0, 0, 90, 70);
        else
            Rectangle(c.dc, 0, 0, 90, 70);
        int mismatches = 0;
        // The sampled block 35..59 × 30..49 lies well inside both the device box 3..93 × 5..75 and
        // its ellipse, and away from the 3-pixel pen.
        for (int y = 30; y < 50; ++y)
            for (int x = 35; x < 60; ++x) mismatches += (c.At(x, y) == GREY) != inPattern(x, y);
        EXPECT_EQ(mismatches, 0);
        // 48,5 lies on the top edge of both shapes: the rectangle's top row and the ellipse's
        // topmost point.
        EXPECT_EQ(c.At(48, 5), WHITE) << "outlined with the pen";
    }
}

// Every pixel of the hatch, up to each edge of the box: boxes of every width and height
// within two pattern cells, at every phase of the pattern, with a pen that draws nothing.
TEST(GdiPixels, DiagonalCrossReachesEveryEdgeOfTheBox) {
    auto inPattern = [](int x, int y) { return (x - y) % 8 == 0 || (x + y) % 8 == 7; };
    // The width runs 2..18 while the height is 19 − size, so together they cover every width and
    // height from 1 to 17 once the null pen takes its pixel.
    for (int size = 2; size <= 18; ++size) {
        for (int phase = 0; phase < 8; ++phase) {
            SCOPED_TRACE("size " + std::to_string(size) + ", phase " + std::to_string(phase));
            Canvas c(40, 40, BLUE);
            Selected pen(c.dc, CreatePen(5 /* PS_NULL */, 1, WHITE));
            Selected brush(c.dc, CreateHatchBrush(HS_DIAGCROSS, GREY));
            SetBkMode(c.dc, TRANSPARENT);
            // The origin shifts the box against the device-anchored pattern: phase 5 puts it at
            // 5,2, and phase 3 at 3,6.
            SetViewportOrg(c.dc, phase, 2 * phase % 8);
            Rectangle(c.dc, 1, 2, 1 + size, 2 + 19 - size);
            // Without a pen the box loses its right and bottom edges' pixels.
            const QRect box(1 + phase, 2 + 2 * phase % 8, size - 1, 19 - size - 1);
            int mismatches = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    mismatches += (c.At(x, y) == GREY) != (box.contains(x, y) && inPattern(x, y));
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// A hatched box's wide outline has the pixels Qt's own stroke of the box gives, at every
// pen width the graph's frame takes on a screen or a page, for boxes from the smallest up,
// at odd and even places.
TEST(GdiPixels, AHatchedBoxsOutlineIsQtsStrokeOfTheBox) {
    const struct {
        // The first box is a single pixel. The others mix odd and even corners, including thin
        // boxes, at widths and heights where a wide pen covers the whole box.
        int left, top, right, bottom;
    } boxes[] = {{20, 20, 21, 21}, {20, 20, 22, 22}, {20, 20, 23, 24}, {21, 19, 30, 27},
                 {18, 23, 60, 50}, {20, 20, 90, 24}, {22, 21, 26, 70}};
    for (int width = 2; width <= 48; ++width) {
        for (const auto& b : boxes) {
            SCOPED_TRACE("width " + std::to_string(width) + ", box " + std::to_string(b.left) + "," +
                         std::to_string(b.top) + " " + std::to_string(b.right) + "," +
                         std::to_string(b.bottom));
            Canvas outlined(130, 120, BLUE);
            Canvas stroked(130, 120, BLUE);
            // Both canvases get the same origin so their hatches line up pixel for pixel.
            for (Canvas* c : {&outlined, &stroked}) SetViewportOrg(c->dc, 3, 4);
            {
                Selected pen(outlined.dc, CreatePen(PS_SOLID, width, WHITE));
                Selected brush(outlined.dc, CreateHatchBrush(HS_DIAGCROSS, GREY));
                SetBkMode(outlined.dc, TRANSPARENT);
                Rectangle(outlined.dc, b.left, b.top, b.right, b.bottom);
            }
            {
                // The hatch alone, then Qt's stroke of the same box over it.
                Selected pen(stroked.dc, CreatePen(5 /* PS_NULL */, 1, WHITE));
                Selected brush(stroked.dc, CreateHatchBrush(HS_DIAGCROSS, GREY));
                SetBkMode(stroked.dc, TRANSPARENT);
                Rectangle(stroked.dc, b.left, b.top, b.right, b.bottom);
            }
            QImage expected = stroked.Image();
            {
                QPainter painter(&expected);
                // A miter join gives the wide stroke square corners.
                QPen pen(QColor(255, 255, 255), width);
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                // The translation stands in for the viewport origin, so Qt strokes the same device
                // pixels.
                painter.translate(3, 4);
                // The QRect runs through the GDI box's outermost pixels: box 20,20,23,24 becomes
                // QRect(20, 20, 2, 3).
                painter.drawRect(QRect(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1));
            }
            // Whole images are compared, so the pen must cover exactly the hatch pixels Qt's
            // stroke covers.
            EXPECT_TRUE(outlined.Image() == expected);
        }
    }
}

TEST(GdiPixels, ShapesFarLargerThanTheDeviceAreCut) {
    Canvas c(40, 30, BLUE);
    Selected pen(c.dc, CreatePen(PS_SOLID, 4000, WHITE));
    Selected brush(c.dc, CreateHatchBrush(HS_DIAGCROSS, GREY));
    SetBkMode(c.dc, TRANSPARENT);
    // Logical coordinates near the int limits plus this origin go beyond the int range on the
    // device; each call must still succeed.
    SetViewportOrg(c.dc, 2000000000, -2000000000);
    EXPECT_TRUE(Rectangle(c.dc, -2000000000, 2000000000, 2147483647, 2147483647));
    EXPECT_TRUE(Ellipse(c.dc, -2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647));
    EXPECT_TRUE(LineTo(c.dc, 2147483647, -2147483647));
    // Refilling with blue wipes whatever the extreme calls drew, so the checks below see only the
    // next rectangle.
    SetViewportOrg(c.dc, 0, 0);
    c.Fill(0, 0, 40, 30, BLUE);
    HPEN thin = CreatePen(PS_SOLID, 1, GREY);
    HGDIOBJ old = SelectObject(c.dc, thin);
    // The outline lies about 1e8 pixels off the canvas, so only the hatch of the visible part
    // shows.
    EXPECT_TRUE(Rectangle(c.dc, -100000000, -100000000, 100000000, 100000000));
    SelectObject(c.dc, old);
    DeleteObject(thin);
    // 8,8 is on the x−y family, while 9,8 gives neither 1 nor 17 a match with the pattern.
    EXPECT_EQ(c.At(8, 8), GREY) << "the hatch of the visible part is drawn";
    EXPECT_EQ(c.At(9, 8), BLUE);
}

TEST(GdiPixels, LoadBitmapReadsEveryDepth) {
    std::vector<std::vector<int>> rows = {{0, 1, 1, 0, 1}, {1, 0, 0, 1, 0}, {1, 1, 0, 0, 1}};
    struct Case {
        int bits;
        std::vector<RGBQUAD> colours;
        std::vector<std::vector<int>> indexes;
    } cases[] = {
        {1, {Q(0, 0, 0), Q(255, 255, 255)}, rows},
        {4,
         {Q(10, 20, 30), Q(200, 100, 50), Q(1, 2, 3), Q(4, 5, 6), Q(7, 8, 9), Q(11, 12, 13), Q(14, 15, 16),
          Q(17, 18, 19), Q(20, 21, 22), Q(23, 24, 25), Q(26, 27, 28), Q(29, 30, 31), Q(32, 33, 34),
          Q(35, 36, 37), Q(38, 39, 40), Q(250, 0, 250)},
         {{15, 1, 0, 7, 3}, {2, 0, 15, 9, 14}, {1, 1, 4, 0, 11}}},
        {8, {}, {{0, 255, 17, 128, 3}, {200, 1, 2, 3, 4}, {99, 98, 97, 96, 95}}},
    };
    // The 8-bit case needs a full 256-entry table, which is filled here rather than in the
    // initialiser.
    cases[2].colours.resize(256);
    for (int i = 0; i < 256; ++i)
        cases[2].colours[i] = Q(static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bits);
        // The resource is stored as "TESTDIB" but loaded as "TestDib", so the names must match
        // without regard to case.
        scripted::OverrideBitmap("TESTDIB", Dib(5, 3, k.bits, k.colours, k.indexes));
        HBITMAP bitmap = LoadBitmap(layer::AppInstance(), "TestDib");
        ASSERT_NE(bitmap, nullptr);
        // Row y of the image must equal rowsFromTop[y], so the loader has to turn the bottom-up
        // rows the right way up.
        const QImage* image = layer::BitmapImage(bitmap);
        ASSERT_EQ(image->size(), QSize(5, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                RGBQUAD q = k.colours[k.indexes[y][x]];
                EXPECT_EQ(image->pixel(x, y), qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue)) << x << "," << y;
            }
        DeleteObject(bitmap);
    }
}

TEST(GdiPixels, DamagedBitmapResourcesGiveNoBitmap) {
    // The layout is a 40-byte header, a 1024-byte colour table, then three 8-byte rows. The
    // offsets below follow BITMAPINFOHEADER: width at 4, planes at 12, bit count at 14,
    // compression at 16, colours used at 32.
    auto good = Dib(5, 3, 8, std::vector<RGBQUAD>(256), {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    // Patches a copy of the good bytes at the given offset; at() throws if the offset runs past
    // the end.
    auto field = [&](std::size_t at, std::vector<BYTE> bytes) {
        auto d = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) d.at(at + i) = bytes[i];
        return d;
    };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<BYTE>(good.begin(), good.begin() + 40)},
        {"last row cut short", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"run-length compressed", field(16, {BI_RLE8, 0, 0, 0})},
        {"3 bits per pixel", field(14, {3, 0})},
        {"zero width", field(4, {0, 0, 0, 0})},
        {"huge", field(4, {0xFF, 0xFF, 0, 0})},
        {"more colours than the depth has", field(32, {0, 2, 0, 0})},
        {"two planes", field(12, {2, 0})},
    };
    // The object count is taken before the failing loads and checked after them, so a rejected
    // resource must not leave a GDI object behind.
    int start = scripted::LiveGdiObjects();
    for (const auto& k : cases) {
        scripted::OverrideBitmap("BROKEN", k.bytes);
        EXPECT_EQ(LoadBitmap(layer::AppInstance(), "BROKEN"), nullptr) << k.what;
    }
    EXPECT_EQ(LoadBitmap(layer::AppInstance(), "NO SUCH PICTURE"), nullptr);
    EXPECT_EQ(scripted::LiveGdiObjects(), start);
}

TEST(GdiPixels, BitBltCopiesALoadedBitmapAndCutsAtItsEdges) {
    std::vector<RGBQUAD> colours = {Q(255, 0, 0), Q(0, 255, 0), Q(0, 0, 255), Q(255, 255, 0)};
    // A 3×2 tile at 4 bits with a four-entry table.
    scripted::OverrideBitmap("TILE", Dib(3, 2, 4, colours, {{0, 1, 2}, {3, 2, 1}}));
    HBITMAP tile = LoadBitmap(layer::AppInstance(), "tile");
    ASSERT_NE(tile, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, tile);

    Canvas c(10, 10, WHITE);
    // With origin 1,1, the destination 2,3 lands at device 3,4.
    SetViewportOrg(c.dc, 1, 1);
    EXPECT_TRUE(BitBlt(c.dc, 2, 3, 3, 2, memory, 0, 0, SRCCOPY));
    // Source 0,0 holds index 0 (red). The others map the same way: 2,0 is index 2 (blue), 0,1 is
    // index 3 (yellow), 2,1 is index 1 (green).
    EXPECT_EQ(c.At(3, 4), RGB(255, 0, 0));
    EXPECT_EQ(c.At(5, 4), RGB(0, 0, 255));
    EXPECT_EQ(c.At(3, 5), RGB(255, 255, 0));
    EXPECT_EQ(c.At(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(c.InkBounds(WHITE), QRect(3, 4, 3, 2));

    // Asking for more than the bitmap holds copies what there is.
    Canvas d(10, 10, WHITE);
    // Starting at 1,1 leaves only the bitmap's 2×1 bottom-right pixels, indexes 2 and 1, whatever
    // the requested size.
    EXPECT_TRUE(BitBlt(d.dc, 0, 0, 500, 500, memory, 1, 1, SRCCOPY));
    EXPECT_EQ(d.InkBounds(WHITE), QRect(0, 0, 2, 1));
    EXPECT_EQ(d.At(0, 0), RGB(0, 0, 255));
    EXPECT_FALSE(BitBlt(d.dc, 0, 0, -3, 2, memory, 0, 0, SRCCOPY));
    // A raster operation other than SRCCOPY is refused.
    EXPECT_FALSE(BitBlt(d.dc, 0, 0, 3, 2, memory, 0, 0, 0x00EE0086));

    SelectObject(memory, old);
    EXPECT_FALSE(BitBlt(d.dc, 0, 0, 3, 2, memory, 0, 0, SRCCOPY))
        << "a memory DC without a bitmap has nothing";
    DeleteDC(memory);
    DeleteObject(tile);
}

TEST(GdiPixels, CreateDIBitmapBuildsFromAnEightBitDibAndItsColours) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    // In field order: 4×2 pixels, one plane, 8 bits, uncompressed, 8 bytes of pixels, 256 colours.
    info.header = {sizeof(BITMAPINFOHEADER), 4, 2, 1, 8, BI_RGB, 8, 0, 0, 256, 0};
    for (int i = 0; i < 256; ++i) info.colours[i] = Q(static_cast<BYTE>(i), 0, static_cast<BYTE>(255 - i));
    // Each 8-bit row of width 4 is exactly 4 bytes, so no padding is needed.
    BYTE pixels[8] = {1, 2, 3, 4, 250, 251, 252, 253};  // bottom row first
    HBITMAP bitmap = CreateDIBitmap(nullptr, &info.header, CBM_INIT, pixels,
                                    reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    const QImage* image = layer::BitmapImage(bitmap);
    // The bottom row comes first, so image row 1 starts with index 1 (colour 1,0,254). Image row 0
    // ends with index 253 (colour 253,0,2).
    EXPECT_EQ(image->pixel(0, 1), qRgb(1, 0, 254));
    EXPECT_EQ(image->pixel(3, 0), qRgb(253, 0, 2));
    DeleteObject(bitmap);

    info.header.biSizeImage = 7;  // a pixel block smaller than the rows: never read past it
    EXPECT_EQ(CreateDIBitmap(nullptr, &info.header, CBM_INIT, pixels,
                             reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS),
              nullptr);
    // Null bits and null colour information give no bitmap.
    EXPECT_EQ(CreateDIBitmap(nullptr, &info.header, CBM_INIT, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
}
