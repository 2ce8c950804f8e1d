// Which menu items are grayed and which graph and unit are checked, kept in step with the shell
// state on every paint of the main window.
#pragma once

#include "platform/platform.h"

void UpdateMenuState(HWND window);
// False for a command whose menu item is grayed in the current state, so that a command
// that arrives before the next paint has grayed its item still finds the state it needs.
bool CommandAvailable(UINT command);
