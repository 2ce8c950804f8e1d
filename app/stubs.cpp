// TEMPORARY: placeholders so that everything links while the main window is being written.
#include "app/main_window.h"

LRESULT WINDOWPROC(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL ABOUTDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL QUITCHECKPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL LEGALPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
