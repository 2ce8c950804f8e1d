// The one font request of the printed pages: the printer's default size of "COURIER NEW".
#pragma once

#include "platform/platform.h"

// Height 0 lets the printer choose the size, so the same request suits any resolution.
HFONT CreatePrinterFont();
