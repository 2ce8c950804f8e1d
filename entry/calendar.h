// The month calendar, and the date order of the run table.
#pragma once

#include <cstdint>

#include "platform/platform.h"

BOOL CALENDARDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SortRunsByDate();

// The run handed to the entry dialog for editing.
struct EditedRun {
    char date[11];
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
    char notes[255];
};
extern EditedRun editedRun;

// The runs of the clicked day that the pick list offers: their table indexes, in table
// order, pickCount of them, pickFirst the first. They need not be neighbours in the table:
// 29 February and 1 March share a day number, so a run of one can sort between two runs of
// the other, and a file written out of date order can hold a day's runs anywhere.
extern std::int16_t pickRuns[];
extern std::int16_t pickFirst;
extern std::int16_t pickCount;
