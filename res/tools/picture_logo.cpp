// The About box logo: a runner in mid-stride beside the word "Footlog", a trail of
// footprints under it, on a dark ground that sits well in the dialog's black rectangle.
// Drawn four times larger, scaled down smoothly and reduced to 16 colours.
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "pictures.h"

namespace {

constexpr int kWidth = 204, kHeight = 75, kScale = 4;

const QColor kOrange(0xff, 0x8f, 0x2e);
const QColor kWhite(0xf4, 0xf7, 0xfa);
const QColor kTeal(0x6f, 0xc6, 0xc0);

void Runner(QPainter& p) {
    QPen limb(kOrange, 5.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(limb);
    p.setBrush(Qt::NoBrush);
    auto path = [&](std::initializer_list<QPointF> points) {
        QPainterPath a;
        auto it = points.begin();
        a.moveTo(*it);
        for (++it; it != points.end(); ++it) a.lineTo(*it);
        p.drawPath(a);
    };
    // Back limbs a shade darker, so the stride reads.
    QPen back = limb;
    back.setColor(kOrange.darker(135));
    p.setPen(back);
    path({{31, 24}, {22, 30}, {16, 25}});  // back arm
    path({{27, 41}, {19, 50}, {9, 52}});   // back leg, foot kicking up
    p.setPen(limb);
    path({{34, 20}, {27, 41}});                      // body, leaning into the run
    path({{31, 24}, {40, 31}, {46, 25}});            // front arm
    path({{27, 41}, {38, 48}, {35, 61}, {41, 62}});  // front leg, landing
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawEllipse(QPointF(38.5, 12.5), 5.6, 5.6);  // head
    // Speed lines behind.
    p.setPen(QPen(kTeal, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 31), QPointF(13, 31));
    p.drawLine(QPointF(6, 38), QPointF(17, 38));
    p.drawLine(QPointF(1, 45), QPointF(9, 45));
}

void Footprint(QPainter& p, QPointF at, bool left, double alpha) {
    QPainterPath print;
    print.addEllipse(QPointF(0.2, -1.6), 2.0, 2.7);   // ball
    print.addEllipse(QPointF(-0.1, 2.9), 1.5, 1.7);   // heel
    print.addEllipse(QPointF(-1.0, -5.0), 0.8, 0.8);  // big toe
    print.addEllipse(QPointF(0.6, -5.1), 0.55, 0.55);
    print.addEllipse(QPointF(1.8, -4.4), 0.5, 0.5);
    p.save();
    p.translate(at);
    p.rotate(90);  // walking to the right
    if (left) p.scale(-1, 1);
    QColor c = kTeal;
    c.setAlphaF(alpha);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(print);
    p.restore();
}

}  // namespace

IndexedPicture MakeLogo() {
    QImage big(kWidth * kScale, kHeight * kScale, QImage::Format_RGB32);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kScale, kScale);

    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, QColor(0x12, 0x26, 0x3a));
    ground.setColorAt(1, QColor(0x08, 0x12, 0x1e));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), ground);
    p.setPen(QPen(QColor(0x2a, 0x4a, 0x62), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));

    Runner(p);

    QFont word("Liberation Sans");
    word.setBold(true);
    word.setPixelSize(36);
    word.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    const double x = 57, baseline = 41, room = kWidth - x - 6;
    // As large as fits between the runner and the right edge.
    while (QFontMetricsF(word).horizontalAdvance("Footlog") > room) word.setPixelSize(word.pixelSize() - 1);
    QFontMetricsF m(word);
    QPainterPath foot, log;
    foot.addText(x, baseline, word, "Foot");
    log.addText(x + m.horizontalAdvance("Foot"), baseline, word, "log");
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawPath(foot.translated(1.2, 1.2));
    p.drawPath(log.translated(1.2, 1.2));
    p.setBrush(kWhite);
    p.drawPath(foot);
    p.setBrush(kOrange);
    p.drawPath(log);

    QFont small("Liberation Sans");
    small.setPixelSize(8);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    while (QFontMetricsF(small).horizontalAdvance("PERSONAL RUNNING LOG") > room && small.letterSpacing() > 0)
        small.setLetterSpacing(QFont::AbsoluteSpacing, small.letterSpacing() - 0.1);
    p.setFont(small);
    p.setPen(kTeal);
    p.drawText(QPointF(x + 2, 55), "PERSONAL RUNNING LOG");

    // A trail of footprints along the bottom, fading in towards the runner's way.
    for (int i = 0; i < 9; ++i) {
        double t = i / 8.0;
        Footprint(p, QPointF(64 + i * 16.0, 66.5 + (i % 2 ? 2.6 : -2.6)), i % 2 == 0, 0.3 + 0.6 * t);
    }
    p.end();

    QImage small75 = big.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Quantize(small75, 16, 4);
}
