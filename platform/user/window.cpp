// Window classes and top-level windows: a registered class gives a window its procedure,
// redraw style, background brush, icon and menu; the window is a QMainWindow whose central
// widget is the client area that the procedure paints.
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <map>
#include <set>

#include "platform/user/window_internal.h"
#include "platform/user/window_widgets.h"

namespace {

struct WindowClass {
    WNDCLASS wc{};
    std::string menuName;  // kept here: the caller's text may not outlive the class
    bool menuIsNumber = false;
};

std::map<std::string, WindowClass>& Classes() {
    static std::map<std::string, WindowClass> classes;
    return classes;
}

// Icon handles stand for the names of icon resources; the names live here for good.
const std::string* IconName(HICON icon) { return reinterpret_cast<const std::string*>(icon); }

bool registered = [] {
    layer::OnReset([] { Classes().clear(); });
    return true;
}();

}  // namespace

// ---- the widgets of a top-level window -------------------------------------------------------

namespace layer {

MainFrame::MainFrame(HWND window) : hwnd(window) {}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The procedure decides: WM_CLOSE, whose default is DestroyWindow. A disabled window
    // takes no input, its close button included: the program disables it while a print job
    // draws from what the window holds.
    event->ignore();
    if (Live(hwnd) && hwnd->closable && hwnd->enabled) SendMessage(hwnd, WM_CLOSE, 0, 0);
}

bool MainFrame::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !hwnd->enabled) {
        // A disabled window hands the activation to the dialog that disabled it.
        for (HWND w : LiveWindows())
            if (w->kind == HWND__::Dialog && w->parent == hwnd && w->widget && w->widget->isVisible())
                w->widget->activateWindow();
    }
    return QMainWindow::event(event);
}

ClientArea::ClientArea(HWND window) : hwnd(window) {
    // The procedure paints everything; neither Qt nor the system erases first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ClientArea::paintEvent(QPaintEvent* event) { PaintWindow(hwnd, event); }

void ClientArea::resizeEvent(QResizeEvent* event) {
    if (!Live(hwnd)) return;
    if (hwnd->classStyle & (CS_HREDRAW | CS_VREDRAW)) {
        hwnd->erasePending = true;
        hwnd->invalid = QRegion(rect());
        update();
    }
    const QSize s = event->size();
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(s.width()), static_cast<WORD>(s.height())));
}

}  // namespace layer

// ---- classes and creation ---------------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return FALSE;
    const std::string key = layer::Upper(windowClass->lpszClassName);
    if (Classes().count(key)) return FALSE;  // a class is registered once
    WindowClass entry;
    entry.wc = *windowClass;
    if (windowClass->lpszMenuName) {
        entry.menuIsNumber = IS_INTRESOURCE(windowClass->lpszMenuName);
        if (!entry.menuIsNumber) entry.menuName = windowClass->lpszMenuName;
    }
    entry.wc.lpszClassName = nullptr;
    Classes().emplace(key, std::move(entry));
    return TRUE;
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const std::string key = layer::Upper(name);
    bool known = false;
    for (const IconResource& icon : ProgramIcons())
        if (layer::Upper(icon.name) == key) known = true;
    if (!known) return nullptr;
    static std::set<std::string> names;
    const std::string& kept = *names.insert(key).first;
    return reinterpret_cast<HICON>(const_cast<std::string*>(&kept));
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void*) {
    if (!className) return nullptr;
    auto found = Classes().find(layer::Upper(className));
    if (found == Classes().end()) return nullptr;
    const WindowClass& cls = found->second;

    layer::InstallInputGuard();
    HWND hwnd = layer::NewWindow(HWND__::TopLevel);
    hwnd->wndProc = cls.wc.lpfnWndProc;
    hwnd->classStyle = cls.wc.style;
    hwnd->classBrush = cls.wc.hbrBackground;
    hwnd->style = style;
    hwnd->parent = layer::Live(parent);

    auto* frame = new layer::MainFrame(hwnd);
    auto* client = new layer::ClientArea(hwnd);
    frame->setCentralWidget(client);
    hwnd->widget = frame;
    hwnd->paintTarget = client;
    layer::Bind(hwnd, frame);
    frame->setWindowTitle(layer::FromAnsi(title));
    if (cls.wc.hIcon) {
        QPixmap icon = layer::IconPixmap(IconName(cls.wc.hIcon)->c_str());
        if (!icon.isNull()) frame->setWindowIcon(QIcon(icon));
    }
    if (!menu && !cls.menuName.empty()) menu = LoadMenu(instance, cls.menuName.c_str());
    if (menu) layer::AttachMenu(hwnd, menu);

    // The platform's default placement is left to the desktop; the default size suits a
    // graph on today's screens.
    frame->resize(width == CW_USEDEFAULT ? 800 : width, height == CW_USEDEFAULT ? 600 : height);
    if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) frame->move(x, y);

    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) && layer::Live(hwnd)) ShowWindow(hwnd, SW_SHOWNORMAL);
    return layer::Live(hwnd);
}

