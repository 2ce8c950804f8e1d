// The tiled background of the main window and its palette.
#pragma once

#include "platform/platform.h"

void LoadBackground(HWND window);
UINT ReadResourceBytes(void* destination, WORD count, int restart, LPCSTR name);
int LoadDibWithPalette(HWND window, LPCSTR name);
void PaintBackground(HDC dc, const RECT* update);
