// The month calendar, and the date order of the run table.
#pragma once

#include <cstdint>

#include "platform/platform.h"

BOOL CALENDARDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SortRunsByDate();

// A database has just been opened (or created): the calendar will show the month of its
// newest run, or today's month when it has none, and no day is pressed.
void ShowMonthOfNewestRun();

// The run handed to the entry dialog for editing.
struct EditedRun {
    char date[11];
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
    char notes[255];
};
extern EditedRun editedRun;

// The date "New Run..." offers the enter-run dialog: the day last pressed in the shown
// month, or today. "MM/DD/YYYY".
extern char newRunDate[11];

// The runs of the clicked day that the pick list offers: their table indexes, in table
// order, pickCount of them, pickFirst the first. They need not be neighbours in the table:
// 29 February and 1 March share a day number, so a run of one can sort between two runs of
// the other, and a file written out of date order can hold a day's runs anywhere.
extern std::int16_t pickRuns[];
extern std::int16_t pickFirst;
extern std::int16_t pickCount;
