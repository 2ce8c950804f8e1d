// The font of the lists that line their columns up with spaces; state/fixed_pitch_list.h sets
// a dialog's lists up with it.
#pragma once

#include "platform/platform.h"

// The fixed-pitch face the printed run list uses, at the size of the dialog's own text.
// The caller gives it to its list with WM_SETFONT and deletes it when the dialog ends.
HFONT CreateListFont(HWND dialog);
