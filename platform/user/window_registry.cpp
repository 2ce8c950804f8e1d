// The table of live window handles, and which widget belongs to which handle. Every call
// of the layer looks a handle up here first, so a stale handle is refused, never followed.
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/user/window_internal.h"

namespace {

struct Registry {
    std::unordered_map<HWND, std::unique_ptr<HWND__>> live;
    // Records of windows whose widgets are gone. Code of the layer still running for such a
    // window (a dialog's loop, a step) may read them; they are freed where none runs.
    std::vector<std::unique_ptr<HWND__>> gone;
    std::unordered_map<const QObject*, HWND> byWidget;
    std::vector<HWND> order;  // creation order, for broadcasts
};

Registry& Windows() {
    static Registry registry;
    return registry;
}

// A test may leave windows behind; the next one starts without them.
bool registered = [] {
    layer::OnReset([] {
        for (HWND w : layer::LiveWindows())
            if (w->kind != HWND__::Control) layer::DestroySilently(w);
        layer::FreeDestroyedWindows();
    });
    return true;
}();

}  // namespace

namespace layer {

HWND Live(HWND window) {
    if (!window) return nullptr;
    auto& r = Windows();
    auto it = r.live.find(window);
    if (it == r.live.end() || it->second->destroyed) return nullptr;
    return window;
}

HWND NewWindow(HWND__::Kind kind) {
    auto object = std::make_unique<HWND__>();
    object->kind = kind;
    HWND handle = object.get();
    Windows().live.emplace(handle, std::move(object));
    Windows().order.push_back(handle);
    return handle;
}

void Bind(HWND window, QWidget* widget) {
    Windows().byWidget[widget] = window;
    // The handle's record goes with its widget; until then a destroyed handle is only
    // marked, so code still running for it finds a refused handle, not freed memory.
    QObject::connect(widget, &QObject::destroyed, [window](QObject* gone) {
        auto& r = Windows();
        r.byWidget.erase(gone);
        auto it = r.live.find(window);
        if (it == r.live.end()) return;
        it->second->destroyed = true;
        r.order.erase(std::remove(r.order.begin(), r.order.end(), window), r.order.end());
        r.gone.push_back(std::move(it->second));
        r.live.erase(it);
    });
}

HWND WindowOfWidget(const QWidget* widget) {
    auto& r = Windows();
    // Within one window only: a message box or menu shown for a window is not that window.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = r.byWidget.find(w);
        if (it != r.byWidget.end()) return Live(it->second);
        if (w->isWindow()) break;
    }
    return nullptr;
}

std::vector<HWND> LiveWindows() {
    std::vector<HWND> out;
    for (HWND w : Windows().order)
        if (Live(w)) out.push_back(w);
    return out;
}

void FreeDestroyedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Windows().gone.clear();
}

void DestroySilently(HWND window) {
    if (!Live(window)) return;
    for (HWND item : window->items) item->destroyed = true;
    window->destroyed = true;
    if (window->textFont) DeleteObject(window->textFont);
    window->textFont = nullptr;
    if (QWidget* w = window->widget) {
        w->hide();
        w->deleteLater();
    }
}

}  // namespace layer

QWidget* layer::WidgetOf(HWND window) {
    if (!Live(window)) return nullptr;
    return window->widget;
}

BOOL IsWindow(HWND window) { return layer::Live(window) ? TRUE : FALSE; }
