// TEMPORARY: placeholders so that everything links while the shell state is being written.
#include "app/shell.h"

HINSTANCE appInstance;
char databasePath[DATABASE_PATH_SIZE];
std::int16_t databaseOpen;
std::uint8_t currentGraph = 1;
std::int16_t clientWidth;
std::int16_t clientHeight;
HBITMAP backgroundBitmap;
HPALETTE backgroundPalette;
void SetMainTitle(HWND, const char*) {}
void ResetDatabaseState(HWND) {}
int ShowError(const char*) { return 0; }
