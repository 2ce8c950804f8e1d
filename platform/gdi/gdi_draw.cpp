// Lines, rectangles, ellipses and bitmap copies, exact in device pixels: shapes are drawn
// without antialiasing and with the classic rule that the right and bottom edges of a box
// lie just outside it.
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdi/gdi_state.h"

namespace layer::gdi {

namespace {

constexpr int kFar = 1 << 24;  // beyond any device, well inside int

Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
        case 0: return Qt::HorPattern;
        case 1: return Qt::VerPattern;
        case 2: return Qt::FDiagPattern;
        case 3: return Qt::CrossPattern;
        case 4: return Qt::BDiagPattern;
        default: return Qt::DiagCrossPattern;
    }
}

}  // namespace

QPoint ToDevice(const DeviceContext& dc, int x, int y) {
    auto clampFar = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -kFar, kFar)); };
    return QPoint(clampFar(static_cast<long long>(x) + dc.origin.x()),
                  clampFar(static_cast<long long>(y) + dc.origin.y()));
}

namespace {

// The Qt pen and brush of the DC's selected objects, made again only when another object
// is selected.
const QPen& CurrentPen(DeviceContext& dc) {
    auto& cache = dc.penCache;
    if (cache.handle == dc.pen) return cache.pen;
    const Pen* pen = FindAs<Pen>(dc.pen);
    if (!pen || pen->style == 5 /* PS_NULL */) {
        cache.pen = QPen(Qt::NoPen);
    } else {
        cache.pen = QPen(ToQColor(pen->color), std::max(1, pen->width));
        // Wide pens of the classic platform end and join round.
        cache.pen.setCapStyle(Qt::RoundCap);
        cache.pen.setJoinStyle(Qt::RoundJoin);
    }
    cache.handle = dc.pen;
    return cache.pen;
}

const QBrush& CurrentBrush(DeviceContext& dc) {
    auto& cache = dc.brushCache;
    if (cache.handle == dc.brush) return cache.brush;
    const Brush* brush = FindAs<Brush>(dc.brush);
    if (!brush)
        cache.brush = QBrush(Qt::NoBrush);
    else
        cache.brush =
            QBrush(ToQColor(brush->color), brush->hatch < 0 ? Qt::SolidPattern : HatchStyle(brush->hatch));
    cache.handle = dc.brush;
    return cache.brush;
}

}  // namespace

// Only what differs is set: each setting makes the painter's engine prepare its fills again.
QPainter* PreparedPainter(DeviceContext& dc) {
    QPainter* painter = dc.surface->Painter();
    if (!painter) return nullptr;
    if (painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing, false);
    if (painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(CurrentPen(dc));  // an equal pen is not set again
    const QBrush& brush = CurrentBrush(dc);
    if (painter->brush() != brush) painter->setBrush(brush);
    if (painter->brushOrigin() != QPoint(0, 0)) painter->setBrushOrigin(0, 0);
    // The background mode decides whether the gaps of a hatch show the picture behind.
    Qt::BGMode mode = dc.bkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode;
    if (painter->backgroundMode() != mode) painter->setBackgroundMode(mode);
    QColor background = ToQColor(dc.bkColor);
    if (painter->background().style() != Qt::SolidPattern || painter->background().color() != background)
        painter->setBackground(QBrush(background));
    return painter;
}

}  // namespace layer::gdi

using namespace layer::gdi;

DWORD MoveTo(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    QPoint previous = dc->position;
    dc->position = QPoint(x, y);
    QPoint d = ToDevice(*dc, x, y);
    dc->surface->Record(MakeCall(*dc, "MoveTo", {d.x(), d.y()}));
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(previous.x()), static_cast<WORD>(previous.y())));
}

BOOL LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return FALSE;
    QPoint from = ToDevice(*dc, dc->position.x(), dc->position.y());
    QPoint to = ToDevice(*dc, x, y);
    dc->position = QPoint(x, y);
    dc->surface->Record(MakeCall(*dc, "LineTo", {to.x(), to.y()}));
    QPainter* painter = PreparedPainter(*dc);
    if (!painter) return TRUE;
    const QPen& pen = painter->pen();
    if (pen.style() != Qt::NoPen && pen.width() > 1) {
        // A wide line is the same few pixels wherever it lies: laid as a picture when it can be.
        const QPoint d = to - from;
        const int reach = pen.width() + 2;
        QRect bounds(QPoint(std::min(0, d.x()) - reach, std::min(0, d.y()) - reach),
                     QPoint(std::max(0, d.x()) + reach, std::max(0, d.y()) + reach));
        std::string key = "L";
        key += std::to_string(d.x()) + "," + std::to_string(d.y());
        if (DrawStamped(painter, std::move(key), from, bounds, false,
                        [d](QPainter& p, QPoint at) { p.drawLine(at, at + d); }))
            return TRUE;
    }
    painter->drawLine(from, to);
    return TRUE;
}

