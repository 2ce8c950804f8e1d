// Lines, rectangles, ellipses and bitmap copies, exact in device pixels: shapes are drawn
// without antialiasing and with the classic rule that the right and bottom edges of a box
// lie just outside it.
#include <QPainter>
#include <algorithm>

#include "platform/gdi_state.h"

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

QPainter* PreparedPainter(DeviceContext& dc) {
    QPainter* painter = dc.surface->Painter();
    if (!painter) return nullptr;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const Pen* pen = FindAs<Pen>(dc.pen);
    if (!pen || pen->style == 5 /* PS_NULL */) {
        painter->setPen(Qt::NoPen);
    } else {
        QPen qpen(ToQColor(pen->color), std::max(1, pen->width));
        // Wide pens of the classic platform end and join round.
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(qpen);
    }
    const Brush* brush = FindAs<Brush>(dc.brush);
    if (!brush) {
        painter->setBrush(Qt::NoBrush);
    } else {
        painter->setBrush(QBrush(ToQColor(brush->color), brush->hatch < 0 ? Qt::SolidPattern : HatchStyle(brush->hatch)));
    }
    painter->setBrushOrigin(0, 0);
    // The background mode decides whether the gaps of a hatch show the picture behind.
    painter->setBackgroundMode(dc.bkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
    painter->setBackground(QBrush(ToQColor(dc.bkColor)));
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
    if (QPainter* painter = PreparedPainter(*dc)) painter->drawLine(from, to);
    return TRUE;
}

namespace {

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
        painter->drawRect(box);
    } else {
        painter->drawEllipse(box);
    }
    return TRUE;
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return Shape(dc, left, top, right, bottom, "Rectangle");
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) { return Shape(dc, left, top, right, bottom, "Ellipse"); }

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, DWORD rop) {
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
