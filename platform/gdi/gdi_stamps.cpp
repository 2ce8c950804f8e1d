// Shapes drawn again and again as ready-made pictures. A graph draws a thousand short wide
// lines and hundreds of markers that differ only in where they are; stroking a round-capped
// wide line or an ellipse outline costs Qt far more than copying the few hundred pixels it
// covers. Without antialiasing every pixel of such a shape is either painted fully or left
// alone, so the shape drawn once onto a transparent picture and that picture laid over the
// device with SourceOver give exactly the pixels drawing it there would. On an image that
// nothing clips, the picture's opaque runs are simply copied, which is what SourceOver of an
// opaque pixel comes to. A shape is drawn directly the first time it is seen, so a picture
// is made only for what is drawn again.
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_state.h"

namespace layer::gdi {

namespace {

struct Stamp {
    QImage image;   // premultiplied; only what the shape covers
    QPoint offset;  // of the image's top-left corner from the point the shape is drawn at
    // The runs of opaque pixels, row by row, when every pixel is opaque or empty: then
    // laying the picture is copying them.
    struct Run {
        int y, x, length;
    };
    std::vector<Run> runs;
    bool binary = true;  // no pixel is partly covered
    bool made = false;   // false: seen once and drawn directly
};

// Keyed by everything that decides the pixels. Bounded: a picture of the graph needs a few
// hundred shapes, and the whole lot is dropped if something draws endlessly varied ones.
std::unordered_map<std::string, Stamp>& Stamps() {
    static std::unordered_map<std::string, Stamp> stamps;
    return stamps;
}
constexpr std::size_t kMaxStamps = 8192;
constexpr int kMaxWidth = 1024, kMaxHeight = 1024;

// A picture of the largest stamp's size that stamps are drawn on first; never freed, so
// that nothing of Qt's is torn down after the application.
QImage& Scratch() {
    static auto* picture = new QImage(kMaxWidth, kMaxHeight, QImage::Format_ARGB32_Premultiplied);
    return *picture;
}

void Append(std::string& key, int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }

}  // namespace

bool CanStamp(const QPainter* painter) {
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QPaintDevice* device = painter->device();
    return device && device->devicePixelRatio() == 1.0 && painter->deviceTransform().isIdentity();
}

// The image a painter draws on when its pixels may be written directly: a raster painter
// on a 32-bit image of its own (writing cannot make it copy itself away from the painter),
// with no clip, no transform and plain SourceOver.
QImage* DirectImage(QPainter* painter) {
    if (!CanStamp(painter) || painter->hasClipping() || painter->device()->devType() != QInternal::Image ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto* image = static_cast<QImage*>(painter->device());
    const QImage::Format format = image->format();
    if (!image->isDetached() || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                                 format != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return image;
}

DirectPixels DirectTarget(QPainter* painter) {
    QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = painter->device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || device->devicePixelRatio() != 1.0 ||
        painter->hasClipping() || painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->opacity() != 1.0)
        return {};
    // A widget's painter draws into its window's picture, moved to where the widget lies.
    QPaintDevice* drawn = engine->paintDevice();
    if (!drawn || drawn->devType() != QInternal::Image) return {};
    auto* image = static_cast<QImage*>(drawn);
    const QImage::Format format = image->format();
    if (!image->isDetached() || image->devicePixelRatio() != 1.0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied))
        return {};
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate) return {};
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (offset.x() != transform.dx() || offset.y() != transform.dy()) return {};
    // What the paint may change: all of the picture, or the one box being painted.
    QRect clip = image->rect();
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1) return {};
        clip &= system.boundingRect();
    }
    return {image, offset, clip};
}

