// Internal to the drawing side of the layer: the table of GDI objects and device contexts
// behind the program's handles. Handles are numbers looked up here, so a stale or made-up
// handle is simply not found; nothing is ever reached through a handle's bits.
#pragma once

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gdi/gdi_surface.h"

class QPainter;

namespace layer {
// The bytes of a bitmap resource by its upper-case name: a test's override first, then the
// program's own; nullopt when there is none.
std::optional<std::vector<BYTE>> BitmapResourceBytes(const std::string& upperName);
// The failure stage a test set for a resource name (1 find, 2 load, 3 lock), 0 for none.
int ResourceFailureStage(const std::string& upperName);
}  // namespace layer

namespace layer::gdi {

struct Pen {
    int style = PS_SOLID;
    int width = 1;  // 0 draws one pixel wide, as 1 does
    COLORREF color = 0;
};
struct Brush {
    COLORREF color = 0;
    int hatch = -1;  // -1 solid
};
struct Font {
    int height = 0;  // < 0 character height, > 0 cell height, 0 the device's default
    int weight = FW_NORMAL;
    bool italic = false, underline = false, strikeOut = false;
    std::string face;  // as asked for
    BYTE pitchAndFamily = 0;
    bool system = false;  // the stock font: the desktop's own
};
struct Bitmap {
    QImage image;  // Format_RGB32
    int bitsPixel = 32;
    HDC selectedInto = nullptr;
};
struct Palette {
    std::vector<PALETTEENTRY> entries;
};

struct Object {
    std::variant<Pen, Brush, Font, Bitmap, Palette> data;
    bool stock = false;  // never deleted, not counted
    int selections = 0;  // device contexts that have it selected
};

// The object behind a handle, or nullptr.
Object* Find(HGDIOBJ handle);
template <class T>
T* FindAs(HGDIOBJ handle) {
    Object* o = Find(handle);
    return o ? std::get_if<T>(&o->data) : nullptr;
}
HGDIOBJ Add(Object object);

// The stock objects every new device context starts with.
HGDIOBJ StockPen();
HGDIOBJ StockBrush();
HGDIOBJ StockFont();
HGDIOBJ StockBitmap();  // 1 x 1; a memory DC holding it has nothing to copy from
HGDIOBJ StockPalette();

struct DeviceContext {
    std::unique_ptr<Surface> surface;
    bool memory = false;  // a bitmap may be selected into it
    HGDIOBJ pen, brush, font, bitmap, palette;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    QPoint origin;    // viewport origin, device pixels
    QPoint position;  // current position, logical units

    // What the selected objects last resolved to, so that a graph's thousand texts and lines
    // do not build the same Qt font, metrics, pen and brush again for every call. Objects
    // never change once made and handles are never reused, so the handle is the key.
    struct {
        HGDIOBJ handle = nullptr;
        QFont font;
        std::optional<QFontMetrics> metrics;
    } fontCache;
    struct {
        HGDIOBJ handle = nullptr;
        QPen pen;
    } penCache;
    struct {
        HGDIOBJ handle = nullptr;
        QBrush brush;
    } brushCache;
};

DeviceContext* FindDC(HDC dc);
HDC AddDC(std::unique_ptr<Surface> surface, bool memory);
// Deselects everything the DC holds and destroys it with its surface.
bool RemoveDC(HDC dc);
int LiveDCs();

// The surface of a memory DC: draws into the image of the bitmap selected into it.
std::unique_ptr<Surface> MakeMemorySurface(int bitsPixel, int planes);
// Selecting into a memory DC moves its surface's painter to the bitmap's image; nullptr
// (the stock bitmap) leaves it drawing nowhere.
void AttachBitmap(DeviceContext& dc, Bitmap* bitmap);

// The font the DC's selected font resolves to on its device, and its metrics there.
const QFont& ResolvedFont(DeviceContext& dc);
const QFontMetrics& ResolvedMetrics(DeviceContext& dc);
// A logical point of the DC in device pixels (viewport origin added), kept in a range
// that no device reaches, so any arithmetic on it stays defined.
QPoint ToDevice(const DeviceContext& dc, int x, int y);
// The painter of the DC's surface with the DC's pen, brush and background set, or nullptr.
QPainter* PreparedPainter(DeviceContext& dc);
// Whether the painter draws on an image in device pixels, where a shape may be laid as a
// ready-made picture (gdi_stamps.cpp).
bool CanStamp(const QPainter* painter);
// The image a painter draws on when its pixels may be written directly: a raster painter
// on a 32-bit image of its own (writing cannot make it copy itself away from the painter),
// with no clip, no transform and plain SourceOver; nullptr otherwise.
QImage* DirectImage(QPainter* painter);
// Where a painter's pixels may be written directly, moved or not: a raster painter on a
// 32-bit image of its own (a window's picture when it paints a widget) in whole-pixel
// steps, with no clip of its own, plain SourceOver and full opacity. A device pixel p is
// the image's pixel p + offset, and only the image's pixels inside clip (what the paint
// under way may change) may be written. No image when the painter must draw itself.
struct DirectPixels {
    QImage* image = nullptr;
    QPoint offset;
    QRect clip;
};
DirectPixels DirectTarget(QPainter* painter);
// Draws a shape through a picture kept under the key plus the painter's pen, brush and
// background (the brush only when `filled`): `draw` paints it once with the painter it is given, its point
// `at` moved to the given point; `bounds` (around `at`) holds every pixel it may cover. False when the
// painter cannot take pictures, the shape is too large or seen for the first time; nothing
// is drawn then. Only for shapes drawn without antialiasing.
bool DrawStamped(QPainter* painter, std::string key, QPoint at, QRect bounds, bool filled,
                 const std::function<void(QPainter&, QPoint)>& draw);
// Fills a call record with the DC's current colours and pen/brush state.
scripted::DrawCall MakeCall(const DeviceContext& dc, const char* op, std::vector<int> args);

// A bitmap object from the bytes of a bitmap resource, or nullptr when they do not hold a
// bitmap we can read whole.
HBITMAP BitmapFromResource(const std::vector<BYTE>& bytes);

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace layer::gdi
