// The browse line of a run, and the browse dialog.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/list_heads.h"

// The line of run `index`, with at most notesLength characters of its notes.
std::string FormatRunLine(int index, int notesLength);

// The heads of the line's columns, for the browse list and the printed run list.
constexpr int RUN_LINE_HEAD_COUNT = 7;
extern const ListHead RUN_LINE_HEADS[RUN_LINE_HEAD_COUNT];

BOOL BROWSEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
