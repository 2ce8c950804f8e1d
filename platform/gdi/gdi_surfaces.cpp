// The surfaces of the screen side: a window's paint event, a memory bitmap, an image the
// caller owns and the screen measured without drawing; and the screen's depth.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "platform/gdi/gdi_state.h"

namespace layer {

int ScreenBitsPixel() {
    if (Script().depthBits > 0) return Script().depthBits;
    QScreen* screen = QGuiApplication::primaryScreen();
    int depth = screen ? screen->depth() : 24;
    return depth > 0 ? depth : 24;
}

int ScreenPlanes() { return Script().depthBits > 0 ? std::max(1, Script().depthPlanes) : 1; }

namespace {

QSize ScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

int ScreenDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    return dpi > 0 ? dpi : 96;
}

// A paint event's painter; whatever the DC sets on it is put back when the DC goes.
class PaintSurface final : public Surface {
public:
    PaintSurface(QPainter* painter, int width, int height)
        : painter_(painter), width_(width), height_(height) {
        if (painter_) painter_->save();
    }
    ~PaintSurface() override {
        if (painter_) painter_->restore();
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int LogPixels() const override { return ScreenDpi(); }
    QPainter* Painter() override { return painter_; }

private:
    QPainter* painter_;
    int width_, height_;
};

// Draws into an image: the bitmap selected into a memory DC, or an image of the caller.
class ImageSurface final : public Surface {
public:
    ImageSurface(int bitsPixel, int planes, QImage* image)
        : bits_(bitsPixel), planes_(planes), image_(image) {}
    ~ImageSurface() override { Flush(); }
    int Width() const override { return image_ ? image_->width() : 1; }
    int Height() const override { return image_ ? image_->height() : 1; }
    int BitsPixel() const override { return bits_; }
    int Planes() const override { return planes_; }
    int LogPixels() const override { return ScreenDpi(); }
    QPainter* Painter() override {
        if (!image_ || image_->isNull()) return nullptr;
        if (!painter_) painter_ = std::make_unique<QPainter>(image_);
        return painter_->isActive() ? painter_.get() : nullptr;
    }
    void Flush() override { painter_.reset(); }
    void SetImage(QImage* image) {
        Flush();
        image_ = image;
    }

private:
    int bits_, planes_;
    QImage* image_;
    std::unique_ptr<QPainter> painter_;
};

// The screen, for measuring: depth, resolution, fonts. Nothing drawn on it shows.
class ScreenInfoSurface final : public Surface {
public:
    int Width() const override { return ScreenSize().width(); }
    int Height() const override { return ScreenSize().height(); }
    int LogPixels() const override { return ScreenDpi(); }
    QPainter* Painter() override { return nullptr; }
};

}  // namespace

HDC CreatePainterDC(QPainter* painter, int width, int height) {
    return gdi::AddDC(std::make_unique<PaintSurface>(painter, width, height), false);
}

HDC CreateScreenInfoDC() { return gdi::AddDC(std::make_unique<ScreenInfoSurface>(), false); }

void DeleteLayerDC(HDC dc) { gdi::RemoveDC(dc); }

HDC CreateImageDC(QImage* image) {
    return gdi::AddDC(std::make_unique<ImageSurface>(ScreenBitsPixel(), ScreenPlanes(), image), false);
}

namespace gdi {

std::unique_ptr<Surface> MakeMemorySurface(int bitsPixel, int planes) {
    return std::make_unique<ImageSurface>(bitsPixel, planes, nullptr);
}

void AttachBitmap(DeviceContext& dc, Bitmap* bitmap) {
    auto* surface = dynamic_cast<ImageSurface*>(dc.surface.get());
    if (!surface) return;
    surface->SetImage(bitmap ? &bitmap->image : nullptr);
}

}  // namespace gdi

const QImage* BitmapImage(HGDIOBJ handle) {
    auto* bitmap = gdi::FindAs<gdi::Bitmap>(handle);
    if (!bitmap) return nullptr;
    if (auto* dc = gdi::FindDC(bitmap->selectedInto)) dc->surface->Flush();
    return &bitmap->image;
}

}  // namespace layer
