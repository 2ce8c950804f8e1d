// Device contexts: the table behind HDC, their state (selected objects, colours, modes,
// viewport origin) and what they report of their device.
#include <QPainter>
#include <unordered_map>

#include "platform/gdi/gdi_state.h"

namespace layer::gdi {

namespace {

// DC handles are counted up from here, one per AddDC and never reused, so a deleted HDC stays
// unknown to FindDC instead of naming a later context.
std::uintptr_t nextDC = 0x40000000;

// The table owns every DeviceContext, keyed by its handle's value; erasing an entry destroys the
// context and its surface.
std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>>& DCs() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>> table;
    return table;
}

// Moves an object's selection count by delta; a handle not in the object table, null among them,
// is ignored.
void Hold(HGDIOBJ handle, int delta) {
    if (Object* o = Find(handle)) o->selections += delta;
}

}  // namespace

// Every call below starts here: a handle never given out, or already deleted, gives nullptr.
DeviceContext* FindDC(HDC dc) {
    auto it = DCs().find(reinterpret_cast<std::uintptr_t>(dc));
    return it == DCs().end() ? nullptr : it->second.get();
}

// A null surface gives a null HDC. A new context starts with the stock pen, brush, font, bitmap
// and palette in its slots.
HDC AddDC(std::unique_ptr<Surface> surface, bool memory) {
    if (!surface) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = std::move(surface);
    dc->memory = memory;
    dc->pen = StockPen();
    dc->brush = StockBrush();
    dc->font = StockFont();
    dc->bitmap = StockBitmap();
    dc->palette = StockPalette();
    std::uintptr_t id = nextDC++;
    DCs().emplace(id, std::move(dc));
    return reinterpret_cast<HDC>(id);
}

bool RemoveDC(HDC handle) {
    auto it = DCs().find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == DCs().end()) return false;
    DeviceContext& dc = *it->second;
    // Clearing selectedInto lets the bitmap be selected into another memory DC once this one is
    // gone.
    if (auto* bitmap = FindAs<Bitmap>(dc.bitmap)) bitmap->selectedInto = nullptr;
    AttachBitmap(dc, nullptr);
    // Each of the five slots drops one selection, matching the count SelectObject or SelectPalette
    // added.
    for (HGDIOBJ o : {dc.pen, dc.brush, dc.font, dc.bitmap, dc.palette}) Hold(o, -1);
    // The surface goes last: a printer may still end its painter in its destructor.
    auto owned = std::move(it->second);
    DCs().erase(it);
    return true;
}

int LiveDCs() { return static_cast<int>(DCs().size()); }

// Records the context's current text colour and its pen's and brush's colour, width and hatch; a
// slot holding no Pen or Brush leaves those fields at their defaults.
scripted::DrawCall MakeCall(const DeviceContext& dc, const char* op, std::vector<int> args) {
    scripted::DrawCall call;
    call.op = op;
    call.args = std::move(args);
    call.textColor = dc.textColor;
    if (auto* pen = FindAs<Pen>(dc.pen)) {
        call.penColor = pen->color;
        call.penWidth = pen->width;
    }
    if (auto* brush = FindAs<Brush>(dc.brush)) {
        call.brushColor = brush->color;
        call.brushHatch = brush->hatch;
    }
    return call;
}

}  // namespace layer::gdi

using namespace layer::gdi;

// With no model context the depth is the screen's; otherwise the model's surface gives bits and
// planes, and an unknown model gives nullptr.
HDC CreateCompatibleDC(HDC like) {
    int bits = layer::ScreenBitsPixel(), planes = layer::ScreenPlanes();
    if (like) {
        DeviceContext* dc = FindDC(like);
        if (!dc) return nullptr;
        bits = dc->surface->BitsPixel();
        planes = dc->surface->Planes();
    }
    return AddDC(MakeMemorySurface(bits, planes), true);
}

BOOL DeleteDC(HDC dc) { return RemoveDC(dc) ? TRUE : FALSE; }

namespace layer {
// Not a memory DC, so SelectObject refuses a bitmap on it.
HDC CreateSurfaceDC(std::unique_ptr<Surface> surface) { return gdi::AddDC(std::move(surface), false); }
Surface* SurfaceOf(HDC dc) {
    DeviceContext* d = FindDC(dc);
    return d ? d->surface.get() : nullptr;
}
}  // namespace layer

