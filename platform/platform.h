// Everything the program may call of the platform layer.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/shell/commdlg.h"
#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "platform/wintypes.h"

// The program's entry point, called by the layer's main().
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
