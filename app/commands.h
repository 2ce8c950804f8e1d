// What the main window does for each of its menu commands, dropped files, closing and the
// end of the session. Internal to the shell: WINDOWPROC dispatches to these.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// Menu command numbers of the resource "MainMenu".
enum MenuCommand : UINT {
    CMD_OPEN = 101,
    CMD_CLOSE = 102,
    CMD_EXIT = 103,
    CMD_CALENDAR = 105,
    CMD_HELP_INDEX = 107,
    CMD_ABOUT = 108,
    CMD_SAVE = 109,
    CMD_SAVE_AS = 110,
    CMD_DISTANCE_GRAPH = 111,
    CMD_LAPSE_GRAPH = 112,
    CMD_PACE_GRAPH = 113,
    CMD_BROWSE = 114,
    CMD_CONFIGURE = 115,
    CMD_STATISTICS = 116,
    CMD_PRINT_GRAPH = 117,
    CMD_PRINT_STATISTICS = 118,
    CMD_PRINT_LIST = 119,
    CMD_HELP_ON_HELP = 120,
    CMD_LEGALESE = 122,
    CMD_IMPORT_RUNS = 123,
    CMD_EXPORT_RUNS = 124,
    CMD_MILES = 125,
    CMD_KILOMETRES = 126,
    CMD_IMPORT_FOLDER = 127,
    CMD_ALL_YEARS = 140,
    CMD_YEARS_GRAPH = 141,
    CMD_PRINT_YEARS = 142,
};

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

// File commands. SaveCommand returns 1 when the database reached the disk.
void OpenCommand(HWND window);
// Opens the database at databasePath, as File, Open does once a path is chosen: loads it,
// or when there is no file asks whether to create it.
void OpenDatabasePath(HWND window);
void CloseCommand(HWND window);
LRESULT SaveCommand();
void SaveAsCommand(HWND window);
void DropCommand(HWND window, HDROP drop);
void CloseMainWindow(HWND window);
LRESULT QueryEndSession(HWND window);

// Runs in and out: importing activity files, folders and .zip archives (chosen, or dropped
// on the window while a database is open) and exporting the table as CSV.
void ImportCommand(HWND window);
void ImportFolderCommand(HWND window);
void ExportCommand(HWND window);
void ImportDropped(HWND window, const std::vector<std::string>& paths);
// The summary of an import: its counts, and a list of what was skipped or could not be read.
BOOL IMPORTSUMMARYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Commands that open a dialog of another part of the program.
void ConfigureCommand(HWND window);
void StatisticsCommand(HWND window);
void AllYearsCommand(HWND window);
