// The browse line of a run, and the browse dialog.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/list_heads.h"

// The line of run `index`, with at most notesLength characters of its notes, and its
// distance in a column of at least distanceWidth characters: the printed list widens the
// column to its longest distance (1234.50 km), so that the columns after it stay in line.
constexpr int RUN_DISTANCE_WIDTH = 5;
std::string FormatRunLine(int index, int notesLength, int distanceWidth = RUN_DISTANCE_WIDTH);
// The characters of run index's distance as its line writes it ("06.50" is 5).
int RunDistanceWidth(int index);

// The heads of the line's columns, for the browse list and the printed run list, naming
// the display unit: RUN_LINE_HEAD_COUNT of them.
constexpr int RUN_LINE_HEAD_COUNT = 7;
constexpr int RUN_DISTANCE_HEAD = 3;  // "Miles" or "Km": the heads after it follow its width
const ListHead* RunLineHeads();

BOOL BROWSEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
