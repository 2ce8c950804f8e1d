// The month calendar: the one place where runs are added, changed and deleted. It shows
// the month laid out by the month grid, the details of the run on a clicked day, and opens
// the entry, pick-run and delete-confirmation dialogs.
#include "entry/calendar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "entry/enter_data.h"
#include "entry/gregorian.h"
#include "entry/month_grid.h"
#include "entry/pick_data.h"
#include "entry/shown_month.h"
#include "res/dialogs/calendar_template.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "state/shell.h"

EditedRun editedRun;
char newRunDate[11];
std::int16_t pickRuns[MAX_RUNS];
std::int16_t pickFirst;
std::int16_t pickCount;

int shownMonth;
int shownYear;
bool shownMonthSet;

namespace {
using namespace calendar_dialog;
constexpr int LAST_DAY_BUTTON = FIRST_DAY_BUTTON + GRID_BUTTONS - 1;

int firstWeekday;  // grid position of the shown month's 1st
int monthLength;   // days of the shown month
int dayRun = -1;   // last run found on the clicked day, -1 for none
int dayRunCount;   // runs found on the clicked day, their indexes in pickRuns
// The day of the shown month the user pressed last while the calendar is open, 0 for
// none: "New Run..." offers its date, and after "Edit...", "Delete..." and "New Run..." its
// runs are shown again.
int pressedDay;
// The day buttons that were pressed and that had the focus last, 0 for none. "Edit..." and
// "Delete..." act on the day that had the focus, so that a runner who moves through the
// days by keys reaches their runs without pressing each day first.
int pressedButton;
int focusButton;

// Today in the machine's zone; System when the clock's time has no local date.
Result<std::tm> Today() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    if (!localtime_r(&now, &today)) return Failure{FailureKind::System, "no local date"};
    return today;
}

void TakeTodaysMonth() {
    if (const Result<std::tm> today = Today()) {
        shownMonth = today->tm_mon;
        shownYear = today->tm_year + 1900;
    }
    shownMonthSet = true;
}

void DrawMonth(HWND dialog) {
    if (!shownMonthSet) TakeTodaysMonth();
    MonthGrid grid;
    BuildMonthGrid(shownMonth, shownYear, grid);
    firstWeekday = grid.firstWeekday;
    monthLength = grid.monthLength;
    SetDlgItemText(dialog, ID_TITLE, grid.title);
    const bool kilometres = displayUnit == DISPLAY_KILOMETRES;
    SetDlgItemText(dialog, ID_WEEKLY_HEAD, kilometres ? "Weekly Kilometres" : "Weekly Mileages");
    SetDlgItemText(dialog, ID_DISTANCE_GROUP, kilometres ? "Kilometres" : "Mileage");
    dayRun = -1;
    dayRunCount = 0;
    for (int i = 0; i < GRID_BUTTONS; ++i) {
        HWND button = GetDlgItem(dialog, FIRST_DAY_BUTTON + i);
        SetDlgItemText(dialog, FIRST_DAY_BUTTON + i, grid.buttons[i].text);
        SetAccessibleName(button, grid.buttons[i].spoken);
        EnableWindow(button, grid.buttons[i].enabled);
    }
    for (int row = 0; row < GRID_ROWS; ++row) SetDlgItemText(dialog, ID_FIRST_WEEK + row, grid.weekly[row]);
}

void Redraw(HWND dialog) { SendMessage(dialog, WM_INITDIALOG, 0, 0); }

void ShowRunDetails(HWND dialog, int index) {
    const RunEntry& run = RunTable[index];
    char text[NOTES_BLOCK_SIZE + 1];
    std::snprintf(text, sizeof text, "%d", index + 1);
    SetDlgItemText(dialog, ID_RUN_NUMBER, text);
    std::snprintf(text, sizeof text, "%.1f", ShownDistance(run.miles));
    SetDlgItemText(dialog, ID_MILEAGE, text);
    FormatHms(ShownPaceSeconds(run.seconds, run.miles), text);
    SetDlgItemText(dialog, ID_PACE, text);
    FormatHms(run.seconds, text);
    SetDlgItemText(dialog, ID_TIME, text);
    GetBlockText(run.notesBlock, text, sizeof text);
    SetDlgItemText(dialog, ID_NOTES, text);
}

