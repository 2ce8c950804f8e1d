// Asking before a run is deleted, with the run's date drawn inside the group box and given
// to a screen reader with the question.
#include <string>

#include "db/block_text.h"
#include "entry/pick_data.h"
#include "res/dialogs/delete_ok_template.h"
#include "state/run_table.h"

namespace {
using namespace delete_ok_dialog;

// Moves the client area's centre up into the group box "Delete this date?".
constexpr int DATE_RAISE = 55;

struct DateText {
    char text[DATE_BLOCK_SIZE + 1] = "";
};

DateText SelectedDate() {
    DateText date;
    if (selectedRun >= 0 && selectedRun <= lastRun)
        GetBlockText(RunTable[selectedRun].dateBlock, date.text, sizeof date.text);
    return date;
}

// The question with its date, as the dialog shows them together.
void SpeakQuestion(HWND dialog) {
    char question[64];
    GetDlgItemText(dialog, ID_QUESTION, question, sizeof question);
    const std::string spoken = std::string(question) + " " + SelectedDate().text;
    SetAccessibleName(GetDlgItem(dialog, ID_QUESTION), spoken.c_str());
    SetAccessibleDescription(dialog, spoken.c_str());
}

void PaintDate(HWND dialog) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    SetBkMode(dc, TRANSPARENT);
    RECT rect;
    GetClientRect(dialog, &rect);
    rect.top -= DATE_RAISE;
    rect.bottom -= DATE_RAISE;
    const DateText date = SelectedDate();
    DrawText(dc, date.text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EndPaint(dialog, &paint);
}
}  // namespace

BOOL CONFIRMDELETEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // "Yup" comes first in the template and would take the focus, and with it
            // Enter: the focus starts on the answer that keeps the run.
            SpeakQuestion(dialog);
            SetFocus(GetDlgItem(dialog, ID_KEEP));
            return FALSE;
        case WM_PAINT: PaintDate(dialog); return FALSE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_KEEP: EndDialog(dialog, 0); return TRUE;
                case ID_DELETE: EndDialog(dialog, 1); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}
