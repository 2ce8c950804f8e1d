// What the calendar shows for one month: the title, the 42 day buttons and the six weekly
// distances, decided from the run table in one place for the calendar dialog and flgtool.
#pragma once

#include "res/dialogs/calendar_template.h"

constexpr int GRID_BUTTONS = 42;  // 6 rows of 7 days, Sunday first
constexpr int GRID_ROWS = 6;
// The day buttons are the calendar dialog's controls, numbered from its first.
using calendar_dialog::FIRST_DAY_BUTTON;
constexpr int UNKNOWN_WEEKDAY = 7;  // the 1st then falls on the first button of row 2

extern const char* const MONTH_NAMES[12];

struct DayButton {
    char text[12];  // "" for an empty button, else the day "%d"
    bool enabled;   // a run lies on that day
    int runCount;   // runs on that day
    // What a screen reader says of the button: "Tuesday, March 15, 1994: 2 runs"; "No day"
    // for an empty button, which a screen reader still finds in the grid.
    char spoken[64];
};

struct MonthGrid {
    char title[32];    // "March, 1994"
    int firstWeekday;  // grid position of the 1st: 0 Sunday .. 6, or UNKNOWN_WEEKDAY
    int monthLength;   // days of the shown month, 29 for a leap February
    DayButton buttons[GRID_BUTTONS];
    char weekly[GRID_ROWS][48];  // "-" or the row's distance "%.1f" in the display unit
};

// The month (0 January .. 11) of year, over the runs 0 to lastRun of the RunTable.
void BuildMonthGrid(int month, int year, MonthGrid& grid);
