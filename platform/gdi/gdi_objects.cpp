// GDI objects: pens, brushes, fonts, bitmaps and palettes behind numbered handles, with a
// count of the live ones so that tests see every object the program forgets to delete.
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/gdi/gdi_state.h"

namespace layer::gdi {

namespace {

// Handles start high so that small integers, which the program never gets from us, are
// never valid; numbers are not reused, so a deleted handle stays invalid.
std::uintptr_t nextObject = 0x100000;

std::unordered_map<std::uintptr_t, std::unique_ptr<Object>>& Table() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> table;
    return table;
}

int liveObjects = 0;

HGDIOBJ AddStock(Object object) {
    object.stock = true;
    return Add(std::move(object));
}

}  // namespace

Object* Find(HGDIOBJ handle) {
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(handle));
    return it == Table().end() ? nullptr : it->second.get();
}

HGDIOBJ Add(Object object) {
    std::uintptr_t id = nextObject++;
    if (!object.stock) ++liveObjects;
    Table().emplace(id, std::make_unique<Object>(std::move(object)));
    return reinterpret_cast<HGDIOBJ>(id);
}

HGDIOBJ StockPen() {
    static HGDIOBJ pen = AddStock({Pen{PS_SOLID, 1, RGB(0, 0, 0)}});
    return pen;
}
HGDIOBJ StockBrush() {
    static HGDIOBJ brush = AddStock({Brush{RGB(255, 255, 255), -1}});
    return brush;
}
HGDIOBJ StockFont() {
    Font system;
    system.system = true;
    static HGDIOBJ font = AddStock({system});
    return font;
}
HGDIOBJ StockBitmap() {
    static HGDIOBJ bitmap = [] {
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(Qt::black);
        return AddStock({Bitmap{one, 1, nullptr}});
    }();
    return bitmap;
}
HGDIOBJ StockPalette() {
    static HGDIOBJ palette = AddStock({Palette{}});
    return palette;
}

}  // namespace layer::gdi

using namespace layer::gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
    // Wider than any device we draw on is a mistake of the caller; keep it drawable.
    return Add({Pen{style, std::clamp(width, 0, 4096), color & 0xFFFFFF}});
}

HBRUSH CreateSolidBrush(COLORREF color) { return Add({Brush{color & 0xFFFFFF, -1}}); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < 0 || hatch > HS_DIAGCROSS) return nullptr;
    return Add({Brush{color & 0xFFFFFF, hatch}});
}

HFONT CreateFont(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE /*charSet*/, BYTE /*outPrecision*/,
                 BYTE /*clipPrecision*/, BYTE /*quality*/, BYTE pitchAndFamily, LPCSTR face) {
    Font font;
    font.height = std::clamp(height, -4096, 4096);
    font.weight = weight <= 0 ? FW_NORMAL : std::clamp(weight, 100, 900);
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.strikeOut = strikeOut != 0;
    font.pitchAndFamily = pitchAndFamily;
    // The face name field of the classic font record holds 32 characters with its end.
    if (face) font.face.assign(face, strnlen(face, 31));
    return Add({font});
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 256) return nullptr;
    Palette p;
    p.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return Add({p});
}

BOOL DeleteObject(HGDIOBJ handle) {
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == Table().end()) return FALSE;
    if (it->second->stock) return TRUE;
    // An object still selected into a device context stays: deleting it under the DC's feet
    // is the program's mistake, and the live count shows it.
    if (it->second->selections > 0) return FALSE;
    Table().erase(it);
    --liveObjects;
    return TRUE;
}

static int GetFontObject(const Font& font, int size, void* buffer) {
    if (!buffer) return sizeof(LOGFONT);
    if (size <= 0) return 0;
    LOGFONT info{};
    info.lfHeight = font.height;
    info.lfWeight = font.weight;
    info.lfItalic = font.italic;
    info.lfUnderline = font.underline;
    info.lfStrikeOut = font.strikeOut;
    info.lfPitchAndFamily = font.pitchAndFamily;
    font.face.copy(info.lfFaceName, sizeof info.lfFaceName - 1);
    const int n = std::min<int>(size, sizeof(LOGFONT));
    std::memcpy(buffer, &info, n);
    return n;
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    if (auto* font = FindAs<Font>(handle)) return GetFontObject(*font, size, buffer);
    auto* bitmap = FindAs<Bitmap>(handle);
    if (!bitmap) return 0;
    if (!buffer) return sizeof(BITMAP);
    if (size <= 0) return 0;
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bitmap->image.width();
    info.bmHeight = bitmap->image.height();
    info.bmWidthBytes = ((bitmap->image.width() * bitmap->bitsPixel + 15) / 16) * 2;
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPixel);
    info.bmBits = nullptr;
    int n = std::min<int>(size, sizeof(BITMAP));
    std::memcpy(buffer, &info, n);
    return n;
}

namespace scripted {
int LiveGdiObjects() { return liveObjects + layer::gdi::LiveDCs(); }
}  // namespace scripted
