// TEMPORARY: placeholders so that everything links while the drawing side of the layer
// is being written. Each function moves out of this file when it is implemented.
#include <QPixmap>

#include "platform/layer.h"

int GetDeviceCaps(HDC, int) { return 0; }
HDC CreateCompatibleDC(HDC) { return nullptr; }
BOOL DeleteDC(HDC) { return FALSE; }
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return nullptr; }
BOOL DeleteObject(HGDIOBJ) { return FALSE; }
int GetObject(HGDIOBJ, int, void*) { return 0; }
int SetMapMode(HDC, int) { return 0; }
int SetBkMode(HDC, int) { return 0; }
COLORREF SetTextColor(HDC, COLORREF) { return 0; }
DWORD SetViewportOrg(HDC, int, int) { return 0; }
BOOL GetTextMetrics(HDC, TEXTMETRIC* m) { *m = {}; return FALSE; }
HPEN CreatePen(int, int, COLORREF) { return nullptr; }
HBRUSH CreateSolidBrush(COLORREF) { return nullptr; }
HBRUSH CreateHatchBrush(int, COLORREF) { return nullptr; }
HFONT CreateFont(int, int, int, int, int, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, LPCSTR) { return nullptr; }
HBITMAP LoadBitmap(HINSTANCE, LPCSTR) { return nullptr; }
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER*, DWORD, const void*, const BITMAPINFO*, UINT) { return nullptr; }
HPALETTE CreatePalette(const LOGPALETTE*) { return nullptr; }
HPALETTE SelectPalette(HDC, HPALETTE, BOOL) { return nullptr; }
UINT RealizePalette(HDC) { return 0; }
BOOL TextOut(HDC, int, int, LPCSTR, int) { return FALSE; }
int DrawText(HDC, LPCSTR, int, RECT*, UINT) { return 0; }
DWORD MoveTo(HDC, int, int) { return 0; }
BOOL LineTo(HDC, int, int) { return FALSE; }
BOOL Rectangle(HDC, int, int, int, int) { return FALSE; }
BOOL Ellipse(HDC, int, int, int, int) { return FALSE; }
BOOL BitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) { return FALSE; }
int Escape(HDC, int, int, const void*, void*) { return 0; }
BOOL PrintDlg(PRINTDLG*) { return FALSE; }
HRSRC FindResource(HINSTANCE, LPCSTR, LPCSTR) { return nullptr; }
HGLOBAL LoadResource(HINSTANCE, HRSRC) { return NULL_HGLOBAL; }
const void* LockResource(HGLOBAL) { return nullptr; }
BOOL UnlockResource(HGLOBAL) { return FALSE; }
BOOL FreeResource(HGLOBAL) { return FALSE; }
DWORD SizeofResource(HINSTANCE, HRSRC) { return 0; }
namespace scripted {
int LiveGdiObjects() { return 0; }
HDC CreateRecordingDC(const RecordingOptions&) { return nullptr; }
const std::vector<DrawCall>& Recorded(HDC) { static std::vector<DrawCall> none; return none; }
std::vector<DrawCall> RecordedOf(HDC, const std::string&) { return {}; }
}  // namespace scripted
HDC layer::CreatePainterDC(QPainter*, int, int) { return nullptr; }
HDC layer::CreateScreenInfoDC() { return nullptr; }
void layer::DeleteLayerDC(HDC) {}
int layer::ScreenBitsPixel() { return 24; }
int layer::ScreenPlanes() { return 1; }
QPixmap layer::IconPixmap(LPCSTR) { return {}; }
