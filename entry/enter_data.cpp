// The dialog in which a run is entered or changed: it checks the typed date, distance and
// time, refuses impossible runs with a beep and the failing field selected, asks about an
// unlikely slow pace, and stores the run in the table.
#include "entry/enter_data.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "entry/calendar.h"
#include "exchange/rules/typed_run.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {
constexpr int ID_DATE = 101, ID_DISTANCE = 102, ID_MILES = 103, ID_KILOMETRES = 104, ID_TIME = 105;
constexpr int ID_PRACTICE = 106, ID_COMPETITION = 107, ID_NOTES = 108, ID_DONE = 109, ID_NEVERMIND = 110;

// Only these many characters of each field take part; the buffers hold them and a NUL.
constexpr int DATE_CHARS = 10, DISTANCE_CHARS = 9, TIME_CHARS = 10, NOTES_CHARS = 254;

int milesUnit;  // 1 miles, 0 kilometres
int runKind;    // 0 practice, 1 competition

// The distance text an edit showed: the run's distance in the unit the dialog opened with,
// with the decimals it needs up to two. Taken back unchanged in that unit it stands for the
// miles as they were, not for its rounded value, so fixing a run's notes never changes its
// distance.
char shownDistance[16];
int shownInMiles;

// The unit the dialog opens with: the one the views show.
int OpeningMilesUnit() { return displayUnit == DISPLAY_KILOMETRES ? 0 : 1; }

// The typed fields of the open dialog.
struct TypedFields {
    char date[DATE_CHARS + 1];
    char distance[DISTANCE_CHARS + 1];
    char time[TIME_CHARS + 1];
    char notes[NOTES_CHARS + 1];
};

void ShowEditedRun(HWND dialog) {
    char text[NOTES_BLOCK_SIZE + 1];
    // editedRun was copied from blocks that may lack a NUL; take no more than they hold.
    const std::size_t notesLength = strnlen(editedRun.notes, sizeof editedRun.notes);
    std::memcpy(text, editedRun.notes, notesLength);
    text[notesLength] = 0;
    SetDlgItemText(dialog, ID_NOTES, text);
    const std::size_t dateLength = strnlen(editedRun.date, sizeof editedRun.date);
    std::memcpy(text, editedRun.date, dateLength);
    text[dateLength] = 0;
    SetDlgItemText(dialog, ID_DATE, text);
    if (milesUnit == 1) {
        FormatStoredDistance(editedRun.miles, shownDistance);
    } else {
        const double kilometres = MilesToKilometres(editedRun.miles);
        if (std::isfinite(kilometres) && std::fabs(kilometres) < 1e6)
            FormatStoredDistance(static_cast<float>(kilometres), shownDistance);
        else
            std::snprintf(shownDistance, sizeof shownDistance, "%.3g", kilometres);
    }
    shownInMiles = milesUnit;
    SetDlgItemText(dialog, ID_DISTANCE, shownDistance);
    runKind = editedRun.kind != 0 ? 1 : 0;
    CheckRadioButton(dialog, ID_PRACTICE, ID_COMPETITION, runKind ? ID_COMPETITION : ID_PRACTICE);
    FormatHms(editedRun.seconds, text);
    SetDlgItemText(dialog, ID_TIME, text);
}

// The checks of "I'm done", in the order the user meets them: the id of the first field
// that fails, or 0 when the run is possible, filled into run.
int FailedField(const TypedRun& typed, RunRecord& run, bool& slowPace) {
    const TypedRunCheck check = CheckTypedRun(typed, {DateForms::Dialog, milesUnit == 1}, run);
    switch (check.refused) {
        case TypedField::Date: return ID_DATE;
        case TypedField::Distance: return ID_DISTANCE;
        case TypedField::Time: return ID_TIME;
        default: break;
    }
    slowPace = check.slowPace;
    // An edit's distance left as shown stands for the run's miles as they were.
    if (selectedRun != -1 && milesUnit == shownInMiles && typed.distance == shownDistance) {
        run.miles = editedRun.miles;
        slowPace = !PaceIsLikely(run.seconds, run.miles);
    }
    return 0;
}

// Puts the user on the field to correct, its whole text selected to be typed over.
void SelectField(HWND dialog, int id) {
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
}

