// The column heads of the lists that line their columns up with spaces.
#include "state/list_heads.h"

std::string FormatListHeads(const ListHead* heads, int count) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        // A head too long for the room before the next one still leaves a space between.
        if (!line.empty() && line.size() >= static_cast<std::size_t>(heads[i].column)) line += ' ';
        if (line.size() < static_cast<std::size_t>(heads[i].column)) line.resize(heads[i].column, ' ');
        line += heads[i].text;
    }
    return line;
}

void PlaceListHeads(HWND dialog, int headId, int listId, HFONT listFont, const ListHead* heads, int count) {
    const HWND head = GetDlgItem(dialog, headId), list = GetDlgItem(dialog, listId);
    RECT headRect, listRect, line;
    if (!head || !list || !GetWindowRect(head, &headRect) || !GetWindowRect(list, &listRect) ||
        SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line)) == LB_ERR)
        return;
    SendMessage(head, WM_SETFONT, reinterpret_cast<WPARAM>(listFont), FALSE);
    SetDlgItemText(dialog, headId, FormatListHeads(heads, count).c_str());
    // Both rectangles in the dialog's client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&headRect), 2);
    MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&line), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&listRect), 2);
    MoveWindow(head, line.left, headRect.top, listRect.right - line.left, headRect.bottom - headRect.top,
               TRUE);
}
