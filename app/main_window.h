// The main window and its commands.
#pragma once

#include "platform/platform.h"

LRESULT WINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUTDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Ends its dialog with 0 to quit, 1 to stay and 2 to save first; the focus starts on stay.
BOOL QUITCHECKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LEGALPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
