// The background tiles: the tile chosen for each display depth, the 256-colour loader and
// every message of its failures, the resource reader, and the painting of the tiles.
#include "visuals/background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi_state.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "state/shell.h"

namespace {

// A bitmap resource as the program stores one: header, colour table, pixel rows.
struct Dib {
    // The fields before tableEntries are what the header claims, while tableEntries and pixelBytes
    // set how many table entries and pixel bytes are really written, so a case can make the header
    // and the content disagree.
    DWORD headerSize = sizeof(BITMAPINFOHEADER);
    LONG width = 64, height = 64;
    WORD bits = 8;
    DWORD compression = BI_RGB;
    DWORD clrUsed = 256;
    DWORD sizeImage = 64 * 64;
    int tableEntries = 256;  // entries actually present
    int pixelBytes = 64 * 64;

    // Lays out the header's raw bytes, then tableEntries four-byte colour quads, then pixelBytes
    // pixel bytes. With the defaults that is 40 + 256 * 4 + 64 * 64 = 5160 bytes.
    std::vector<BYTE> Bytes() const {
        BITMAPINFOHEADER h{};
        h.biSize = headerSize;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = bits;
        h.biCompression = compression;
        h.biSizeImage = sizeImage;
        h.biClrUsed = clrUsed;
        std::vector<BYTE> out(sizeof h);
        std::memcpy(out.data(), &h, sizeof h);
        // Entry i is blue i, green 255 - i, red i / 2.
        for (int i = 0; i < tableEntries; ++i) {
            // The quad order is blue, green, red, reserved, so entry 200 is blue 200, green 55 and
            // red 100. The loader's palette must show red 100, green 55 and blue 200.
            BYTE quad[4] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
            out.insert(out.end(), quad, quad + 4);
        }
        // The pixel bytes run 0, 1, 2 and so on, wrapping at 251, so the first stored row begins
        // 0, 1.
        for (int i = 0; i < pixelBytes; ++i) out.push_back(static_cast<BYTE>(i % 251));
        return out;
    }
};

// Keeps only the text of every message box the scripted platform has shown so far, so a case can
// compare all of them to a list at once.
std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : scripted::ShownBoxes()) texts.push_back(box.text);
    return texts;
}

// TearDown deletes and clears the global tile and palette. Tests also call it between loop cases
// so that each case starts with no tile.
class Background : public testing::Test {
protected:
    void TearDown() override {
        if (backgroundBitmap) DeleteObject(backgroundBitmap);
        if (backgroundPalette) DeleteObject(backgroundPalette);
        backgroundBitmap = nullptr;
        backgroundPalette = nullptr;
    }
};

