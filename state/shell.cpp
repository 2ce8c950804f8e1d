// The shell's global state, the title of the main window, the return to the empty-database
// state and the error box.
#include "state/shell.h"

#include <cstdio>

#include "state/run_table.h"

HINSTANCE appInstance;
char databasePath[DATABASE_PATH_SIZE];
std::int16_t databaseOpen = 0;
std::uint8_t currentGraph = 1;
std::int16_t clientWidth;
std::int16_t clientHeight;
HBITMAP backgroundBitmap;
HPALETTE backgroundPalette;

// The title holds the whole of the longest path databasePath can hold, so the window never
// shows a path cut short; a longer text from anywhere else is cut at the buffer's end.
constexpr int TITLE_SIZE = sizeof "Footlog 1.00 - []" + DATABASE_PATH_SIZE;

void SetMainTitle(HWND window, const char* text) {
    // The text is "EMPTY" or a path, and a path is the file system's bytes: it is shown in
    // the program's code page, never longer than the bytes it came from.
    char shown[DATABASE_PATH_SIZE];
    FileNameToAnsi(text ? text : "", shown, sizeof shown);
    char title[TITLE_SIZE];
    std::snprintf(title, sizeof title, "%s - [%s]", APP_NAME, shown);
    SetWindowText(window, title);
}

void ResetDatabaseState(HWND window) {
    SetMainTitle(window, "EMPTY");
    databaseOpen = 0;
    currentGraph = 1;
    lastRun = -1;
    selectedRun = -1;
    viewSettings = {1, 1, 0};
}

int ShowError(const char* text) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(GetFocus(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
