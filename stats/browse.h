// The browse line of a run, and the browse dialog.
#pragma once

#include <string>

#include "platform/platform.h"

// The line of run `index`, with at most notesLength characters of its notes.
std::string FormatRunLine(int index, int notesLength);
// The column heads over those lines, naming the display unit.
const char* RunListHead();

BOOL BROWSEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
