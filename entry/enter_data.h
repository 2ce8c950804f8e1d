// The dialog in which a run is entered or changed.
#pragma once

#include "platform/platform.h"

BOOL ENTERDATAPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
