// The Browse dialog: one line per run of the view window, built once when it opens.
#include "res/dialogs/browse_template.h"
#include "state/fixed_pitch_list.h"
#include "state/run_table.h"
#include "stats/browse.h"
#include "visuals/view_window.h"

namespace {

using namespace browse_dialog;

constexpr int BROWSE_NOTES_LENGTH = 40;

// The list's fixed-pitch font, so that its columns line up; it lives as long as the dialog.
HFONT listFont;

void FillRunList(HWND dialog) {
    if (lastRun < 0) return;  // an empty table lists nothing under the header
    const ViewWindow window = GetViewWindow();
    for (int index = window.first; index <= window.last; ++index) {
        const std::string line = FormatRunLine(index, BROWSE_NOTES_LENGTH);
        SendDlgItemMessage(dialog, RUN_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

}  // namespace

BOOL BROWSEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            listFont = SetUpFixedPitchLists(dialog, {{RUN_LIST, HEADS, RunLineHeads(), RUN_LINE_HEAD_COUNT}});
            FillRunList(dialog);
            return TRUE;
        case WM_DESTROY: DeleteListFont(listFont); return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != DONE_BUTTON) return FALSE;
            EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
    }
}
