// The messages the program sends to controls: WM_SETTEXT, WM_SETFONT, the check of a button,
// the list box messages (add, count, select, read lines) and the selection of a single-line
// edit. Programmatic changes send no notification.
#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/user/controls_widgets.h"

namespace layer {

static LRESULT ListMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = static_cast<ListControl*>(control->widget.data());
    if (!list) return LB_ERR;
    const int count = list->count();
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
        case LB_ADDSTRING: {
            // Unsorted: the line goes at the end, and its index is the answer.
            list->addItem(FromAnsi(reinterpret_cast<LPCSTR>(lParam)));
            return count;
        }
        case LB_RESETCONTENT:
            list->quiet = true;
            list->clear();
            list->quiet = false;
            return 0;
        case LB_GETCOUNT: return count;
        case LB_GETCURSEL: {
            const QList<QListWidgetItem*> selected = list->selectedItems();
            return selected.isEmpty() ? LB_ERR : list->row(selected.first());
        }
        case LB_SETCURSEL:
            list->quiet = true;
            if (index < 0 || index >= count) {
                list->clearSelection();
                list->quiet = false;
                return LB_ERR;
            }
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(list->item(index));
            list->quiet = false;
            return index;
        case LB_GETTEXTLEN:
            if (index < 0 || index >= count) return LB_ERR;
            return static_cast<LRESULT>(ToAnsi(list->item(index)->text()).size());
        case LB_GETITEMRECT: {
            // An empty list answers for its first line, so that what goes with its lines can
            // be placed before there are any.
            if (!lParam || index < 0 || (index >= count && !(index == 0 && count == 0))) return LB_ERR;
            QRect line = count ? list->visualItemRect(list->item(index))
                               : QRect(0, 0, list->viewport()->width(), list->fontMetrics().height());
            // The item delegate draws the text this far inside the line.
            const int textMargin =
                list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            line.setLeft(line.left() + textMargin);
            line.translate(list->viewport()->mapTo(list, QPoint(0, 0)));
            *reinterpret_cast<RECT*>(lParam) = {line.left(), line.top(), line.right() + 1, line.bottom() + 1};
            return 0;
        }
        case LB_GETTEXT: {
            // The caller's buffer holds LB_GETTEXTLEN + 1 bytes, as the platform requires.
            if (index < 0 || index >= count || !lParam) return LB_ERR;
            const std::string text = ToAnsi(list->item(index)->text());
            std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
            return static_cast<LRESULT>(text.size());
        }
        default: return 0;
    }
}

// A control draws its text in the font given; nullptr gives back the dialog's own. The Qt
// font is made at once, so the program may delete its font when the dialog ends.
static void SetControlFont(HWND control, HFONT font) {
    QWidget* widget = control->widget;
    if (!widget) return;
    if (!font) {
        HWND dialog = Live(control->parent);
        if (dialog && dialog->widget) widget->setFont(dialog->widget->font());
        return;
    }
    if (const std::optional<QFont> resolved = ScreenFontOf(font)) widget->setFont(*resolved);
}

static LRESULT ButtonMessage(HWND control, UINT message, WPARAM wParam) {
    if (control->control != HWND__::RadioButton && control->control != HWND__::CheckBox) return 0;
    auto* button = static_cast<QAbstractButton*>(control->widget.data());
    if (!button) return 0;
    if (message == BM_GETCHECK) return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    button->setChecked(wParam == BST_CHECKED);  // BM_SETCHECK
    return 0;
}

// EM_SETSEL from start to end of a single-line edit, where an end of -1 (or past the
// text) is the text's end and a start of -1 selects nothing; EM_GETSEL answers
// MAKELONG(start, end).
static LRESULT EditMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* line = qobject_cast<QLineEdit*>(control->widget.data());
    if (!line) return 0;
    if (message == EM_GETSEL) {
        const int start =
            line->hasSelectedText() ? static_cast<int>(line->selectionStart()) : line->cursorPosition();
        const int end = line->hasSelectedText() ? static_cast<int>(line->selectionEnd()) : start;
        return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    const int length = static_cast<int>(line->text().size());
    const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
    int end = static_cast<int>(lParam);
    if (end < 0 || end > length) end = length;
    if (start < 0 || start > length)
        line->deselect();
    else
        line->setSelection(std::min(start, end), std::abs(end - start));
    return TRUE;
}

LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Live(control)) return 0;
    switch (message) {
        case WM_SETTEXT: SetTextOf(control, FromAnsi(reinterpret_cast<LPCSTR>(lParam))); return TRUE;
        case WM_SETFONT: SetControlFont(control, reinterpret_cast<HFONT>(wParam)); return 0;
        case BM_GETCHECK:
        case BM_SETCHECK: return ButtonMessage(control, message, wParam);
        default: break;
    }
    if (control->control == HWND__::ListBox) return ListMessage(control, message, wParam, lParam);
    if (control->control == HWND__::Edit && (message == EM_SETSEL || message == EM_GETSEL))
        return EditMessage(control, message, wParam, lParam);
    return 0;
}

}  // namespace layer
