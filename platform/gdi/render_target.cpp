// Headless pictures: surfaces over an image the target owns or over one PDF page of the
// picture's size, made into device contexts that the program draws on as on a window.
#include "platform/gdi/render_target.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/gdi/gdi_surface.h"
#include "platform/layer.h"

namespace {

constexpr int MAX_SIDE = 16384;
constexpr int DPI = 96;

// The application StartHeadlessDrawing started, until EndHeadlessDrawing ends it.
QGuiApplication* headlessApplication = nullptr;

// Without a desktop session there is no XDG_RUNTIME_DIR, and Qt warns about it on stderr
// the first time it looks for one, in the middle of a command's own output. A headless
// process gets a private folder of its own instead (made with owner-only access, as Qt
// asks), removed when the process ends.
void GiveRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/footlog-runtime-XXXXXX"));
    if (folder.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

class TargetSurface : public layer::Surface {
public:
    virtual bool Finish(const char* pngPath) = 0;
};

class ImageTarget final : public TargetSurface {
public:
    ImageTarget(int width, int height) : image_(width, height, QImage::Format_RGB32) {
        image_.fill(Qt::white);
    }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    int LogPixels() const override { return DPI; }
    QPainter* Painter() override {
        if (!painter_.isActive()) painter_.begin(&image_);
        return painter_.isActive() ? &painter_ : nullptr;
    }
    void Flush() override {
        if (painter_.isActive()) painter_.end();
    }
    bool Finish(const char* pngPath) override {
        Flush();
        if (!pngPath) return true;
        QSaveFile file(layer::FromFileName(pngPath));
        if (!file.open(QIODevice::WriteOnly) || !image_.save(&file, "PNG")) return false;
        return file.commit();
    }

private:
    QImage image_;
    QPainter painter_;
};

class PdfTarget final : public TargetSurface {
public:
    PdfTarget(const QString& path, int width, int height)
        : file_(path), writer_(&file_), width_(width), height_(height) {
        writer_.setResolution(DPI);
        writer_.setCreator(QStringLiteral("Footlog"));
        QPageSize size(QSizeF(width * 72.0 / DPI, height * 72.0 / DPI), QPageSize::Point, QString(),
                       QPageSize::ExactMatch);
        writer_.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    ~PdfTarget() override {
        if (painter_.isActive()) painter_.end();
        file_.cancelWriting();
    }
    bool Open() { return file_.open(QIODevice::WriteOnly); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int LogPixels() const override { return DPI; }
    QPainter* Painter() override {
        if (!painter_.isActive() && !ended_) painter_.begin(&writer_);
        return painter_.isActive() ? &painter_ : nullptr;
    }
    bool Finish(const char*) override {
        // A picture with nothing drawn is still a page.
        Painter();
        ended_ = true;
        if (!painter_.end()) {
            file_.cancelWriting();
            return false;
        }
        return file_.commit();
    }

private:
    QSaveFile file_;  // declared before the writer, which writes into it
    QPdfWriter writer_;
    QPainter painter_;
    int width_, height_;
    bool ended_ = false;
};

bool SizeFits(int width, int height) {
    return width >= 1 && height >= 1 && width <= MAX_SIDE && height <= MAX_SIDE;
}

}  // namespace

// Fonts, images and PDF pages need Qt's GUI application; a command line tool or a
// benchmark has none of its own, so one is started for the rest of the process.
BOOL StartHeadlessDrawing() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return TRUE;
    if (QCoreApplication::instance()) return FALSE;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    GiveRuntimeFolder();
    static int argc = 1;
    static char name[] = "footlog";
    static char* argv[] = {name, nullptr};
    layer::TakeUtf8CharacterLocale();
    headlessApplication = new QGuiApplication(argc, argv);
    layer::KeepNumbersInCLocale();
    return TRUE;
}

// Qt tears down its font database only with the application; left to the end of the
// process, fontconfig's configuration is lost instead of freed.
void EndHeadlessDrawing() {
    delete headlessApplication;
    headlessApplication = nullptr;
}

HDC CreateImageTarget(int width, int height) {
    if (!SizeFits(width, height) || !StartHeadlessDrawing()) return nullptr;
    return layer::CreateSurfaceDC(std::make_unique<ImageTarget>(width, height));
}

HDC CreatePdfTarget(LPCSTR path, int width, int height) {
    if (!path || !SizeFits(width, height) || !StartHeadlessDrawing()) return nullptr;
    auto target = std::make_unique<PdfTarget>(layer::FromFileName(path), width, height);
    if (!target->Open()) return nullptr;
    return layer::CreateSurfaceDC(std::move(target));
}

BOOL FinishTarget(HDC dc, LPCSTR pngPath) {
    auto* target = dynamic_cast<TargetSurface*>(layer::SurfaceOf(dc));
    if (!target) return FALSE;
    bool written = target->Finish(pngPath);
    DeleteDC(dc);
    return written ? TRUE : FALSE;
}