BOOL ShowWindow(HWND window, int showCommand) {
    if (!layer::Live(window) || !window->widget) return FALSE;
    QWidget* w = window->widget;
    const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    if (layer::Script().headless) return wasVisible;
    switch (showCommand) {
        case 0: w->hide(); break;  // SW_HIDE
        case 2:
        case 6:
        case 7: w->showMinimized(); break;  // the minimized forms
        case 3: w->showMaximized(); break;  // SW_SHOWMAXIMIZED
        default: w->show(); break;
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window) {
    if (!layer::Live(window)) return FALSE;
    QWidget* target = window->kind == HWND__::Control ? window->widget.data() : window->paintTarget.data();
    if (!target || !target->isVisible()) return TRUE;
    if (window->kind == HWND__::Dialog && target->parentWidget()) target = target->parentWidget();
    // Only what was invalidated is painted, and all of a window never painted yet.
    auto toPaint = [&] { return window->painted ? window->invalid : QRegion(target->rect()); };
    if (toPaint().isEmpty()) return TRUE;
    // A window just shown is painted once the desktop has exposed it. The exposure itself
    // usually paints it whole, and what it painted is not painted a second time.
    const QWindow* handle = target->window()->windowHandle();
    if (!handle || !handle->isExposed()) {
        QPointer<QWidget> guard(target);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!guard || !layer::Live(window) || !target->isVisible()) return TRUE;
    }
    const QRegion region = toPaint();
    if (!region.isEmpty()) target->repaint(region);
    return TRUE;
}

BOOL DestroyWindow(HWND window) {
    if (!layer::Live(window) || window->kind == HWND__::Control) return FALSE;
    // Windows owned by this one go first, as their owner's end takes them along.
    for (HWND other : layer::LiveWindows())
        if (layer::Live(other) && other != window && other->parent == window &&
            other->kind != HWND__::Control)
            DestroyWindow(other);
    if (!layer::Live(window)) return TRUE;
    const bool hadFocus = window->widget && window->widget->isActiveWindow();
    layer::Deliver(window, WM_DESTROY, 0, 0);
    if (!layer::Live(window)) return TRUE;
    window->ended = true;
    HWND owner = layer::Live(window->parent);
    layer::DestroySilently(window);
    if (hadFocus && owner && owner->widget) owner->widget->activateWindow();
    return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!layer::Live(window)) return 0;
    switch (message) {
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETTEXT:
            if (window->widget)
                window->widget->setWindowTitle(layer::FromAnsi(reinterpret_cast<LPCSTR>(lParam)));
            return TRUE;
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ERASEBKGND: {
            // Erase with the class brush: a system colour number (COLOR_WINDOW + 1) or a brush.
            HDC dc = reinterpret_cast<HDC>(wParam);
            if (!dc || !window->classBrush) return 0;
            RECT r;
            GetClientRect(window, &r);
            const auto brush = reinterpret_cast<std::uintptr_t>(window->classBrush);
            if (brush <= 31) {
                if (dc != window->paintDC || !window->painter) return 0;
                const QPalette::ColorRole role =
                    brush - 1 == COLOR_WINDOW ? QPalette::Base : QPalette::Window;
                window->painter->fillRect(QRect(0, 0, r.right, r.bottom),
                                          QApplication::palette().color(role));
                return 1;
            }
            HGDIOBJ oldBrush = SelectObject(dc, window->classBrush);
            Rectangle(dc, -1, -1, r.right + 1, r.bottom + 1);
            SelectObject(dc, oldBrush);
            return 1;
        }
        default: return 0;
    }
}

// ---- texts, state, geometry -------------------------------------------------------------------

void SetWindowText(HWND window, LPCSTR text) {
    if (!layer::Live(window)) return;
    if (window->kind == HWND__::Control) {
        layer::SetTextOf(window, layer::FromAnsi(text));
        return;
    }
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (!layer::Live(window)) return 0;
    const std::string text = layer::ToAnsi(layer::WindowTextOf(window));
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    if (!layer::Live(window)) return FALSE;
    if (window->kind == HWND__::Control) {
        const BOOL wasDisabled = window->widget && !window->widget->isEnabled();
        if (window->widget) window->widget->setEnabled(enable != FALSE);
        // A grid's tab stop moves off a button that can no longer take the focus.
        if (!layer::ButtonGrid(window).empty()) layer::UpdateGridStops(window->parent);
        return wasDisabled;
    }
    // A disabled window or dialog keeps its look and loses its input (see the input guard).
    const BOOL wasDisabled = window->enabled ? FALSE : TRUE;
    window->enabled = enable != FALSE;
    return wasDisabled;
}