void ShowNoDetails(HWND dialog, const char* message) {
    for (int id = ID_RUN_NUMBER; id <= ID_TIME; ++id) SetDlgItemText(dialog, id, "---");
    SetDlgItemText(dialog, ID_NOTES, message);
}

void ClearDetails(HWND dialog) {
    for (int id = ID_RUN_NUMBER; id <= ID_NOTES; ++id) SetDlgItemText(dialog, id, "");
}

// Chooses the runs of day (1 to monthLength) of the shown month and shows them: the one
// run's details, or the message for several. Returns how many there are.
int ChooseDay(HWND dialog, int day) {
    dayRunCount = 0;
    for (int i = 0; i <= lastRun; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        if (!StoredDate::Read(date).IsDay(shownMonth + 1, day, shownYear)) continue;
        pickRuns[dayRunCount] = static_cast<std::int16_t>(i);
        ++dayRunCount;
        dayRun = i;
        if (dayRunCount == 1) ShowRunDetails(dialog, i);
        if (dayRunCount == 2) ShowNoDetails(dialog, "There are multiple running entries for this day.");
    }
    return dayRunCount;
}

// A click on a day button: finds the runs of that day of the shown month.
void ClickDay(HWND dialog, int button) {
    dayRunCount = 0;
    pressedButton = button;
    const int day = button - FIRST_DAY_BUTTON - firstWeekday + 1;
    if (day >= 1 && day <= monthLength) {
        pressedDay = day;
        if (ChooseDay(dialog, day) > 0) return;
    }
    MessageBeep(0);
    ShowNoDetails(dialog, "You must select a date within THIS month. Change months to select this date.");
    dayRun = -1;
}

// The run that "Edit..." or "Delete..." works on: the clicked day's run, or the one the
// user picks among several. false when there is none or the user gave up.
bool ChooseRun(HWND dialog) {
    if (focusButton != 0 && (dayRun == -1 || focusButton != pressedButton) &&
        IsWindowEnabled(GetDlgItem(dialog, focusButton)))
        ClickDay(dialog, focusButton);
    if (dayRun == -1) {
        // Said as well as sounded: a desktop may have no sound, and a screen reader reads it.
        MessageBeep(0);
        ShowNoDetails(dialog, "Choose a day that holds a run first.");
        return false;
    }
    if (dayRunCount > 1) {
        pickFirst = pickRuns[0];
        pickCount = static_cast<std::int16_t>(dayRunCount);
        const int line = DialogBox(appInstance, "PickData", dialog, PICKDATAPROC);
        if (line < 0 || line >= dayRunCount) return false;
        dayRun = pickRuns[line];
    }
    selectedRun = static_cast<std::int16_t>(dayRun);
    return true;
}

void CopyIntoEditedRun(const RunEntry& run) {
    GetBlockText(run.dateBlock, editedRun.date, sizeof editedRun.date);
    editedRun.miles = run.miles;
    editedRun.seconds = run.seconds;
    editedRun.kind = run.kind;
    GetBlockText(run.notesBlock, editedRun.notes, sizeof editedRun.notes);
}

// The details follow the table: the pressed day's runs as they are now, or nothing once
// it has none.
void ShowPressedDay(HWND dialog) {
    if (pressedDay == 0 || ChooseDay(dialog, pressedDay) == 0) {
        ClearDetails(dialog);
        dayRun = -1;
    }
}

void EditRun(HWND dialog) {
    if (!ChooseRun(dialog)) return;
    CopyIntoEditedRun(RunTable[selectedRun]);
    DialogBox(appInstance, "EnterData", dialog, ENTERDATAPROC);
    SortRunsByDate();
    Redraw(dialog);
    ShowPressedDay(dialog);
}