namespace {

int FloorMod(int v, int m) { return ((v % m) + m) % m; }

// A diagonal cross hatch over a large box, drawn as its lines: the same pixels as the
// 8 x 8 pattern brush (x - y and x + y + 1 multiples of 8, counted from the device's
// origin), without blending a pattern over every pixel of the graph's plot area.
void DiagonalCross(const DeviceContext& dc, QPainter* painter, QRect area, QColor color) {
    // Only what the device can show; a box far larger than the page would mean millions of lines.
    area &= QRect(0, 0, dc.surface->Width(), dc.surface->Height());
    if (area.isEmpty()) return;
    // On an image of 32-bit pixels (a memory bitmap, or the picture of the window being
    // painted), the lines are set row by row: a line drawn pixel by pixel down the picture
    // touches a new row of memory at every pixel.
    if (const DirectPixels target = DirectTarget(painter); target.image) {
        if (dc.bkMode == OPAQUE) painter->fillRect(area, ToQColor(dc.bkColor));
        const QRgb ink = 0xff000000u | (color.rgba() & 0xffffffu);
        const QRect pixels = area.translated(target.offset) & target.clip;
        // The pattern counts from the device's origin, which lies at offset in the image.
        const int left = pixels.left() - target.offset.x();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(target.image->scanLine(y));
            // Every cache line of a row gets a pixel, and the rows were just painted over
            // (the tiled background) and pushed out of the nearer caches: asking for the
            // next row while this one is set cuts the wait for memory by about a third.
            if (y < pixels.bottom()) {
                const char* next = reinterpret_cast<const char*>(target.image->constScanLine(y + 1));
                for (int byte = pixels.left() * 4; byte <= pixels.right() * 4; byte += 64)
                    __builtin_prefetch(next + byte, 1);
            }
            const int deviceY = y - target.offset.y();
            const int right = pixels.right();
            // Falling lines where x - y is a multiple of 8, rising ones where x + y + 1 is: both
            // families repeat every 8 pixels, so one pass sets a pixel of each, the nearer first.
            int near = pixels.left() + FloorMod(deviceY - left, 8);
            int far = pixels.left() + FloorMod(7 - deviceY - left, 8);
            if (far < near) std::swap(near, far);
            const int gap = far - near;
            int x = near;
            for (int pairs = far <= right ? (right - far) / 8 + 1 : 0; pairs > 0; --pairs, x += 8) {
                row[x] = ink;
                row[x + gap] = ink;
            }
            if (x <= right) row[x] = ink;
        }
        return;
    }
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    if (dc.bkMode == OPAQUE) painter->fillRect(area, ToQColor(dc.bkColor));
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    const int x0 = area.left(), x1 = area.right(), y0 = area.top(), y1 = area.bottom();
    QVector<QLine> lines;
    lines.reserve(((x1 - x0) + (y1 - y0)) / 4 + 4);
    // Falling lines x - y = d and rising lines x + y = s, each family 8 pixels apart.
    for (int d = (x0 - y1) + FloorMod(-(x0 - y1), 8); d <= x1 - y0; d += 8)
        lines.append(QLine(y0 + d, y0, y1 + d, y1));
    for (int s = (x0 + y0) + FloorMod(7 - (x0 + y0), 8); s <= x1 + y1; s += 8)
        lines.append(QLine(s - y0, y0, s - y1, y1));
    painter->drawLines(lines);
    painter->restore();
}

// A wide pen's outline of a box with nothing to fill inside it (the graph's frame over its
// hatch) as the bands it covers: Qt strokes a box of at least 2 x 2 pixels with a mitred
// pen of width w over the pixels from w / 2 outside its edges to (w - 1) / 2 inside them,
// and filling those bands gives the same pixels without laying out and scanning an outline.
// False where Qt must draw it: a thin, dashed or patterned pen, a brush, a tiny box, a
// painter that is not a raster one in whole device pixels.
bool DrawFrameBands(QPainter* painter, QRect box) {
    const QPen& pen = painter->pen();
    const QPaintEngine* engine = painter->paintEngine();
    const QTransform transform = painter->deviceTransform();
    if (pen.style() != Qt::SolidLine || pen.width() < 2 || pen.isCosmetic() ||
        pen.brush().style() != Qt::SolidPattern || pen.joinStyle() != Qt::MiterJoin ||
        painter->brush().style() != Qt::NoBrush || box.width() < 2 || box.height() < 2 || !engine ||
        engine->type() != QPaintEngine::Raster || painter->testRenderHint(QPainter::Antialiasing) ||
        transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return false;
    const int outside = pen.width() / 2, inside = (pen.width() - 1) / 2;
    const QColor color = pen.color();
    // The outline runs along x = left and x = left + width, y likewise.
    const QRect outer(QPoint(box.left() - outside, box.top() - outside),
                      QPoint(box.left() + box.width() + inside, box.top() + box.height() + inside));
    const QRect hole(QPoint(box.left() + inside + 1, box.top() + inside + 1),
                     QPoint(box.left() + box.width() - outside - 1, box.top() + box.height() - outside - 1));
    if (hole.isEmpty()) {
        painter->fillRect(outer, color);
        return true;
    }
    painter->fillRect(QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), hole.top() - 1)), color);
    painter->fillRect(QRect(QPoint(outer.left(), hole.bottom() + 1), QPoint(outer.right(), outer.bottom())),
                      color);
    painter->fillRect(QRect(QPoint(outer.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())), color);
    painter->fillRect(QRect(QPoint(hole.right() + 1, hole.top()), QPoint(outer.right(), hole.bottom())),
                      color);
    return true;
}

