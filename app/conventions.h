// The conventions every command of the main window follows: running a modal dialog, asking
// a yes/no question about the open database, repainting the window. The commands use these
// and nothing here uses a command, so the calls run one way.
#pragma once

#include "platform/platform.h"

// The dialog convention: a procedure instance, a modal DialogBox owned by `owner`, the
// instance freed again. Returns the dialog's result.
int RunDialog(HWND owner, LPCSTR templateName, DLGPROC proc);

// The yes/no questions, owned by the main window and captioned with the database path.
bool AskYesNo(HWND window, LPCSTR question);
// The same for a question whose Yes gives up the runs in memory: No is the default, so
// that Enter keeps them.
bool AskBeforeDropping(HWND window, LPCSTR question);

// Invalidates the whole client area with erasing, so background, menu and graph follow.
void InvalidateMain(HWND window);
