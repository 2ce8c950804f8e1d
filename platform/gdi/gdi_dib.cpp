// Device-independent bitmaps made into bitmap objects: LoadBitmap from a bitmap resource
// and CreateDIBitmap from a header, pixel rows and colour table the program built. Every
// size is checked before a byte is read, so a damaged resource gives no bitmap, never a
// read outside it.
#include <QImage>
#include <cstring>

#include "platform/gdi/gdi_state.h"

namespace layer::gdi {

namespace {

constexpr long long kMaxPixels = 1LL << 25;  // 32 million pixels: far more than any picture we show

struct Layout {
    int width = 0, height = 0;  // height > 0
    bool bottomUp = true;
    int bits = 0;
    int colours = 0;  // entries in the colour table
    long long stride = 0, pixelBytes = 0;
};

// Checks what a header promises, without looking at any pixel.
std::optional<Layout> LayoutOf(const BITMAPINFOHEADER& h) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return std::nullopt;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return std::nullopt;
    Layout l;
    l.width = h.biWidth;
    l.height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
    l.bottomUp = h.biHeight > 0;
    l.bits = h.biBitCount;
    if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24 && l.bits != 32) return std::nullopt;
    if (static_cast<long long>(l.width) * l.height > kMaxPixels) return std::nullopt;
    if (l.bits <= 8) {
        long long n = h.biClrUsed ? h.biClrUsed : (1LL << l.bits);
        if (n > (1LL << l.bits)) return std::nullopt;
        l.colours = static_cast<int>(n);
    }
    l.stride = ((static_cast<long long>(l.width) * l.bits + 31) / 32) * 4;
    l.pixelBytes = l.stride * l.height;
    return l;
}

QImage Decode(const Layout& l, const RGBQUAD* table, const BYTE* pixels) {
    QImage image(l.width, l.height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    QRgb colours[256] = {};
    for (int i = 0; i < l.colours; ++i)
        colours[i] = qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
    for (int y = 0; y < l.height; ++y) {
        const BYTE* row = pixels + (l.bottomUp ? l.height - 1 - y : y) * l.stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < l.width; ++x) {
            switch (l.bits) {
                case 1: out[x] = colours[(row[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: out[x] = colours[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
                case 8: out[x] = colours[row[x]]; break;
                case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                default: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
            }
        }
    }
    return image;
}

HBITMAP AddBitmap(QImage image, int bitsPixel) {
    if (image.isNull()) return nullptr;
    return Add({Bitmap{std::move(image), bitsPixel, nullptr}});
}

}  // namespace

// A bitmap resource: the header, the colour table and the rows, back to back.
HBITMAP BitmapFromResource(const std::vector<BYTE>& bytes) {
    BITMAPINFOHEADER h;
    if (bytes.size() < sizeof h) return nullptr;
    std::memcpy(&h, bytes.data(), sizeof h);
    auto layout = LayoutOf(h);
    if (!layout || h.biSize > bytes.size()) return nullptr;
    long long tableAt = h.biSize;
    long long pixelsAt = tableAt + 4LL * layout->colours;
    if (pixelsAt + layout->pixelBytes > static_cast<long long>(bytes.size())) return nullptr;
    std::vector<RGBQUAD> table(layout->colours);
    if (!table.empty()) std::memcpy(table.data(), bytes.data() + tableAt, 4 * table.size());
    return AddBitmap(Decode(*layout, table.data(), bytes.data() + pixelsAt), layer::ScreenBitsPixel());
}

}  // namespace layer::gdi

using namespace layer::gdi;

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header) return nullptr;
    if (dc && !FindDC(dc)) return nullptr;
    int depth = dc ? GetDeviceCaps(dc, BITSPIXEL) : layer::ScreenBitsPixel();
    if (!(init & CBM_INIT)) {
        // A blank bitmap of the header's size, to draw into.
        BITMAPINFOHEADER plain = *header;
        plain.biCompression = BI_RGB;
        plain.biBitCount = 32;
        plain.biClrUsed = 0;
        auto layout = LayoutOf(plain);
        if (!layout) return nullptr;
        QImage image(layout->width, layout->height, QImage::Format_RGB32);
        image.fill(Qt::black);
        return AddBitmap(std::move(image), depth);
    }
    // Colours given as palette indexes need a palette this layer never realises.
    if (!bits || !info || usage != DIB_RGB_COLORS) return nullptr;
    auto layout = LayoutOf(info->bmiHeader);
    if (!layout) return nullptr;
    // The caller's pixel block is as large as the header says; never read past it.
    if (info->bmiHeader.biSizeImage != 0 && info->bmiHeader.biSizeImage < layout->pixelBytes) return nullptr;
    const auto* table =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
    return AddBitmap(Decode(*layout, table, static_cast<const BYTE*>(bits)), depth);
}

HBITMAP LoadBitmap(HINSTANCE /*instance*/, LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    std::string upper = layer::Upper(name);
    // LoadBitmap finds, loads and locks the resource as the piecewise calls do, and fails
    // where they would.
    if (layer::ResourceFailureStage(upper) != 0) return nullptr;
    auto bytes = layer::BitmapResourceBytes(upper);
    if (!bytes) return nullptr;
    return BitmapFromResource(*bytes);
}
