// One application-wide event filter: a disabled window or dialog gets no mouse, keys or
// drops (it keeps its look, as on the classic desktop); a change of the desktop's palette
// becomes WM_SYSCOLORCHANGE; the end of the desktop session asks WM_QUERYENDSESSION.
#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include "platform/user/window_internal.h"

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return true;
        default: return false;
    }
}

class InputGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) {
            layer::BroadcastColorChange();
            return false;
        }
        const bool closing = event->type() == QEvent::Close && event->spontaneous();
        if (!closing && !IsInput(event->type())) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        HWND window = layer::WindowOfWidget(widget);
        if (window && window->kind == HWND__::Control) window = layer::Live(window->parent);
        if (!window || window->enabled) return false;
        event->ignore();
        return true;
    }
};

}  // namespace

namespace layer {

void InstallInputGuard() {
    static InputGuard* guard = nullptr;
    if (guard || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    guard = new InputGuard;
    guard->setParent(QCoreApplication::instance());
    // The program ends when its loop gets WM_QUIT, never because Qt saw its last window go;
    // Qt's own quit would also make every later modal Qt dialog return at once.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(guard);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, guard, [](QSessionManager& manager) {
        manager.allowsInteraction();
        if (!SessionMayEnd()) manager.cancel();
        manager.release();
    });
#endif
}

bool SessionMayEnd() {
    for (HWND w : LiveWindows()) {
        if (!Live(w) || w->kind != HWND__::TopLevel) continue;
        if (SendMessage(w, WM_QUERYENDSESSION, 0, 0) == 0) return false;
    }
    return true;
}

void BroadcastColorChange() {
    for (HWND w : LiveWindows())
        if (Live(w) && w->kind != HWND__::Control) SendMessage(w, WM_SYSCOLORCHANGE, 0, 0);
}

}  // namespace layer
