// Choosing one of several runs of the clicked day before "Edit..." or "Delete...".
#include "entry/pick_data.h"

#include <cstdio>
#include <iterator>

#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "entry/calendar.h"
#include "res/dialogs/pick_data_template.h"
#include "state/display_unit.h"
#include "state/fixed_pitch_list.h"
#include "state/run_table.h"

namespace {
using namespace pick_data_dialog;

// Where the fields of a line start: "03.10       00:25:00     P    Easy run in the".
constexpr ListHead MILE_HEADS[] = {{"Mileage", 0}, {"Time", 12}, {"P/C", 25}, {"Notes", 30}};
constexpr ListHead KILOMETRE_HEADS[] = {{"Km", 0}, {"Time", 12}, {"P/C", 25}, {"Notes", 30}};

// The list's fixed-pitch font, so that its columns line up; it lives as long as the dialog.
HFONT listFont;

// One list line: the distance in the display unit, time, 'P' or 'C', and the notes. The
// date is left out, since every listed run lies on the same day. The notes are whole, so
// that runs of one day that differ only late in their notes can be told apart: a line
// wider than the list shows whole in its tooltip, and a screen reader reads it all.
void AddRunLine(HWND dialog, const RunEntry& run) {
    char time[9];
    FormatHms(run.seconds, time);
    char notes[NOTES_BLOCK_SIZE + 1];
    GetBlockText(run.notesBlock, notes, sizeof notes);
    char line[512];
    std::snprintf(line, sizeof line, "%05.2f       %s     %c    %s", ShownDistance(run.miles), time,
                  run.kind == 1 ? 'C' : 'P', notes);
    SendDlgItemMessage(dialog, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
}
}  // namespace

BOOL PICKDATAPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            listFont = SetUpFixedPitchLists(
                dialog, {{ID_LIST, ID_HEADS, displayUnit == DISPLAY_KILOMETRES ? KILOMETRE_HEADS : MILE_HEADS,
                          static_cast<int>(std::size(MILE_HEADS))}});
            if (lastRun == -1) return TRUE;
            for (int k = 0; k < pickCount && k < MAX_RUNS; ++k)
                if (pickRuns[k] >= 0 && pickRuns[k] <= lastRun) AddRunLine(dialog, RunTable[pickRuns[k]]);
            // The first run starts chosen, so that Enter takes it at once and the arrow keys
            // move from it.
            SendDlgItemMessage(dialog, ID_LIST, LB_SETCURSEL, 0, 0);
            return TRUE;
        case WM_DESTROY: DeleteListFont(listFont); return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_CONTINUE: {
                    const LRESULT line = SendDlgItemMessage(dialog, ID_LIST, LB_GETCURSEL, 0, 0);
                    if (line == LB_ERR) {
                        // No line chosen: the user is put on the list to choose one.
                        MessageBeep(0);
                        SetFocus(GetDlgItem(dialog, ID_LIST));
                        return TRUE;
                    }
                    EndDialog(dialog, static_cast<int>(line));
                    return TRUE;
                }
                case ID_NEVERMIND: EndDialog(dialog, -1); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}