// What an assistive technology reads: a control itself, a top-level window's client area,
// where it draws.
static QWidget* AccessibleWidget(HWND window) {
    if (!layer::Live(window)) return nullptr;
    if (window->kind == HWND__::TopLevel && window->paintTarget) return window->paintTarget;
    return window->widget;
}

void SetAccessibleName(HWND window, LPCSTR name) {
    QWidget* widget = AccessibleWidget(window);
    if (!widget) return;
    const QString text = layer::FromAnsi(name ? name : "");
    if (widget->accessibleName() != text) widget->setAccessibleName(text);
}

void SetAccessibleDescription(HWND window, LPCSTR description) {
    QWidget* widget = AccessibleWidget(window);
    if (!widget) return;
    const QString text = layer::FromAnsi(description ? description : "");
    if (widget->accessibleDescription() != text) widget->setAccessibleDescription(text);
}

BOOL IsWindowEnabled(HWND window) {
    if (!layer::Live(window)) return FALSE;
    if (window->kind == HWND__::Control) return window->widget && window->widget->isEnabled() ? TRUE : FALSE;
    return window->enabled ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    if (!layer::Live(window)) return nullptr;
    return layer::Live(window->parent);
}

HWND GetFocus() { return layer::WindowOfWidget(QApplication::focusWidget()); }

HWND SetFocus(HWND window) {
    const HWND previous = GetFocus();
    if (QWidget* target = layer::WidgetOf(window)) target->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    *rect = {};
    if (!layer::Live(window)) return FALSE;
    QWidget* target = window->kind == HWND__::Control ? window->widget.data() : window->paintTarget.data();
    if (!target) return FALSE;
    rect->right = target->width();
    rect->bottom = target->height();
    return TRUE;
}

namespace {
// The widget whose origin is the window's client origin: a control's own widget, or the
// area a window or dialog paints in.
QWidget* ClientWidget(HWND window) {
    if (!layer::Live(window)) return nullptr;
    return window->kind == HWND__::Control ? window->widget.data() : window->paintTarget.data();
}
}  // namespace

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    *rect = {};
    QWidget* client = ClientWidget(window);
    if (!client) return FALSE;
    QRect outer;
    if (window->kind == HWND__::Control) {
        outer = QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    } else {
        QWidget* top = client->window();
        outer = top->frameGeometry();
        // A window not shown yet has no frame; its position is its widget's.
        if (!top->isVisible()) outer = QRect(top->mapToGlobal(QPoint(0, 0)), top->size());
    }
    *rect = {outer.left(), outer.top(), outer.right() + 1, outer.bottom() + 1};
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    QWidget* fromWidget = from ? ClientWidget(from) : nullptr;
    QWidget* toWidget = to ? ClientWidget(to) : nullptr;
    if ((from && !fromWidget) || (to && !toWidget)) return 0;
    const QPoint origin = fromWidget ? fromWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    const QPoint shift = toWidget ? toWidget->mapFromGlobal(origin) : origin;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += shift.x();
        points[i].y += shift.y();
    }
    return static_cast<int>(MAKELPARAM(static_cast<WORD>(shift.x()), static_cast<WORD>(shift.y())));
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // Only controls move: the program places its windows and dialogs by their templates.
    if (!layer::Live(window) || window->kind != HWND__::Control || !window->widget) return FALSE;
    window->widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint) window->widget->update();
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!layer::Live(window)) return FALSE;
    QWidget* target = window->kind == HWND__::Control ? window->widget.data() : window->paintTarget.data();
    if (!target) return FALSE;
    if (erase) window->erasePending = true;
    // A dialog repaints its controls too: the invalidated area is the whole client.
    QWidget* area =
        window->kind == HWND__::Dialog && target->parentWidget() ? target->parentWidget() : target;
    const QRect r =
        rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) : area->rect();
    window->invalid += r;
    area->update(r);
    return TRUE;
}

HDC GetDC(HWND) { return layer::CreateScreenInfoDC(); }

int ReleaseDC(HWND, HDC dc) {
    if (!dc) return 0;
    layer::DeleteLayerDC(dc);
    return 1;
}
