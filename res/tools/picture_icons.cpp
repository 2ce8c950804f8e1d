// The icons: the program's own (two footprints on a rounded square), the exclamation and
// question signs, and a hand pointing left or right. Each is drawn in a 32-unit square and
// scaled, so the desktop sizes are as sharp as the resource.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "pictures.h"

const char* const kIconNames[5] = {"DEFAULTICON", "EXCLAMATION", "QUESTION", "LEFT_HAND", "RIGHT_HAND"};

namespace {

// A right footprint, toes up, about 14 units long, centred on the origin.
QPainterPath RightFootprint() {
    // The sole in one smooth outline: the ball, the outer edge, the heel, the inner arch.
    QPainterPath sole;
    sole.moveTo(-2.9, -2.2);
    sole.cubicTo(-2.9, -4.6, 2.9, -4.8, 3.4, -2.0);
    sole.cubicTo(3.8, 0.4, 2.6, 2.2, 2.4, 4.2);
    sole.cubicTo(2.3, 7.4, -2.5, 7.6, -2.4, 4.4);
    sole.cubicTo(-2.3, 2.6, -1.2, 1.2, -1.6, -0.4);
    sole.cubicTo(-1.8, -1.2, -2.9, -1.4, -2.9, -2.2);
    sole.closeSubpath();
    struct Toe {
        double x, y, r;
    } toes[] = {
        {-1.9, -5.9, 1.25}, {0.4, -6.4, 0.9}, {1.95, -5.9, 0.8}, {3.15, -5.0, 0.7}, {3.95, -3.8, 0.6}};
    for (const Toe& t : toes) sole.addEllipse(QPointF(t.x, t.y), t.r, t.r * 1.1);
    return sole;
}

void DefaultIcon(QPainter& p) {
    QPainterPath square;
    square.addRoundedRect(QRectF(1.5, 1.5, 29, 29), 6.5, 6.5);
    QLinearGradient fill(0, 1.5, 0, 30.5);
    fill.setColorAt(0, QColor(0x2b, 0xb5, 0x8f));
    fill.setColorAt(1, QColor(0x15, 0x5e, 0x8c));
    p.fillPath(square, fill);
    p.setPen(QPen(QColor(0x0d, 0x3d, 0x5c), 1.0));
    p.drawPath(square);
    // A soft light across the top.
    QLinearGradient shine(0, 2, 0, 16);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath top;
    top.addRoundedRect(QRectF(2.5, 2.5, 27, 13), 5.5, 5.5);
    p.fillPath(top, shine);

    QPainterPath right = RightFootprint();
    QTransform mirror = QTransform::fromScale(-1, 1);
    QPainterPath left = mirror.map(right);
    auto place = [&](const QPainterPath& foot, double x, double y, double angle, double scale) {
        QTransform t;
        t.translate(x, y);
        t.rotate(angle);
        t.scale(scale, scale);
        return t.map(foot);
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));  // shadow
    p.drawPath(place(left, 11.2, 21.2, -14, 0.98));
    p.drawPath(place(right, 21.2, 12.2, 14, 0.98));
    p.setBrush(QColor(0xfb, 0xfd, 0xff));
    p.drawPath(place(left, 10.6, 20.5, -14, 0.98));
    p.drawPath(place(right, 20.6, 11.5, 14, 0.98));
}

void Exclamation(QPainter& p) {
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    QLinearGradient fill(0, 2, 0, 29);
    fill.setColorAt(0, QColor(0xff, 0xd8, 0x4a));
    fill.setColorAt(1, QColor(0xf0, 0x9a, 0x10));
    p.setPen(QPen(QColor(0x7a, 0x4c, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x1c, 0x05));
    QPainterPath bar;
    bar.moveTo(14.3, 10.0);
    bar.lineTo(17.7, 10.0);
    bar.lineTo(16.9, 21.0);
    bar.lineTo(15.1, 21.0);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(16, 24.6), 1.9, 1.9);
}

void Question(QPainter& p) {
    QRadialGradient fill(QPointF(12, 10), 20);
    fill.setColorAt(0, QColor(0x6c, 0xb4, 0xff));
    fill.setColorAt(1, QColor(0x1d, 0x5a, 0xb8));
    p.setPen(QPen(QColor(0x12, 0x3c, 0x80), 1.2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(16, 16), 14.2, 14.2);
    // The mark drawn as strokes: a hook and a dot.
    QPainterPath hook;
    hook.moveTo(11.6, 12.2);
    hook.cubicTo(11.6, 8.2, 14.0, 6.8, 16.2, 6.8);
    hook.cubicTo(19.0, 6.8, 20.8, 8.6, 20.8, 11.2);
    hook.cubicTo(20.8, 14.2, 16.4, 14.8, 16.2, 18.2);
    hook.lineTo(16.2, 19.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16.2, 24.2), 2.0, 2.0);
}

// A hand pointing right: cuff, fist with curled fingers and thumb, the index stretched out.
void RightHand(QPainter& p) {
    const QColor skin(0xf7, 0xcf, 0xa4), shade(0xe3, 0xa9, 0x78), line(0x7a, 0x48, 0x22);
    QPen outline(line, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Sleeve and cuff.
    p.setPen(outline);
    p.setBrush(QColor(0x2f, 0x5d, 0x9e));
    p.drawRoundedRect(QRectF(0.8, 10.0, 4.6, 15.0), 1.2, 1.2);
    p.setBrush(QColor(0xf4, 0xf6, 0xfa));
    p.drawRoundedRect(QRectF(4.6, 10.8, 4.0, 13.4), 1.0, 1.0);
    // Fist.
    QLinearGradient fill(0, 9, 0, 25);
    fill.setColorAt(0, skin);
    fill.setColorAt(1, shade);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(7.8, 9.6, 13.0, 14.6), 4.2, 4.2);
    // The index finger, pointing.
    p.drawRoundedRect(QRectF(16.0, 9.6, 14.6, 4.6), 2.3, 2.3);
    // Three curled fingers, their knuckles to the front.
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(15.0, 14.2 + i * 3.3, 7.4 - i * 0.6, 3.3), 1.6, 1.6);
    // The thumb across the fist.
    p.setBrush(skin);
    QPainterPath thumb;
    thumb.moveTo(9.6, 15.2);
    thumb.cubicTo(12.0, 13.4, 16.0, 13.6, 18.6, 14.4);
    thumb.cubicTo(19.8, 14.8, 19.6, 16.6, 18.2, 16.7);
    thumb.cubicTo(15.4, 16.9, 12.4, 17.0, 10.2, 18.0);
    thumb.closeSubpath();
    p.drawPath(thumb);
    // A nail at the fingertip.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 228));
    p.drawRoundedRect(QRectF(26.6, 10.5, 2.8, 2.0), 0.9, 0.9);
}

}  // namespace

QImage DrawIcon(const std::string& name, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    if (name == "DEFAULTICON") DefaultIcon(p);
    if (name == "EXCLAMATION") Exclamation(p);
    if (name == "QUESTION") Question(p);
    if (name == "RIGHT_HAND") RightHand(p);
    if (name == "LEFT_HAND") {
        p.translate(32, 0);
        p.scale(-1, 1);
        RightHand(p);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