// From these cases, 4 planes of 1 bit get the same 96 by 97 tile as 4 bits in 1 plane. 2, 3 and 7
// bits get no tile, 1 bit gets 17 by 17, and 8 bits or more get the 64 by 64 tile with a palette.
TEST_F(Background, TileForEachDisplayDepth) {
    struct Case {
        int bits, planes;
        int width, height;  // 0: no tile
        bool palette;
    } cases[] = {
        {1, 1, 17, 17, false}, {2, 1, 0, 0, false},   {3, 1, 0, 0, false},  {1, 4, 96, 97, false},
        {4, 1, 96, 97, false}, {7, 1, 0, 0, false},   {8, 1, 64, 64, true}, {16, 1, 64, 64, true},
        {24, 1, 64, 64, true}, {32, 1, 64, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits x " << c.planes << " planes");
        scripted::SetDisplayDepth(c.bits, c.planes);
        // Whatever the depth, including depths with no tile, loading shows no message box.
        LoadBackground(nullptr);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_EQ(backgroundPalette != nullptr, c.palette);
        if (c.width == 0) {
            EXPECT_EQ(backgroundBitmap, nullptr);
            continue;
        }
        BITMAP tile{};
        ASSERT_NE(GetObject(backgroundBitmap, sizeof tile, &tile), 0);
        EXPECT_EQ(tile.bmWidth, c.width);
        EXPECT_EQ(tile.bmHeight, c.height);
        // Frees this depth's tile so that the next depth's palette check is not fooled by a
        // leftover handle.
        TearDown();
    }
}

TEST_F(Background, LoaderBuildsBitmapAndPaletteFromItsOwnColours) {
    struct Case {
        const char* what;
        Dib dib;
        int width;
    } cases[] = {
        {"stated sizes", Dib{}, 64},
        {"no colour count: 256 colours",
         [] {
             Dib d;
             // 0 in the colour count is read as the full 256, so the palette still has 256
             // entries.
             d.clrUsed = 0;
             return d;
         }(),
         64},
        {"no image size: padded rows times height",
         [] {
             Dib d;
             d.width = 63;
             d.sizeImage = 0;
             return d;
         }(),
         63},
        // The loader reads a 40-byte header and the colour table behind it, whatever size
        // the header states; the bitmap's colours come from that same table.
        {"header stating a larger size",
         [] {
             Dib d;
             d.headerSize = 10536;
             return d;
         }(),
         64},
        {"header stating a smaller size",
         [] {
             Dib d;
             d.headerSize = 12;
             return d;
         }(),
         64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the scripted platform, including shown boxes, so each case sees only its own
        // messages.
        scripted::Reset();
        scripted::OverrideBitmap("BACKGROUND256", c.dib.Bytes());
        int objects = scripted::LiveGdiObjects();
        int blocks = scripted::LiveBlocks();
        // The mixed-case name still finds the resource stored as "BACKGROUND256".
        EXPECT_EQ(LoadDibWithPalette(nullptr, "Background256"), 0);
        EXPECT_TRUE(BoxTexts().empty());
        // Exactly two new GDI objects, the tile and its palette, and no memory blocks outlive the
        // load.
        EXPECT_EQ(scripted::LiveGdiObjects(), objects + 2);
        EXPECT_EQ(scripted::LiveBlocks(), blocks);
        // The cursor is the arrow again once loading ends.
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");

        auto* palette = layer::gdi::FindAs<layer::gdi::Palette>(backgroundPalette);
        ASSERT_NE(palette, nullptr);
        ASSERT_EQ(palette->entries.size(), 256u);
        const PALETTEENTRY& e = palette->entries[200];
        // Entry 200 traced through the Dib table: red 200 / 2 = 100, green 255 - 200 = 55, blue
        // 200, flags 0.
        EXPECT_EQ((std::vector<int>{e.peRed, e.peGreen, e.peBlue, e.peFlags}),
                  (std::vector<int>{100, 55, 200, 0}));

        const QImage* image = layer::BitmapImage(backgroundBitmap);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), c.width);
        // The rows are stored from the bottom; the bottom row's second pixel is colour 1.
        EXPECT_EQ(image->pixel(1, 63), qRgb(0, 254, 1));
        TearDown();
    }
}

