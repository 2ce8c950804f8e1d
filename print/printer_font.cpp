// The font request shared by the printed statistics page and the printed run list.
#include "print/printer_font.h"

HFONT CreatePrinterFont() {
    return CreateFont(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, CLIP_MASK,
                      PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, "COURIER NEW");
}
