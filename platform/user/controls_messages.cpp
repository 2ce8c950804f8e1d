// The messages the program sends to controls: WM_SETTEXT, the list box messages (add,
// count, select, read lines) and the selection of a single-line edit. Programmatic changes send no
// notification.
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
    if (message == WM_SETTEXT) {
        SetTextOf(control, FromAnsi(reinterpret_cast<LPCSTR>(lParam)));
        return TRUE;
    }
    if (control->control == HWND__::ListBox) return ListMessage(control, message, wParam, lParam);
    if (control->control == HWND__::Edit && (message == EM_SETSEL || message == EM_GETSEL))
        return EditMessage(control, message, wParam, lParam);
    return 0;
}

}  // namespace layer
