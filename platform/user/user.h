// User-interface calls: windows, messages, dialogs, controls, menus, message boxes,
// cursors and icons, served on Qt widgets.
#pragma once

#include "platform/wintypes.h"

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// ---- windows --------------------------------------------------------------------------
BOOL RegisterClass(const WNDCLASS* windowClass);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* createData);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
BOOL EnableWindow(HWND window, BOOL enable);
// The name an assistive technology reads for a control instead of its text ("" gives the
// text back its place): what a day button of the calendar stands for, say. For a top-level
// window both name and description are those of its client area: what it draws, in words.
void SetAccessibleName(HWND window, LPCSTR name);
// What an assistive technology reads after the name: what a dialog asks about, say.
void SetAccessibleDescription(HWND window, LPCSTR description);
BOOL IsWindowEnabled(HWND window);
HWND GetParent(HWND window);
HWND GetFocus();
HWND SetFocus(HWND window);  // answers the window that had the focus
BOOL GetClientRect(HWND window, RECT* rect);
// The window's outer rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// Points from the client coordinates of one window to those of another; nullptr stands for
// the screen. Answers the shift made, x in the low word and y in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Moves a control within its dialog's client area and gives it a new size.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

// ---- messages ---------------------------------------------------------------------------
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// ---- painting ---------------------------------------------------------------------------
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A device context of the window for measuring (depth, text metrics) and palette work.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// ---- dialogs ----------------------------------------------------------------------------
// Template names are found in any case ("Calendar" finds CALENDAR).
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
int SetScrollPos(HWND control, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND control, int bar);
void SetScrollRange(HWND control, int bar, int minPos, int maxPos, BOOL redraw);
HMENU GetSystemMenu(HWND window, BOOL revert);

// ---- menus ------------------------------------------------------------------------------
HMENU GetMenu(HWND window);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
UINT EnableMenuItem(HMENU menu, UINT id, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
void DrawMenuBar(HWND window);

// ---- message boxes, beeps, cursors, icons ----------------------------------------------
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
BOOL MessageBeep(UINT type);
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
