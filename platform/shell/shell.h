// Files dropped from a file manager, the names of files as shown, the 3-D control look and
// the help viewer.
#pragma once

#include "platform/wintypes.h"

// Paths are the file system's own bytes (the command line, the file dialogs, drops and the
// file calls all carry them unchanged). Where one is shown, in a title or a caption, this
// gives its text in the program's code page, with '?' for each character the code page
// cannot show. Copies at most size - 1 bytes and the NUL; returns the bytes copied.
UINT FileNameToAnsi(LPCSTR fileName, LPSTR text, UINT size);

void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF gives the number of files; otherwise copies the file's local path, the
// file system's bytes.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
void DragFinish(HDROP drop);

// The 3-D look: Qt's own style draws every dialog, so these only keep the program's calls.
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dColorChange();
BOOL Ctl3dUnregister(HINSTANCE instance);

constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
// Shows the named help document in a help window. The document is looked up next to the
// program and in its installed data folder, never in the current folder.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);
