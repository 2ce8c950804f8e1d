// The Statistics dialog: the figures of the view window, written into the readouts on every
// paint of the dialog.
#include "res/dialogs/statistics_template.h"
#include "stats/statistics.h"
#include "visuals/view_window.h"

namespace {

using namespace statistics_dialog;

void ShowStatistics(HWND dialog) {
    const ViewWindow window = GetViewWindow();
    // A window without runs has no figures; the readouts keep their "0".
    if (window.last < window.first) return;
    const RunStatistics figures = ComputeRunStatistics(window.first, window.last);
    char text[STATISTIC_TEXT_SIZE];
    // A pace with no run of its kind is not written at all, so its readout keeps "0".
    for (int row = 1; row <= FIGURE_ROWS; ++row)
        if (FormatStatistic(figures, row, text)) SetDlgItemText(dialog, FIRST_READOUT + row - 1, text);
}

}  // namespace

BOOL STATISTICSDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;  // the focus on the button, where Enter and Esc close
        case WM_PAINT: ShowStatistics(dialog); return FALSE;  // the default painting goes on
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != DONE_BUTTON) return FALSE;
            EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
    }
}
