// TEMPORARY: placeholders so that everything links while the window side of the layer is
// being written. Each function moves out of this file when it is implemented; the file
// goes when it is empty.
#include "platform/layer.h"

// Most calls here answer as a failed or empty call would: FALSE, zero, a null handle or pointer,
// or nothing done; the 3-D calls, the passed-through procedures and Inspect are the ones that
// differ.
BOOL RegisterClass(const WNDCLASS*) { return FALSE; }
HWND CreateWindow(LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, void*) { return nullptr; }
BOOL ShowWindow(HWND, int) { return FALSE; }
BOOL UpdateWindow(HWND) { return FALSE; }
BOOL DestroyWindow(HWND) { return FALSE; }
BOOL IsWindow(HWND) { return FALSE; }
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
void SetWindowText(HWND, LPCSTR) {}
// Leaves an empty string and reports zero characters; the NUL is written only when size is
// positive, so a zero or negative size leaves the caller's buffer untouched.
int GetWindowText(HWND, LPSTR buffer, int size) { if (size > 0) buffer[0] = 0; return 0; }
BOOL EnableWindow(HWND, BOOL) { return FALSE; }
BOOL IsWindowEnabled(HWND) { return FALSE; }
HWND GetParent(HWND) { return nullptr; }
HWND GetFocus() { return nullptr; }
// The rectangle is zeroed, so a caller that ignores the FALSE still reads a 0 by 0 client area
// rather than whatever the RECT held before.
BOOL GetClientRect(HWND, RECT* rect) { *rect = {}; return FALSE; }
BOOL InvalidateRect(HWND, const RECT*, BOOL) { return FALSE; }
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void PostQuitMessage(int) {}
BOOL GetMessage(MSG*, HWND, UINT, UINT) { return FALSE; }
BOOL PeekMessage(MSG*, HWND, UINT, UINT, UINT) { return FALSE; }
BOOL TranslateMessage(const MSG*) { return FALSE; }
LRESULT DispatchMessage(const MSG*) { return 0; }
BOOL IsDialogMessage(HWND, MSG*) { return FALSE; }
// The paint structure is zeroed as well, and no device context is handed out, so EndPaint has
// nothing to release.
HDC BeginPaint(HWND, PAINTSTRUCT* paint) { *paint = {}; return nullptr; }
BOOL EndPaint(HWND, const PAINTSTRUCT*) { return FALSE; }
HDC GetDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 0; }
// -1 is the result Win32 gives when a modal dialog could not be made, which a caller can tell
// apart from any value a dialog passes to EndDialog.
int DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }
HWND CreateDialog(HINSTANCE, LPCSTR, HWND, DLGPROC) { return nullptr; }
BOOL EndDialog(HWND, int) { return FALSE; }
HWND GetDlgItem(HWND, int) { return nullptr; }
BOOL SetDlgItemText(HWND, int, LPCSTR) { return FALSE; }
// Same as GetWindowText: an empty string, with the buffer written only when size is positive.
int GetDlgItemText(HWND, int, LPSTR buffer, int size) { if (size > 0) buffer[0] = 0; return 0; }
BOOL CheckRadioButton(HWND, int, int, int) { return FALSE; }
BOOL CheckDlgButton(HWND, int, UINT) { return FALSE; }
UINT IsDlgButtonChecked(HWND, int) { return 0; }
LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
int SetScrollPos(HWND, int, int, BOOL) { return 0; }
int GetScrollPos(HWND, int) { return 0; }
void SetScrollRange(HWND, int, int, int, BOOL) {}
HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }
HMENU GetMenu(HWND) { return nullptr; }
HMENU LoadMenu(HINSTANCE, LPCSTR) { return nullptr; }
UINT EnableMenuItem(HMENU, UINT, UINT) { return 0; }
DWORD CheckMenuItem(HMENU, UINT, UINT) { return 0; }
UINT GetMenuState(HMENU, UINT, UINT) { return 0; }
void DrawMenuBar(HWND) {}
HICON LoadIcon(HINSTANCE, LPCSTR) { return nullptr; }
BOOL GetOpenFileName(OPENFILENAME*) { return FALSE; }
BOOL GetSaveFileName(OPENFILENAME*) { return FALSE; }
void DragAcceptFiles(HWND, BOOL) {}
UINT DragQueryFile(HDROP, UINT, LPSTR, UINT) { return 0; }
void DragFinish(HDROP) {}
// The 3-D calls report success, so a program that checks them carries on; shell.h says Qt's style
// draws every dialog.
BOOL Ctl3dRegister(HINSTANCE) { return TRUE; }
BOOL Ctl3dAutoSubclass(HINSTANCE) { return TRUE; }
BOOL Ctl3dColorChange() { return TRUE; }
BOOL Ctl3dUnregister(HINSTANCE) { return TRUE; }
// FALSE reports that no help window was shown.
BOOL WinHelp(HWND, LPCSTR, UINT, DWORD) { return FALSE; }
QWidget* layer::WidgetOf(HWND) { return nullptr; }
namespace scripted {
// Each scripted step is a callable given the window when it runs; these give steps that do nothing
// when run.
Step Type(int, const std::string&) { return [](HWND) {}; }
Step Click(int) { return [](HWND) {}; }
Step PressEnter() { return [](HWND) {}; }
Step PressEscape() { return [](HWND) {}; }
Step ChooseLine(int, int) { return [](HWND) {}; }
Step DoubleClickLine(int, int) { return [](HWND) {}; }
Step Scroll(int, int, int) { return [](HWND) {}; }
// The check itself is the step, so it is called with the window when the step runs.
Step Inspect(std::function<void(HWND)> check) { return check; }
void DropFiles(HWND, const std::vector<std::string>&) {}
}  // namespace scripted