bool DrawStamped(QPainter* painter, std::string key, QPoint at, QRect bounds, bool filled,
                 const std::function<void(QPainter&, QPoint)>& draw) {
    if (!CanStamp(painter) || bounds.isEmpty() || bounds.width() > kMaxWidth || bounds.height() > kMaxHeight)
        return false;
    // A line leaves the brush unused: its picture serves under any brush.
    const QBrush brush = filled ? painter->brush() : QBrush(Qt::NoBrush);
    const QPoint corner = at + bounds.topLeft();
    const bool patterned = brush.style() != Qt::NoBrush && brush.style() != Qt::SolidPattern;
    // A hatch is laid from the device's origin, so where the shape falls in its 8 x 8 cell counts.
    if (patterned) {
        Append(key, ((corner.x() % 8) + 8) % 8);
        Append(key, ((corner.y() % 8) + 8) % 8);
        Append(key, painter->backgroundMode());
        Append(key, static_cast<int>(painter->background().color().rgba()));
    }
    Append(key, bounds.left());
    Append(key, bounds.top());
    Append(key, bounds.width());
    Append(key, bounds.height());
    const QPen& pen = painter->pen();
    Append(key, pen.style());
    Append(key, pen.width());
    Append(key, pen.capStyle());
    Append(key, pen.joinStyle());
    Append(key, static_cast<int>(pen.color().rgba()));
    Append(key, brush.style());
    Append(key, static_cast<int>(brush.color().rgba()));
    Append(key, static_cast<int>(painter->renderHints()));

    auto& stamps = Stamps();
    auto found = stamps.find(key);
    // A shape seen for the first time is drawn directly: a picture pays only when it is laid
    // again, and a window being resized draws every shape at a new size each time.
    if (found == stamps.end()) {
        if (stamps.size() >= kMaxStamps) stamps.clear();
        stamps.emplace(std::move(key), Stamp{});
        return false;
    }
    if (!found->second.made) {
        const QRect area(QPoint(0, 0), bounds.size());
        // Drawn on a picture kept for the purpose: a painter begins on a new picture slowly.
        QImage& image = Scratch();
        {
            QPainter p(&image);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(area, Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setClipRect(area);
            p.setRenderHints(painter->renderHints());
            p.setPen(pen);
            p.setBrush(brush);
            if (patterned) {
                p.setBrushOrigin(-corner.x(), -corner.y());
                p.setBackgroundMode(painter->backgroundMode());
                p.setBackground(painter->background());
            }
            draw(p, -bounds.topLeft());
        }
        // Keep only the covered part: the fewer pixels laid over the device, the faster.
        int left = area.width(), right = -1, top = area.height(), bottom = -1;
        for (int y = 0; y < area.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                if (qAlpha(line[x]) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        Stamp& stamp = found->second;
        stamp.made = true;
        if (right >= 0) {
            stamp.image = image.copy(left, top, right - left + 1, bottom - top + 1);
            stamp.offset = bounds.topLeft() + QPoint(left, top);
            for (int y = 0; y < stamp.image.height() && stamp.binary; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(y));
                for (int x = 0; x < stamp.image.width() && stamp.binary; ++x) {
                    const int alpha = qAlpha(line[x]);
                    if (alpha != 0 && alpha != 255) stamp.binary = false;
                    if (alpha != 255) continue;
                    if (x > 0 && qAlpha(line[x - 1]) == 255)
                        ++stamp.runs.back().length;
                    else
                        stamp.runs.push_back({y, x, 1});
                }
            }
        }
    }
    const Stamp& stamp = found->second;
    if (stamp.image.isNull()) return true;
    const QPoint place = at + stamp.offset;
    QImage* target = DirectImage(painter);
    // Over opaque pixels SourceOver leaves exactly the picture's pixel, which an RGB32 or
    // premultiplied image stores as it is.
    if (target && stamp.binary && target->format() != QImage::Format_ARGB32) {
        const int width = target->width(), height = target->height();
        uchar* bits = target->bits();
        const qsizetype stride = target->bytesPerLine();
        const uchar* source = stamp.image.constBits();
        const qsizetype sourceStride = stamp.image.bytesPerLine();
        for (const Stamp::Run& run : stamp.runs) {
            const int y = place.y() + run.y;
            if (y < 0 || y >= height) continue;
            int x = place.x() + run.x, from = run.x, length = run.length;
            if (x < 0) {
                from -= x;
                length += x;
                x = 0;
            }
            length = std::min(length, width - x);
            if (length <= 0) continue;
            std::memcpy(bits + y * stride + x * qsizetype(sizeof(QRgb)),
                        source + run.y * sourceStride + from * qsizetype(sizeof(QRgb)),
                        static_cast<std::size_t>(length) * sizeof(QRgb));
        }
        return true;
    }
    painter->drawImage(place, stamp.image);
    return true;
}

}  // namespace layer::gdi
