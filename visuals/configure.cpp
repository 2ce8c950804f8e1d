// The configure dialog: how many runs the view window holds, whether they are the oldest
// or the newest, or the whole table. Every change goes straight into the view settings;
// Esc and the close button put back the settings the dialog opened with.
#include "visuals/configure.h"

#include <cstdio>
#include <initializer_list>

#include "res/dialogs/configure_graph_template.h"
#include "state/run_table.h"

namespace {

using namespace configure_dialog;

// The settings as the dialog found them, for Esc.
ViewSettings openedWith;

void ShowCount(HWND dialog) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", viewSettings.viewCount);
    SetDlgItemText(dialog, ID_COUNT_READOUT, text);
}

// Sets the controls from the view settings: at the start, and again when View ALL changes.
void ShowViewSettings(HWND dialog) {
    HWND bar = GetDlgItem(dialog, ID_COUNT_BAR);
    BOOL enable = viewSettings.viewAll ? FALSE : TRUE;
    if (!viewSettings.viewAll) {
        // The range is the number of runs; the count itself is kept two below its end.
        SetScrollRange(bar, SB_CTL, 1, lastRun + 1, TRUE);
        SetScrollPos(bar, SB_CTL, viewSettings.viewCount, TRUE);
    }
    CheckDlgButton(dialog, ID_VIEW_ALL, viewSettings.viewAll ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {ID_FROM_BEGINNING, ID_FROM_END, ID_COUNT_BAR, ID_COUNT_READOUT})
        EnableWindow(GetDlgItem(dialog, id), enable);
    ShowCount(dialog);
    CheckRadioButton(dialog, ID_FROM_BEGINNING, ID_FROM_END,
                     viewSettings.fromBeginning ? ID_FROM_BEGINNING : ID_FROM_END);
}

// The new count for a scroll code. Arrows, paging and dragging keep it between 1 and
// lastRun - 1; only the bottom code reaches lastRun.
int ScrolledCount(int code, int thumb) {
    int count = viewSettings.viewCount;
    switch (code) {
        case SB_LINEUP: return count - 1 < 1 ? 1 : count - 1;
        case SB_LINEDOWN: return count + 1 >= lastRun ? lastRun - 1 : count + 1;
        case SB_PAGEUP: return count - 10 < 1 ? 1 : count - 10;
        case SB_PAGEDOWN: return count + 10 >= lastRun ? lastRun - 1 : count + 10;
        case SB_THUMBTRACK: count = thumb >= lastRun ? lastRun - 1 : thumb; return count < 1 ? 1 : count;
        case SB_TOP: return 1;
        case SB_BOTTOM: return lastRun;
        default:  // SB_THUMBPOSITION, SB_ENDSCROLL: the count stays
            return count;
    }
}

}  // namespace

BOOL CONFIGUREDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG:
            openedWith = viewSettings;
            ShowViewSettings(dialog);
            return TRUE;
        case WM_HSCROLL:
            viewSettings.viewCount = static_cast<std::int16_t>(ScrolledCount(LOWORD(wParam), HIWORD(wParam)));
            SetScrollPos(GetDlgItem(dialog, ID_COUNT_BAR), SB_CTL, viewSettings.viewCount, TRUE);
            ShowCount(dialog);
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_DONE: EndDialog(dialog, 0); return TRUE;
                case ID_FROM_BEGINNING: viewSettings.fromBeginning = 1; return TRUE;
                case ID_FROM_END: viewSettings.fromBeginning = 0; return TRUE;
                case ID_VIEW_ALL:
                    // The box has toggled itself; the dialog is set up again for the new state.
                    viewSettings.viewAll = IsDlgButtonChecked(dialog, ID_VIEW_ALL) ? 1 : 0;
                    ShowViewSettings(dialog);
                    return TRUE;
                case IDCANCEL:
                    viewSettings = openedWith;
                    EndDialog(dialog, 0);
                    return TRUE;
                default: return FALSE;
            }
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        default: return FALSE;
    }
}
