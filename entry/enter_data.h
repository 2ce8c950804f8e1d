// The dialog in which a run is entered or changed.
#pragma once

#include "platform/platform.h"

BOOL ENTERDATAPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The unit the user chose last in the dialog, 1 miles or 0 kilometres: a new run starts in
// it for the rest of the session. An edit starts in miles, the unit runs are stored in.
extern int chosenMilesUnit;
