// Pictures drawn headless through the drawing calls, for the program's companions
// (flgtool render, benchmarks): a device context over an image of its own, written out as
// a PNG file. Not used by Footlog itself, which draws on its windows.
#pragma once

#include "platform/wintypes.h"

// A device context over a blank (black) picture of width x height pixels at the screen's
// depth, its viewport origin at the top-left corner. DeleteDC ends it. nullptr when a side
// is outside 1..8192.
HDC CreatePictureDC(int width, int height);
// Writes what was drawn so far as a PNG file (path in the program's code page). FALSE when
// the DC is not a picture or the file cannot be written.
BOOL SavePictureDC(HDC dc, LPCSTR path);