void DrawEllipse(QPainter& painter, QRect box) {
    if (painter.pen().style() == Qt::NoPen || painter.pen().width() <= 1) {
        painter.drawEllipse(box);
        return;
    }
    // A wide outline as a ring between two ellipses through the pixel centres: the same
    // band a stroke gives, at a fraction of the cost (markers come by the hundred).
    QRectF middle = QRectF(box).translated(0.5, 0.5);
    double half = painter.pen().widthF() / 2;
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(middle.adjusted(-half, -half, half, half));
    if (middle.width() > 2 * half && middle.height() > 2 * half)
        ring.addEllipse(middle.adjusted(half, half, -half, -half));
    QColor outline = painter.pen().color();
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(middle);
    painter.fillPath(ring, outline);
}

// Rectangle and Ellipse share the box rule: (left, top) inside, (right, bottom) outside.
BOOL Shape(HDC handle, int left, int top, int right, int bottom, const char* op) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return FALSE;
    QPoint a = ToDevice(*dc, left, top), b = ToDevice(*dc, right, bottom);
    dc->surface->Record(MakeCall(*dc, op, {a.x(), a.y(), b.x(), b.y()}));
    QRect span = QRect(a, b).normalized();  // a to b inclusive: one pixel more than the box
    QPainter* painter = PreparedPainter(*dc);
    // A painter's rectangle of width w covers w + 1 pixels with its pen.
    QRect box(span.left(), span.top(), span.width() - 2, span.height() - 2);
    if (!painter || box.width() < 0 || box.height() < 0) return TRUE;
    if (op[0] == 'R') {
        QPen pen = painter->pen();
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        const Brush* brush = FindAs<Brush>(dc->brush);
        if (brush && brush->hatch == HS_DIAGCROSS) {
            DiagonalCross(*dc, painter, QRect(box.left(), box.top(), box.width(), box.height()),
                          ToQColor(brush->color));
            painter->setBrush(Qt::NoBrush);
        }
        if (!DrawFrameBands(painter, box)) painter->drawRect(box);
    } else {
        const int reach = painter->pen().width() + 2;
        QRect bounds(-reach, -reach, box.width() + 2 * reach + 1, box.height() + 2 * reach + 1);
        std::string key = "E" + std::to_string(box.width()) + "," + std::to_string(box.height());
        auto ellipse = [size = box.size()](QPainter& p, QPoint at) { DrawEllipse(p, QRect(at, size)); };
        if (!DrawStamped(painter, std::move(key), box.topLeft(), bounds, true, ellipse))
            DrawEllipse(*painter, box);
    }
    return TRUE;
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return Shape(dc, left, top, right, bottom, "Rectangle");
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return Shape(dc, left, top, right, bottom, "Ellipse");
}

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
            DWORD rop) {
    DeviceContext* dest = FindDC(destHandle);
    DeviceContext* source = FindDC(sourceHandle);
    if (!dest || !source || rop != SRCCOPY || width <= 0 || height <= 0) return FALSE;
    // Only a memory DC holding a bitmap of the program's has something to copy.
    if (!source->memory) return FALSE;
    Object* held = Find(source->bitmap);
    if (!held || held->stock) return FALSE;
    const QImage* image = layer::BitmapImage(source->bitmap);
    if (!image) return FALSE;

    QPoint to = ToDevice(*dest, x, y);
    QPoint from = ToDevice(*source, sx, sy);
    dest->surface->Record(MakeCall(*dest, "BitBlt", {to.x(), to.y(), width, height, from.x(), from.y()}));

    // Cut the source rectangle to the bitmap, moving the destination with it.
    QRect wanted(from, QSize(std::min(width, 1 << 24), std::min(height, 1 << 24)));
    QRect part = wanted.intersected(image->rect());
    if (part.isEmpty()) return TRUE;
    QPoint at = to + (part.topLeft() - wanted.topLeft());
    QPainter* painter = PreparedPainter(*dest);
    if (!painter) return TRUE;
    if (dest == source) {
        QImage copy = image->copy(part);  // copying a bitmap onto itself reads the old pixels
        painter->drawImage(at, copy);
    } else {
        painter->drawImage(at, *image, part);
    }
    return TRUE;
}
