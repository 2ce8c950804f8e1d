// TEMPORARY: placeholders so that everything links while the drawing side of the layer
// is being written. Each function moves out of this file when it is implemented.
#include <QPixmap>

#include "platform/layer.h"

HBITMAP LoadBitmap(HINSTANCE, LPCSTR) { return nullptr; }
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER*, DWORD, const void*, const BITMAPINFO*, UINT) { return nullptr; }
BOOL PrintDlg(PRINTDLG*) { return FALSE; }
HRSRC FindResource(HINSTANCE, LPCSTR, LPCSTR) { return nullptr; }
HGLOBAL LoadResource(HINSTANCE, HRSRC) { return NULL_HGLOBAL; }
const void* LockResource(HGLOBAL) { return nullptr; }
BOOL UnlockResource(HGLOBAL) { return FALSE; }
BOOL FreeResource(HGLOBAL) { return FALSE; }
DWORD SizeofResource(HINSTANCE, HRSRC) { return 0; }
QPixmap layer::IconPixmap(LPCSTR) { return {}; }