void DeleteRun(HWND dialog) {
    if (!ChooseRun(dialog)) return;
    if (DialogBox(appInstance, "Deleteok", dialog, CONFIRMDELETEPROC) == 1) {
        GlobalFree(RunTable[selectedRun].dateBlock);
        GlobalFree(RunTable[selectedRun].notesBlock);
        for (int i = selectedRun; i < lastRun; ++i) RunTable[i] = RunTable[i + 1];
        --lastRun;
    }
    Redraw(dialog);
    ShowPressedDay(dialog);
}

// The date a new run is offered: the day last pressed in the shown month, else today.
// A month outside the years a date may have offers none.
void FillNewRunDate() {
    int month = shownMonth + 1, day = pressedDay, year = shownYear;
    if (day == 0) {
        if (const Result<std::tm> today = Today()) {
            month = today->tm_mon + 1;
            day = today->tm_mday;
            year = today->tm_year + 1900;
        }
    }
    newRunDate[0] = '\0';
    if (day == 0 || year < FIRST_RUN_YEAR || year > LAST_RUN_YEAR) return;
    char date[48];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
    std::snprintf(newRunDate, sizeof newRunDate, "%.10s", date);
}

void NewRun(HWND dialog) {
    // The day moved to by keys is the day meant, as for "Edit..." and "Delete...".
    const int focusDay = focusButton - FIRST_DAY_BUTTON - firstWeekday + 1;
    if (focusButton != 0 && focusButton != pressedButton && focusDay >= 1 && focusDay <= monthLength &&
        IsWindowEnabled(GetDlgItem(dialog, focusButton))) {
        pressedDay = focusDay;
        pressedButton = focusButton;
    }
    selectedRun = -1;
    FillNewRunDate();
    if (DialogBox(appInstance, "EnterData", dialog, ENTERDATAPROC) == 1)
        InvalidateRect(dialog, nullptr, TRUE);
    SortRunsByDate();
    Redraw(dialog);
    if (pressedDay != 0) ShowPressedDay(dialog);
}

// Forgets the day pressed and the day focused: another month shows, or the calendar ends.
void ForgetDays() {
    pressedDay = 0;
    pressedButton = 0;
    focusButton = 0;
}

void StepMonth(HWND dialog, int step) {
    ForgetDays();
    shownMonth += step;
    if (shownMonth < 0) {
        shownMonth = 11;
        --shownYear;
    } else if (shownMonth > 11) {
        shownMonth = 0;
        ++shownYear;
    }
    Redraw(dialog);
}
}  // namespace

void ShowMonthOfNewestRun() {
    // Months counted from year 0, so that the newest is the largest; -1 for none.
    int newest = -1;
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        const StoredDate stored = StoredDate::Read(date);
        const int month = stored.Month(), year = stored.Year();
        if (!DayExists(year, month, stored.Day())) continue;
        newest = std::max(newest, 12 * year + month - 1);
    }
    ForgetDays();
    if (newest < 0) {
        TakeTodaysMonth();
        return;
    }
    shownMonth = newest % 12;
    shownYear = newest / 12;
    shownMonthSet = true;
}

BOOL CALENDARDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: DrawMonth(dialog); return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= FIRST_DAY_BUTTON && id <= LAST_DAY_BUTTON) {
                if (HIWORD(wParam) == BN_SETFOCUS)
                    focusButton = id;
                else if (HIWORD(wParam) == BN_CLICKED)
                    ClickDay(dialog, id);
                return TRUE;
            }
            switch (id) {
                case ID_PREVIOUS: StepMonth(dialog, -1); return TRUE;
                case ID_NEXT: StepMonth(dialog, 1); return TRUE;
                case ID_EDIT: EditRun(dialog); return TRUE;
                case ID_DELETE: DeleteRun(dialog); return TRUE;
                case ID_NEW_RUN: NewRun(dialog); return TRUE;
                case ID_OK:
                    ForgetDays();  // the next opening starts with no day pressed
                    EndDialog(dialog, 0);
                    return TRUE;
            }
            return FALSE;
        }
    }
    return FALSE;
}
