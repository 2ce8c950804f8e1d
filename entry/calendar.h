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
extern std::int16_t pickFirst;
extern std::int16_t pickCount;
