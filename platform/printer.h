// Printers the program's companions make without the print dialog, and what the tests'
// recording printer received. Not used by Footlog itself, which asks PrintDlg.
#pragma once

#include <vector>

#include "platform/scripted_user.h"
#include "platform/wintypes.h"

// A printer device context that writes a PDF file (path in the program's code page): Letter or A4 at `dpi`
// dots per inch, the whole sheet printable. The file appears only when the document is ended (ENDDOC); an
// abandoned document leaves whatever was there before. nullptr when dpi is outside 72..2400. Without a Qt
// application (flgtool) one is started, offscreen unless the environment names a platform.
HDC CreatePdfPrinterDC(LPCSTR path, int dpi, BOOL a4);

namespace scripted {
// Every call and escape made on the last recording printer chosen in the print dialog
// (ChoosePrinterNext with PrinterChoice::Recording), kept after its device context is
// deleted. An escape is {"Escape", {code, count, result}} with the document name as text.
const std::vector<DrawCall>& PrintedCalls();
}  // namespace scripted
