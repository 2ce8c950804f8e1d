// Printers the program's companions make without the print dialog. Not used by Footlog
// itself, which asks PrintDlg.
#pragma once

#include "platform/wintypes.h"

// A printer device context that writes a PDF file (path in the program's code page): Letter or A4 at `dpi`
// dots per inch, printable within a quarter inch of every edge (the device context's origin is the corner
// of that area, HORZRES and VERTRES its size). The file appears only when the document is ended (ENDDOC); an
// abandoned document leaves whatever was there before. nullptr when dpi is outside 72..2400. Without a Qt
// application (flgtool) one is started, offscreen unless the environment names a platform.
HDC CreatePdfPrinterDC(LPCSTR path, int dpi, BOOL a4);
