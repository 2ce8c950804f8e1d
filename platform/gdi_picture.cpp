// Headless pictures: a surface that owns its image, drawn on like a memory bitmap.
#include "platform/gdi_picture.h"

#include <QImage>
#include <QPainter>

#include "platform/gdi_surface.h"

namespace {

// Each picture owns its image; Painter() draws into it and Flush() ends that painting so the
// pixels are complete before Save writes them out.
class PictureSurface final : public layer::Surface {
public:
    PictureSurface(int width, int height) : image_(width, height, QImage::Format_RGB32) { image_.fill(Qt::black); }
    ~PictureSurface() override { Flush(); }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    QPainter* Painter() override {
        // The painter is made once; if it could not begin on the image, this and every later call
        // return nullptr until Flush discards it.
        if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
        return painter_->isActive() ? painter_.get() : nullptr;
    }
    void Flush() override { painter_.reset(); }
    bool Save(const QString& path) {
        // Ending the painter first puts everything drawn so far into the image before it is
        // encoded.
        Flush();
        return image_.save(path, "PNG");
    }
    // A QImage stays null when its pixels could not be allocated.
    bool Ready() const { return !image_.isNull(); }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace

HDC CreatePictureDC(int width, int height) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) return nullptr;
    auto surface = std::make_unique<PictureSurface>(width, height);
    // A picture whose image could not be had gives no device context.
    if (!surface->Ready()) return nullptr;
    return layer::CreateSurfaceDC(std::move(surface));
}

BOOL SavePictureDC(HDC dc, LPCSTR path) {
    auto* picture = dynamic_cast<PictureSurface*>(layer::SurfaceOf(dc));
    if (!picture || !path) return FALSE;
    return picture->Save(layer::FromAnsi(path)) ? TRUE : FALSE;
}
