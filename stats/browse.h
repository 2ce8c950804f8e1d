// The browse line of a run, and the browse dialog.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/list_heads.h"

// The line of run `index`, with at most notesLength characters of its notes.
std::string FormatRunLine(int index, int notesLength);

// The heads of the line's columns, for the browse list and the printed run list, naming
// the display unit: RUN_LINE_HEAD_COUNT of them.
constexpr int RUN_LINE_HEAD_COUNT = 7;
const ListHead* RunLineHeads();

BOOL BROWSEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
