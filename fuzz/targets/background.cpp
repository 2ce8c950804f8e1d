// Any bytes as the 256-colour background tile's resource, read piecewise by the loader.
// What must hold:
// - no global memory block is left behind, whatever happens;
// - a header that is not 8 bits per pixel, a compressed one, or a colour table the
//   resource does not hold gives its own message; pixel rows it does not hold end the load
//   without one;
// - a bitmap is made only from bytes the resource holds: its size is the header's, its
//   palette is the colour table, and its pixels are the table's colours of the rows;
// - a failed load leaves the previous tile and palette as they were, a successful one
//   replaces them, and no drawing object is left behind either way;
// - a well-formed tile (40-byte header, one plane, rows that fit) always loads.
#include "visuals/background.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/gdi/gdi_state.h"
#include "platform/scripted/scripted_user.h"
#include "state/shell.h"

namespace {

constexpr std::int64_t HEADER = sizeof(BITMAPINFOHEADER);
// The reader counts its position in 16 bits: nothing past 64 KB can be read.
constexpr std::int64_t REACH = 0x10000;
constexpr char NAME[] = "BACKGROUND256";

struct Expected {
    std::string message;   // "" when there is none
    bool mayLoad = false;  // every byte is there: a bitmap, or "Bitmap failed"
    bool mustLoad = false;
};

Expected Expect(const std::vector<BYTE>& bytes, BITMAPINFOHEADER& h) {
    const std::int64_t reach = std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size()), REACH);
    if (reach < HEADER) return {"Not a 256 color bitmap"};
    std::memcpy(&h, bytes.data(), HEADER);
    if (h.biBitCount != 8) return {"Not a 256 color bitmap"};
    if (h.biCompression != BI_RGB) return {"Compressed images not accepted"};
    const std::int64_t colours = h.biClrUsed ? h.biClrUsed : 256;
    if (HEADER + 4 * colours > reach) return {"Palette read error"};
    const std::int64_t rows = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    const std::int64_t rowBytes = ((std::int64_t{h.biWidth} * 8 + 31) / 32) * 4;
    std::int64_t image = h.biSizeImage;
    if (image == 0 && h.biWidth > 0) image = rowBytes * rows;
    if (HEADER + 4 * colours + image > reach) return {""};
    Expected e{"", true, false};
    e.mustLoad = h.biSize == HEADER && h.biPlanes == 1 && colours <= 256 && h.biWidth > 0 && h.biHeight > 0 &&
                 rowBytes * rows <= image;
    return e;
}

std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : scripted::ShownBoxes()) texts.push_back(box.text);
    return texts;
}

// The tile's palette holds the colour table, and its pixels are the rows' colours.
void CheckTile(const std::vector<BYTE>& bytes, const BITMAPINFOHEADER& h) {
    const int colours = h.biClrUsed ? static_cast<int>(h.biClrUsed) : 256;
    const BYTE* table = bytes.data() + HEADER;
    auto* palette = layer::gdi::FindAs<layer::gdi::Palette>(backgroundPalette);
    FUZZ_CHECK(palette != nullptr);
    FUZZ_CHECK(palette->entries.size() == static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        FUZZ_CHECK(e.peRed == table[4 * i + 2] && e.peGreen == table[4 * i + 1] && e.peBlue == table[4 * i]);
    }

    const QImage* image = layer::BitmapImage(backgroundBitmap);
    FUZZ_CHECK(image != nullptr);
    const std::int64_t rows = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    FUZZ_CHECK(image->width() == h.biWidth && image->height() == rows);
    const std::int64_t rowBytes = ((std::int64_t{h.biWidth} * 8 + 31) / 32) * 4;
    const BYTE* pixels = table + 4 * colours;
    const int corners[4][2] = {{0, 0},
                               {h.biWidth - 1, 0},
                               {0, static_cast<int>(rows) - 1},
                               {h.biWidth - 1, static_cast<int>(rows) - 1}};
    for (const auto& [x, y] : corners) {
        // Rows are stored from the bottom unless the height is negative.
        const std::int64_t row = h.biHeight > 0 ? rows - 1 - y : y;
        const BYTE index = pixels[row * rowBytes + x];
        if (index >= colours) continue;
        const BYTE* quad = table + 4 * index;
        FUZZ_CHECK(image->pixel(x, y) == qRgb(quad[2], quad[1], quad[0]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();
    // A tile loaded before, from the program's own picture, which a failed load must keep.
    if (!backgroundBitmap) LoadDibWithPalette(nullptr, NAME);
    const HBITMAP previousBitmap = backgroundBitmap;
    const HPALETTE previousPalette = backgroundPalette;
    FUZZ_CHECK(previousBitmap && previousPalette);
    scripted::Reset();

    const std::vector<BYTE> bytes(data, data + size);
    scripted::OverrideBitmap(NAME, bytes);
    const int blocks = scripted::LiveBlocks();
    const int objects = scripted::LiveGdiObjects();
    FUZZ_CHECK(LoadDibWithPalette(nullptr, NAME) == 0);
    FUZZ_CHECK(scripted::LiveBlocks() == blocks);
    FUZZ_CHECK(scripted::LiveGdiObjects() == objects);

    BITMAPINFOHEADER h{};
    const Expected expected = Expect(bytes, h);
    const bool loaded = backgroundBitmap != previousBitmap;
    if (!expected.mayLoad) {
        FUZZ_CHECK(!loaded);
        FUZZ_CHECK(Boxes() == (expected.message.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{expected.message}));
    } else if (loaded) {
        FUZZ_CHECK(Boxes().empty());
        FUZZ_CHECK(backgroundPalette != previousPalette);
        CheckTile(bytes, h);
    } else {
        FUZZ_CHECK(!expected.mustLoad);
        FUZZ_CHECK(Boxes() == std::vector<std::string>{"Bitmap failed"});
    }
    if (!loaded) FUZZ_CHECK(backgroundBitmap == previousBitmap && backgroundPalette == previousPalette);
    if (expected.mayLoad) FUZZ_CHECK(scripted::CurrentCursor() == "arrow");
    return 0;
}