// A time typed as minutes and seconds ("45:30" for 45 minutes) reads as hours and minutes
// and passes every check. A pace that slow is asked about before the run is stored, in
// words that say how the time was read, and No is the answer Enter and Esc give; false
// when the user does not keep the time.
bool TimeIsMeant(HWND dialog, const char* time, const RunRecord& run) {
    const std::string question = SlowPaceSentence(time, run.seconds, run.miles) + " Keep this time?";
    if (MessageBox(dialog, question.c_str(), "Footlog", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        return true;
    SelectField(dialog, ID_TIME);
    return false;
}

// The entry that receives the run: the edited one, or a new last entry with two fresh
// blocks. -1 when there is none; the user has been told why.
int TargetEntry() {
    if (selectedRun != -1) return selectedRun >= 0 && selectedRun <= lastRun ? selectedRun : -1;
    if (lastRun + 1 >= MAX_RUNS) {
        ShowError("The database is full: it holds 1000 runs, the most Footlog can keep.");
        return -1;
    }
    const HGLOBAL dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
    const HGLOBAL notesBlock = dateBlock == NULL_HGLOBAL ? NULL_HGLOBAL : GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
    if (notesBlock == NULL_HGLOBAL) {
        if (dateBlock != NULL_HGLOBAL) GlobalFree(dateBlock);
        ShowError("Not Enough memory available.");
        return -1;
    }
    // The new entry joins the table only when it is complete (StoreRun), so that a repaint
    // during the error box or the store never meets a half-made run.
    RunTable[lastRun + 1].dateBlock = dateBlock;
    RunTable[lastRun + 1].notesBlock = notesBlock;
    return lastRun + 1;
}

BOOL StoreRun(HWND dialog) {
    TypedFields fields;
    GetDlgItemText(dialog, ID_DATE, fields.date, sizeof fields.date);
    GetDlgItemText(dialog, ID_DISTANCE, fields.distance, sizeof fields.distance);
    GetDlgItemText(dialog, ID_TIME, fields.time, sizeof fields.time);
    GetDlgItemText(dialog, ID_NOTES, fields.notes, sizeof fields.notes);
    TypedRun typed;
    typed.date = fields.date;
    typed.distance = fields.distance;
    typed.time = fields.time;
    RunRecord run;
    bool slowPace = false;
    if (const int failed = FailedField(typed, run, slowPace)) {
        MessageBeep(0);
        SelectField(dialog, failed);
        return TRUE;
    }
    if (slowPace && !TimeIsMeant(dialog, fields.time, run)) return TRUE;
    const int target = TargetEntry();
    if (target < 0) return TRUE;
    RunEntry& entry = RunTable[target];
    SetBlockText(entry.dateBlock, run.date.c_str());
    SetBlockText(entry.notesBlock, fields.notes);
    entry.miles = run.miles;
    entry.seconds = run.seconds;
    entry.kind = static_cast<std::int16_t>(runKind);
    if (target > lastRun) lastRun = static_cast<std::int16_t>(target);
    EndDialog(dialog, 1);
    return TRUE;
}
}  // namespace

int chosenMilesUnit = -1;  // none chosen yet this session

BOOL ENTERDATAPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // A new run starts in the unit last chosen this session, else in the one the
            // views show; an edited run is shown in the views' unit.
            milesUnit = selectedRun == -1 && chosenMilesUnit >= 0 ? chosenMilesUnit : OpeningMilesUnit();
            CheckRadioButton(dialog, ID_MILES, ID_KILOMETRES, milesUnit ? ID_MILES : ID_KILOMETRES);
            CheckRadioButton(dialog, ID_PRACTICE, ID_COMPETITION, ID_PRACTICE);
            runKind = 0;
            shownDistance[0] = 0;
            if (selectedRun != -1) {
                ShowEditedRun(dialog);
            } else {
                // The calendar's day, selected, so that typing another date replaces it.
                SetDlgItemText(dialog, ID_DATE, newRunDate);
                SendDlgItemMessage(dialog, ID_DATE, EM_SETSEL, 0, -1);
            }
            return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_MILES: milesUnit = chosenMilesUnit = 1; return TRUE;
                case ID_KILOMETRES: milesUnit = chosenMilesUnit = 0; return TRUE;
                case ID_PRACTICE: runKind = 0; return TRUE;
                case ID_COMPETITION: runKind = 1; return TRUE;
                case ID_NEVERMIND: EndDialog(dialog, 0); return TRUE;
                case ID_DONE: return StoreRun(dialog);
            }
            return FALSE;
    }
    return FALSE;
}
