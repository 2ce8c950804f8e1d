// Everything the program may call of the platform layer.
#pragma once

#include "platform/commdlg.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "platform/wintypes.h"

// The program's entry point, called by the layer's main().
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
