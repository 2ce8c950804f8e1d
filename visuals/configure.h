// The configure dialog of the view window.
#pragma once

#include "platform/platform.h"

BOOL CONFIGUREDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
