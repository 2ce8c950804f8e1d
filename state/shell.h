// The shell's global state, the title rule, the return to the empty-database state and
// the one error box of the program.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int DATABASE_PATH_SIZE = 255;

extern HINSTANCE appInstance;
extern char databasePath[DATABASE_PATH_SIZE];
extern std::int16_t databaseOpen;
extern std::uint8_t currentGraph;  // 1 pace, 2 training lapse, 3 distance, 4 years
extern std::int16_t clientWidth;
extern std::int16_t clientHeight;
extern HBITMAP backgroundBitmap;
extern HPALETTE backgroundPalette;

constexpr const char* APP_NAME = "Footlog 1.00";

void SetMainTitle(HWND window, const char* text);
void ResetDatabaseState(HWND window);
int ShowError(const char* text);
