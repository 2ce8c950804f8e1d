// The font of the lists that line their columns up with spaces.
#include "state/list_font.h"

HFONT CreateListFont(HWND dialog) {
    // The dialog's font gives the size; a dialog without one leaves the choice to the device.
    LOGFONT dialogFont{};
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    if (!font || !GetObject(font, sizeof dialogFont, &dialogFont)) dialogFont.lfHeight = 0;
    return CreateFont(dialogFont.lfHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN | FIXED_PITCH, "COURIER NEW");
}
