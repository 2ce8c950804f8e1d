// WM_PAINT: a Qt paint event of a window's client area (or of a dialog's paint overlay)
// calls the procedure at once; BeginPaint inside it gives a device context that draws with
// a painter on that widget, and asks the procedure to erase first when that was requested.
#include <QPaintEvent>
#include <QPainter>
#include <memory>

#include "platform/user/window_internal.h"
#include "platform/user/window_widgets.h"

namespace {

void EndPainting(HWND window) {
    if (window->paintDC) layer::DeleteLayerDC(window->paintDC);
    window->paintDC = nullptr;
    if (window->paintFont) DeleteObject(window->paintFont);
    window->paintFont = nullptr;
    if (window->painter) {
        window->painter->end();
        delete window->painter;
        window->painter = nullptr;
    }
}

}  // namespace

namespace layer {

void PaintWindow(HWND window, QPaintEvent* event) {
    if (!Live(window) || window->paintEvent) return;
    window->paintEvent = event;
    window->invalid -= event->region();
    Deliver(window, WM_PAINT, 0, 0);
    // The record outlives this event even when the procedure destroyed the window (its
    // widget goes later), and a procedure that forgot EndPaint is forgiven here.
    EndPainting(window);
    window->paintEvent = nullptr;
    window->painted = true;
}

PaintOverlay::PaintOverlay(HWND dialog, QWidget* client) : QWidget(client), hwnd(dialog) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
}

void PaintOverlay::paintEvent(QPaintEvent* event) { PaintWindow(hwnd, event); }

}  // namespace layer

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!paint) return nullptr;
    *paint = {};
    if (!layer::Live(window) || window->paintDC) return nullptr;
    QWidget* target = window->paintTarget;
    if (!window->paintEvent || !target) {
        // Outside a paint event there is nothing to paint: a context that only measures.
        window->paintDC = layer::CreateScreenInfoDC();
        paint->hdc = window->paintDC;
        return paint->hdc;
    }
    window->painter = new QPainter(target);
    window->paintDC = layer::CreatePainterDC(window->painter, target->width(), target->height());
    if (window->kind == HWND__::Dialog) {
        // A dialog paints in its own font, as the system font is the dialog font.
        window->paintFont = layer::CreateDialogPaintFont(window->unitsFont);
        SelectObject(window->paintDC, window->paintFont);
    }
    paint->hdc = window->paintDC;
    const QRect r = window->paintEvent->rect();
    paint->rcPaint = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    paint->fErase = FALSE;
    if (window->erasePending) {
        window->erasePending = false;
        // Nonzero: the procedure erased; zero: it did not, and the painting must cover it.
        const LRESULT erased = layer::Deliver(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
        paint->fErase = erased ? FALSE : TRUE;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!layer::Live(window) || !paint || !window->paintDC || paint->hdc != window->paintDC) return FALSE;
    EndPainting(window);
    return TRUE;
}
