// Drawing calls: device contexts on a window, a memory bitmap, a printer or the recording
// surface of the tests; pens, brushes, fonts, bitmaps, palettes; text and lines; printing
// through Escape.
#pragma once

#include "platform/wintypes.h"

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
};

struct LOGFONT {
    int lfHeight;
    int lfWidth;
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];
};

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int RC_PALETTE = 0x0100;

// Fonts.
constexpr int FW_NORMAL = 400;
constexpr int ANSI_CHARSET = 0;
constexpr int OUT_DEFAULT_PRECIS = 0;
constexpr int OUT_DEVICE_PRECIS = 5;
constexpr int CLIP_DEFAULT_PRECIS = 0;
constexpr int CLIP_MASK = 0x0F;
constexpr int DEFAULT_QUALITY = 0;
constexpr int PROOF_QUALITY = 2;
constexpr int DEFAULT_PITCH = 0;
constexpr int FIXED_PITCH = 1;
constexpr int FF_MODERN = 0x30;

// Pens, brushes, modes.
constexpr int PS_SOLID = 0;
constexpr int HS_DIAGCROSS = 5;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int MM_TEXT = 1;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int BI_RGB = 0;
constexpr int BI_RLE8 = 1;
constexpr int BI_RLE4 = 2;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD CBM_INIT = 0x04;

// DrawText.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;

// Escape codes of the printer device context.
constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;

// ---- device contexts ------------------------------------------------------------------
int GetDeviceCaps(HDC dc, int index);
HDC CreateCompatibleDC(HDC dc);  // a memory device context; nullptr gives one like the screen
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);  // BITMAP for a bitmap, LOGFONT for a font
int SetMapMode(HDC dc, int mode);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
DWORD SetViewportOrg(HDC dc, int x, int y);  // returns the previous origin, MAKELONG(x, y)
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

// ---- objects -----------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR face);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);

// ---- drawing ------------------------------------------------------------------------------
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);

// ---- printing -----------------------------------------------------------------------------
// SETABORTPROC: input is the ABORTPROCFN. STARTDOC: count is the name's length, input the
// document name. NEWFRAME, ENDDOC, ABORTDOC: no input. Results above 0 mean success.
int Escape(HDC dc, int escape, int count, const void* input, void* output);
