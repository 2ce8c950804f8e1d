// Choosing one of several runs of a day, and confirming a deletion.
#pragma once

#include "platform/platform.h"

BOOL PICKDATAPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CONFIRMDELETEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
