// The first frame of the main window: Qt paints every dirty widget of a window in one pass
// and flushes it before it returns to the event loop, so a call queued at the first paint
// event of any widget of the main window runs after the whole frame is on the surface.
#include "first_paint.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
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
        quit_();
    }

    void (*quit_)();
    bool requireCentral_;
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