TEST_F(Background, LoaderFailures) {
    // Builds a default Dib with one change applied, so each case states only what differs.
    auto with = [](auto change) {
        Dib d;
        change(d);
        return d;
    };
    struct Case {
        const char* what;
        Dib dib;
        std::vector<std::string> boxes;
    } cases[] = {
        {"16 colours",
         with([](Dib& d) {
             // 64 pixels at 4 bits make 32-byte rows, and 64 rows make 2048 bytes.
             d.bits = 4;
             d.clrUsed = 16;
             d.tableEntries = 16;
             d.pixelBytes = 2048;
         }),
         {"Not a 256 color bitmap"}},
        {"run-length compressed",
         with([](Dib& d) { d.compression = BI_RLE8; }),
         {"Compressed images not accepted"}},
        {"colour table cut short",
         with([](Dib& d) {
             // Only 100 of the 256 entries are present, so the table read comes up short.
             d.tableEntries = 100;
             d.pixelBytes = 0;
         }),
         {"Palette read error"}},
        {"colour count past any read", with([](Dib& d) { d.clrUsed = 0x40000000; }), {"Palette read error"}},
        // Pixel data that the resource does not hold ends the load without a message.
        {"pixel rows cut short", with([](Dib& d) { d.pixelBytes = 4000; }), {}},
        {"image size past any read", with([](Dib& d) { d.sizeImage = 0xFFFFFFF0; }), {}},
        // A header whose rows do not fit its own image size cannot be made into a bitmap.
        {"image size smaller than the rows", with([](Dib& d) { d.sizeImage = 100; }), {"Bitmap failed"}},
        {"no width",
         with([](Dib& d) {
             d.width = 0;
             d.sizeImage = 0;
         }),
         {"Bitmap failed"}},
        {"rows too wide for any read",
         with([](Dib& d) {
             // With no image size, the row size comes from this width, which far exceeds any
             // resource.
             d.width = 0x7FFFFFFF;
             d.sizeImage = 0;
         }),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        scripted::OverrideBitmap("BACKGROUND256", c.dib.Bytes());
        int objects = scripted::LiveGdiObjects();
        int blocks = scripted::LiveBlocks();
        // The loader returns 0 on failure as well as on success, so only the globals, the boxes
        // and the live counts tell the cases apart.
        EXPECT_EQ(LoadDibWithPalette(nullptr, "BACKGROUND256"), 0);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(backgroundBitmap, nullptr);
        EXPECT_EQ(backgroundPalette, nullptr);
        EXPECT_EQ(scripted::LiveGdiObjects(), objects);
        EXPECT_EQ(scripted::LiveBlocks(), blocks);
    }

    // A resource too short to hold a header is no 256-colour bitmap either.
    scripted::Reset();
    // 20 bytes is less than the 40-byte header.
    scripted::OverrideBitmap("BACKGROUND256", std::vector<BYTE>(20, 8));
    LoadDibWithPalette(nullptr, "BACKGROUND256");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Not a 256 color bitmap"}));
}

TEST_F(Background, EveryCutOfTheTileFailsCleanly) {
    // The tile cut short at every length: the header, the colour table and the pixel rows
    // each fail in their own way, and nothing is left behind.
    const std::vector<BYTE> whole = Dib{}.Bytes();
    // 40-byte header + 1024-byte table + 4096 pixel bytes.
    ASSERT_EQ(whole.size(), 5160u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        scripted::Reset();
        scripted::OverrideBitmap("BACKGROUND256", std::vector<BYTE>(whole.begin(), whole.begin() + length));
        int objects = scripted::LiveGdiObjects();
        int blocks = scripted::LiveBlocks();
        LoadDibWithPalette(nullptr, "BACKGROUND256");
        std::vector<std::string> expected;
        // Length 0 to 39 cuts the header, 40 to 1063 cuts the table, and 1064 to 5159 cuts the
        // pixel rows with no message.
        if (length < 40)
            expected = {"Not a 256 color bitmap"};
        else if (length < 40 + 1024)
            expected = {"Palette read error"};
        ASSERT_EQ(BoxTexts(), expected) << length;
        // ASSERT stops at the first failing length, and the streamed length names it.
        ASSERT_EQ(backgroundBitmap, nullptr) << length;
        ASSERT_EQ(scripted::LiveGdiObjects(), objects) << length;
        ASSERT_EQ(scripted::LiveBlocks(), blocks) << length;
    }
}

TEST_F(Background, ResourceThatCannotBeReached) {
    for (int stage : {1, 2, 3}) {
        scripted::Reset();
        // Failing at stage n shows the message "Error n", so the text alone shows which stage
        // stopped the load.
        scripted::FailResource("BACKGROUND256", stage);
        int objects = scripted::LiveGdiObjects();
        LoadDibWithPalette(nullptr, "BACKGROUND256");
        // One message, and the loader stops: nothing is built from bytes never read.
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error " + std::to_string(stage)})) << stage;
        EXPECT_EQ(scripted::ShownBoxes()[0].caption, "Error!");
        EXPECT_EQ(backgroundBitmap, nullptr);
        EXPECT_EQ(scripted::LiveGdiObjects(), objects);
    }
    scripted::Reset();
    // A name with no resource gives the same "Error 1" as a failure at stage 1.
    LoadDibWithPalette(nullptr, "NO_SUCH_PICTURE");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error 1"}));
}

TEST_F(Background, FailedLoadKeepsThePreviousTile) {
    scripted::OverrideBitmap("BACKGROUND256", Dib{}.Bytes());
    LoadDibWithPalette(nullptr, "BACKGROUND256");
    HBITMAP tile = backgroundBitmap;
    HPALETTE palette = backgroundPalette;
    ASSERT_NE(tile, nullptr);
    // Counted with the good tile and palette alive, so the later checks show no object is added or
    // lost.
    int objects = scripted::LiveGdiObjects();

    Dib bad;
    bad.sizeImage = 100;
    scripted::OverrideBitmap("BACKGROUND256", bad.Bytes());
    LoadDibWithPalette(nullptr, "BACKGROUND256");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Bitmap failed"}));
    EXPECT_EQ(backgroundBitmap, tile);
    EXPECT_EQ(backgroundPalette, palette);
    // The failed load built nothing it kept, and deleted nothing it had.
    EXPECT_EQ(scripted::LiveGdiObjects(), objects);

    // A new tile replaces the old one, which is deleted.
    scripted::OverrideBitmap("BACKGROUND256", Dib{}.Bytes());
    LoadDibWithPalette(nullptr, "BACKGROUND256");
    EXPECT_NE(backgroundBitmap, nullptr);
    // The count is the same as after the first load, so the old pair was deleted as the new pair
    // was made.
    EXPECT_EQ(scripted::LiveGdiObjects(), objects);
}

TEST_F(Background, ReaderKeepsItsPositionWithin64K) {
    // 70,000 bytes whose pattern tells offsets apart; the reader reaches only the first 65,536.
    std::vector<BYTE> bytes(70000);
    // Each byte is the offset times 7, shifted down 8 bits, so a read from the wrong offset fails
    // the memcmp.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>((i * 7) >> 8);
    scripted::OverrideBitmap("BIG", bytes);
    struct Step {
        WORD count;
        int restart;
        UINT delivered;
        std::size_t from;  // offset of the bytes delivered
    } steps[] = {
        {40, 1, 40, 0}, {32768, 0, 32768, 40}, {32768, 0, 32728, 32808}, {10, 0, 0, 0}, {16, 1, 16, 0},
    };
    std::vector<BYTE> buffer(32768);
    for (const Step& s : steps) {
        // The lowercase name reaches the resource stored as "BIG". Steps: restart gives bytes 0 to
        // 39; then 40 to 32807; then only 32728 of 32768, because 32808 + 32728 = 65536; then
        // nothing at the limit; and a restart goes back to offset 0.
        UINT got = ReadResourceBytes(buffer.data(), s.count, s.restart, "big");
        ASSERT_EQ(got, s.delivered) << s.count;
        EXPECT_EQ(0, std::memcmp(buffer.data(), bytes.data() + s.from, got)) << s.from;
    }
    // Stopping at the 64K limit shows no message.
    EXPECT_TRUE(scripted::ShownBoxes().empty());

    // After a failure the destination is left alone.
    scripted::FailResource("BIG", 3);
    std::fill(buffer.begin(), buffer.end(), 0xAB);
    // The read fails at stage 3, returns 0 and writes nothing, so the 0xAB fill survives.
    EXPECT_EQ(ReadResourceBytes(buffer.data(), 100, 1, "BIG"), 0u);
    EXPECT_EQ(buffer[0], 0xAB);
}

TEST_F(Background, PaintCopiesOnlyTheTilesOfTheUpdateRectangle) {
    scripted::OverrideBitmap("BACKGROUND256", Dib{}.Bytes());
    LoadDibWithPalette(nullptr, "BACKGROUND256");
    ASSERT_NE(backgroundBitmap, nullptr);
    struct Case {
        RECT update;
        // The copies come row by row and left to right within a row. For 70..130 by 10..70 the
        // columns are 64 and 128 and the rows are 0 and 64.
        std::vector<std::vector<int>> tiles;  // x, y of each copy
    } cases[] = {
        {{70, 10, 130, 70}, {{64, 0}, {128, 0}, {64, 64}, {128, 64}}},
        {{0, 0, 100, 100}, {{0, 0}, {64, 0}, {0, 64}, {64, 64}}},
        {{130, 130, 131, 131}, {{128, 128}}},
    };
    for (const Case& c : cases) {
        scripted::RecordingOptions options;
        options.width = 200;
        options.height = 200;
        HDC dc = scripted::CreateRecordingDC(options);
        int objects = scripted::LiveGdiObjects();
        PaintBackground(dc, &c.update);
        std::vector<std::vector<int>> tiles;
        for (const auto& call : scripted::RecordedOf(dc, "BitBlt")) {
            // After x and y, every copy records 64, 64, 0, 0: a whole tile from its own origin,
            // with no partial copies at the rectangle's edges.
            EXPECT_EQ(std::vector<int>(call.args.begin() + 2, call.args.end()),
                      (std::vector<int>{64, 64, 0, 0}));
            tiles.push_back({call.args[0], call.args[1]});
        }
        EXPECT_EQ(tiles, c.tiles);
        // Painting selects the tile without leaving any GDI object behind.
        EXPECT_EQ(scripted::LiveGdiObjects(), objects);
        DeleteDC(dc);
    }

    // Without a tile nothing is painted.
    TearDown();
    HDC dc = scripted::CreateRecordingDC({});
    RECT all{0, 0, 800, 600};
    PaintBackground(dc, &all);
    EXPECT_TRUE(scripted::Recorded(dc).empty());
    DeleteDC(dc);
}

}  // namespace
