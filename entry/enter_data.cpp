// The dialog in which a run is entered or changed: it checks the typed date, distance and
// time, refuses impossible runs with a beep and the failing field selected, asks about an
// unlikely slow pace, and stores the run in the table.
#include "entry/enter_data.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/shell.h"
#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "entry/calendar.h"
#include "entry/gregorian.h"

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
int OpeningMilesUnit() {
    return displayUnit == DISPLAY_KILOMETRES ? 0 : 1;
}

// The typed fields of the open dialog.
struct TypedRun {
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

// A date that CheckDateText lets through may still name no real day: 02/31, 02/29 of a
// year that is not a leap year, or a month or day with a minus sign.
bool DateExists(const char* date) {
    const int month = ReadFieldInt(date, 0), day = ReadFieldInt(date, 3), year = ReadFieldInt(date, 6);
    return month >= 1 && day >= 1 && day <= DaysInMonth(month, year);
}

// The checks of "I'm done", in the order the user meets them: the id of the first field
// that fails, or 0 when the run is possible.
int FailedField(const TypedRun& typed, float& miles, std::int32_t& seconds) {
    if (!CheckDateText(typed.date) || !DateExists(typed.date)) return ID_DATE;
    const bool distanceAsShown =
        selectedRun != -1 && milesUnit == shownInMiles && std::strcmp(typed.distance, shownDistance) == 0;
    miles = distanceAsShown ? editedRun.miles : ReadDistance(typed.distance, milesUnit == 1);
    if (!(miles > 0) || !std::isfinite(miles)) return ID_DISTANCE;
    seconds = ParseHms(typed.time);
    return seconds > 0 ? 0 : ID_TIME;
}

// Puts the user on the field to correct, its whole text selected to be typed over.
void SelectField(HWND dialog, int id) {
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
}

// A time typed as minutes and seconds ("45:30" for 45 minutes) reads as hours and minutes
// and passes every check. A pace slower than 30 minutes a mile is asked about before the
// run is stored; false when the user does not keep the time.
bool TimeIsMeant(HWND dialog, const char* time, float miles, std::int32_t seconds) {
    constexpr std::int32_t SLOWEST_PACE = 30 * 60;
    const std::int32_t pace = PaceSeconds(seconds, miles, false);
    // miles > 0 here, so no pace means one too large to count in seconds.
    if (pace != NO_PACE_SECONDS && pace <= SLOWEST_PACE) return true;
    char paceText[9];
    FormatHms(pace, paceText);
    char question[128];
    std::snprintf(question, sizeof question, "The time %s gives a pace of %s per mile. Keep this time?", time,
                  paceText);
    if (MessageBox(dialog, question, "Footlog", MB_YESNO | MB_ICONQUESTION) == IDYES) return true;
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
    TypedRun typed;
    GetDlgItemText(dialog, ID_DATE, typed.date, sizeof typed.date);
    GetDlgItemText(dialog, ID_DISTANCE, typed.distance, sizeof typed.distance);
    GetDlgItemText(dialog, ID_TIME, typed.time, sizeof typed.time);
    GetDlgItemText(dialog, ID_NOTES, typed.notes, sizeof typed.notes);
    float miles = 0;
    std::int32_t seconds = 0;
    if (const int failed = FailedField(typed, miles, seconds)) {
        MessageBeep(0);
        SelectField(dialog, failed);
        return TRUE;
    }
    if (!TimeIsMeant(dialog, typed.time, miles, seconds)) return TRUE;
    const int target = TargetEntry();
    if (target < 0) return TRUE;
    RunEntry& run = RunTable[target];
    NormaliseDate(typed.date);
    SetBlockText(run.dateBlock, typed.date);
    SetBlockText(run.notesBlock, typed.notes);
    run.miles = miles;
    run.seconds = seconds;
    run.kind = static_cast<std::int16_t>(runKind);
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
            if (selectedRun != -1)
                ShowEditedRun(dialog);
            else
                SetDlgItemText(dialog, ID_DATE, newRunDate);  // the calendar's day
            return TRUE;
        case WM_SYSCOLORCHANGE:
            Ctl3dColorChange();
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_MILES:
                    milesUnit = chosenMilesUnit = 1;
                    return TRUE;
                case ID_KILOMETRES:
                    milesUnit = chosenMilesUnit = 0;
                    return TRUE;
                case ID_PRACTICE:
                    runKind = 0;
                    return TRUE;
                case ID_COMPETITION:
                    runKind = 1;
                    return TRUE;
                case ID_NEVERMIND:
                    EndDialog(dialog, 0);
                    return TRUE;
                case ID_DONE:
                    return StoreRun(dialog);
            }
            return FALSE;
    }
    return FALSE;
}
