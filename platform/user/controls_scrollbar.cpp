// Scroll bar controls. The user's arrows, paging and dragging reach the dialog as WM_HSCROLL
// (SB_LINEUP ... SB_THUMBTRACK with the position while dragging, SB_THUMBPOSITION and
// SB_ENDSCROLL on release). The bar itself stays where the program last put it with
// SetScrollPos, as on the classic desktop: the program decides what a scroll means. A bar
// that has the focus takes the keys a desktop user knows from a slider.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "platform/user/controls_widgets.h"

namespace layer {

ScrollControl::ScrollControl(HWND control, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), hwnd(control) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setTracking(true);
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
}

void ScrollControl::Action(int action) {
    // Qt has moved the slider for the action; the program's position is still value().
    const int proposed = sliderPosition();
    setSliderPosition(value());
    switch (action) {
        case SliderSingleStepSub: Notify(SB_LINEUP, 0); break;
        case SliderSingleStepAdd: Notify(SB_LINEDOWN, 0); break;
        case SliderPageStepSub: Notify(SB_PAGEUP, 0); break;
        case SliderPageStepAdd: Notify(SB_PAGEDOWN, 0); break;
        case SliderToMinimum: Notify(SB_TOP, 0); break;
        case SliderToMaximum: Notify(SB_BOTTOM, 0); break;
        case SliderMove:
            trackPosition = proposed;
            Notify(SB_THUMBTRACK, proposed);
            break;
        default: break;
    }
    // Whatever the program did, the slider shows its position.
    setSliderPosition(value());
}

void ScrollControl::Notify(int code, int position) {
    if (!Live(hwnd)) return;
    Deliver(hwnd->parent, WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
            reinterpret_cast<LPARAM>(hwnd));
}

void ScrollControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool dragged = isSliderDown();
    QScrollBar::mouseReleaseEvent(event);
    if (dragged) Notify(SB_THUMBPOSITION, trackPosition);
    Notify(SB_ENDSCROLL, 0);
}

void ScrollControl::keyPressEvent(QKeyEvent* event) {
    // A horizontal bar grows to the right: Right and Up move one step that way, Page Up ten
    // (the program's page), End to the far end; Left, Down, Page Down and Home go back.
    int code = -1;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down: code = SB_LINEUP; break;
        case Qt::Key_Right:
        case Qt::Key_Up: code = SB_LINEDOWN; break;
        case Qt::Key_PageDown: code = SB_PAGEUP; break;
        case Qt::Key_PageUp: code = SB_PAGEDOWN; break;
        case Qt::Key_Home: code = SB_TOP; break;
        case Qt::Key_End: code = SB_BOTTOM; break;
        default: event->ignore(); return;
    }
    event->accept();
    if (!isEnabled()) return;
    Notify(code, 0);
    Notify(SB_ENDSCROLL, 0);
}

void ScrollControl::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    // The style draws no focus on a scroll bar; the user who reached it by Tab sees where
    // the keys go.
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

static ScrollControl* ScrollOf(HWND control, int bar) {
    if (bar != SB_CTL || !Live(control) || control->control != HWND__::ScrollBar) return nullptr;
    return static_cast<ScrollControl*>(control->widget.data());
}

}  // namespace layer

int SetScrollPos(HWND control, int bar, int pos, BOOL redraw) {
    auto* scroll = layer::ScrollOf(control, bar);
    if (!scroll) return 0;
    const int previous = scroll->value();
    scroll->setValue(pos);  // kept within the range
    scroll->setSliderPosition(scroll->value());
    if (redraw) scroll->update();
    return previous;
}

int GetScrollPos(HWND control, int bar) {
    auto* scroll = layer::ScrollOf(control, bar);
    return scroll ? scroll->value() : 0;
}

void SetScrollRange(HWND control, int bar, int minPos, int maxPos, BOOL redraw) {
    auto* scroll = layer::ScrollOf(control, bar);
    if (!scroll) return;
    scroll->setRange(std::min(minPos, maxPos), std::max(minPos, maxPos));
    if (redraw) scroll->update();
}
