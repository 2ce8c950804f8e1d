// The first frame of the main window: Qt paints every dirty widget of a window in one pass
// and flushes it before it returns to the event loop, so a call queued at the first paint
// event of any widget of the main window runs after the whole frame is on the surface.
#include "first_paint.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintFilter : public QObject {
public:
    FirstPaintFilter(void (*quit)(), bool requireCentral) : quit_(quit), requireCentral_(requireCentral) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* frame = qobject_cast<QMainWindow*>(widget->window());
        if (!frame) return false;
        if (frame->centralWidget() == widget) centralPainted_ = true;
        frame_ = frame;
        if (queued_) return false;
        queued_ = true;
        QMetaObject::invokeMethod(
            qApp, [this] { FrameDone(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void FrameDone() {
        if (requireCentral_ && !centralPainted_) {
            std::fprintf(stderr, "probe: the first frame did not paint the main window's client area\n");
            std::_Exit(3);
        }
        // The frame's pixels as they reached the surface, not painted again, for comparing
        // the first frame of two builds.
        if (const char* path = std::getenv("STARTUP_PROBE_GRAB"); path && frame_) {
            if (!QGuiApplication::primaryScreen()
                     ->grabWindow(frame_->winId())
                     .save(QString::fromLocal8Bit(path))) {
                std::fprintf(stderr, "probe: cannot save the first frame to %s\n", path);
                std::_Exit(4);
            }
        }
        quit_();
    }

    void (*quit_)();
    bool requireCentral_;
    QPointer<QMainWindow> frame_;
    bool queued_ = false;
    bool centralPainted_ = false;
};

}  // namespace

void QuitAfterFirstPaint(void (*quit)(), bool requireCentral) {
    // A start that never shows its window (a message box waiting for a user) is ended
    // rather than left to hang the bench.
    alarm(60);
    auto* filter = new FirstPaintFilter(quit, requireCentral);
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}