// Returns the handle the slot of the same kind held before, moving one selection count from it to
// the new object; an unknown context or object gives nullptr.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = FindDC(handle);
    Object* o = Find(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ* slot = nullptr;
    if (std::holds_alternative<Pen>(o->data)) slot = &dc->pen;
    if (std::holds_alternative<Brush>(o->data)) slot = &dc->brush;
    if (std::holds_alternative<Font>(o->data)) slot = &dc->font;
    if (auto* bitmap = std::get_if<Bitmap>(&o->data)) {
        // A bitmap goes into one memory DC at a time.
        if (!dc->memory) return nullptr;
        // A non-stock bitmap already in another DC is refused; selecting it again into the same DC
        // is allowed, and a stock bitmap may sit in any number of DCs.
        if (bitmap->selectedInto && bitmap->selectedInto != handle && !o->stock) return nullptr;
        if (auto* old = FindAs<Bitmap>(dc->bitmap)) old->selectedInto = nullptr;
        if (!o->stock) bitmap->selectedInto = handle;
        // The stock bitmap leaves the surface with no bitmap attached.
        AttachBitmap(*dc, o->stock ? nullptr : bitmap);
        slot = &dc->bitmap;
    }
    if (!slot) return nullptr;  // palettes go through SelectPalette
    HGDIOBJ previous = *slot;
    Hold(previous, -1);
    *slot = object;
    o->selections += 1;
    return previous;
}

// The same count exchange as SelectObject, for palettes only; forceBackground has no effect.
HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL /*forceBackground*/) {
    DeviceContext* dc = FindDC(handle);
    Object* o = Find(palette);
    if (!dc || !o || !std::holds_alternative<Palette>(o->data)) return nullptr;
    HGDIOBJ previous = dc->palette;
    Object* old = Find(previous);
    if (old) old->selections -= 1;
    dc->palette = palette;
    o->selections += 1;
    return previous;
}

// Every display we draw on holds true colours: the colours of a picture show as they are
// and there is nothing to map into a hardware palette.
UINT RealizePalette(HDC handle) { return FindDC(handle) ? 0 : static_cast<UINT>(-1); }

int GetDeviceCaps(HDC handle, int index) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    const layer::Surface& s = *dc->surface;
    // Depth is bits per pixel times planes: 4 bits on 1 plane gives NUMCOLORS 16, 24 bits gives
    // -1, and RC_PALETTE is reported only at depth 8.
    int depth = s.BitsPixel() * s.Planes();
    switch (index) {
        case HORZRES: return s.Width();
        case VERTRES: return s.Height();
        case BITSPIXEL: return s.BitsPixel();
        case PLANES: return s.Planes();
        case LOGPIXELSX:
        case LOGPIXELSY: return s.LogPixels();
        case NUMCOLORS: return depth >= 1 && depth <= 8 ? 1 << depth : -1;
        case RASTERCAPS:
            return 0x0001 /* BitBlt */ | 0x0008 /* bitmaps over 64 KB */ | (depth == 8 ? RC_PALETTE : 0);
        default: return 0;
    }
}

int SetMapMode(HDC handle, int mode) {
    DeviceContext* dc = FindDC(handle);
    // Only MM_TEXT is drawn: the program works in device pixels throughout.
    if (!dc || mode != MM_TEXT) return 0;
    // The previous mode comes back on success; 0 means the call was refused.
    int previous = dc->mapMode;
    dc->mapMode = mode;
    return previous;
}

int SetBkMode(HDC handle, int mode) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return 0x80000000;  // the classic "invalid colour"
    COLORREF previous = dc->textColor;
    // Only the low 24 bits are kept: 0x02FF0000 is stored as 0xFF0000.
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

DWORD SetViewportOrg(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    QPoint previous = dc->origin;
    dc->origin = QPoint(x, y);
    // Each coordinate is cut to 16 bits, so an x of -1 becomes 0xFFFF in the low word.
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(previous.x()), static_cast<WORD>(previous.y())));
}

int Escape(HDC handle, int escape, int count, const void* input, void* output) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return -1;
    // The surface gets the handle too; an unknown context gives -1, which the Escape contract
    // counts as failure.
    return dc->surface->Escape(handle, escape, count, input, output);
}
