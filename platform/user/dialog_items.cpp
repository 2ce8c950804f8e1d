// The calls that reach a dialog's controls by id: texts in the program's code page, check
// marks of radio buttons and check boxes, and messages to controls.
#include <QAbstractButton>
#include <algorithm>

#include "platform/user/window_internal.h"

// Returns the first item that has the id and is still live, or null when the dialog is gone or no
// live item matches; every call below fails quietly through it.
HWND GetDlgItem(HWND dialog, int id) {
    if (!layer::Live(dialog)) return nullptr;
    for (HWND item : dialog->items)
        if (item->id == id && layer::Live(item)) return item;
    return nullptr;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    layer::SetTextOf(item, layer::FromAnsi(text));
    return TRUE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Empties the buffer before the lookup, so a caller whose id is not found still reads an empty
    // string.
    buffer[0] = 0;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    return GetWindowText(item, buffer, size);
}

static QAbstractButton* CheckableOf(HWND item) {
    // Only radio buttons and check boxes yield a button; any other kind, or no item, gives null.
    if (!item || (item->control != HWND__::RadioButton && item->control != HWND__::CheckBox)) return nullptr;
    return static_cast<QAbstractButton*>(item->widget.data());
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!layer::Live(dialog)) return FALSE;
    for (HWND item : dialog->items) {
        // The range is inclusive: with 10..12 and checkId 11, item 11 is checked and items 10 and
        // 12 are cleared.
        if (item->id < firstId || item->id > lastId) continue;
        if (auto* button = CheckableOf(item)) button->setChecked(item->id == checkId);
    }
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    auto* button = CheckableOf(GetDlgItem(dialog, id));
    if (!button) return FALSE;
    // Any value other than BST_CHECKED clears the mark.
    button->setChecked(check == BST_CHECKED);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    auto* button = CheckableOf(GetDlgItem(dialog, id));
    // A missing item or one that cannot be checked reads as unchecked.
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    return SendMessage(item, message, wParam, lParam);
}
