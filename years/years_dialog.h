// The All Years dialog: a line per year of the open database's log, the lifetime line,
// the records, and any database that was left out.
#pragma once

#include "platform/platform.h"

BOOL ALLYEARSDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
