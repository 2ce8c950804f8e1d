// What the main window does for each of its menu commands, dropped files, closing and the
// end of the session. Internal to the shell: WINDOWPROC dispatches to these.
#pragma once

#include <string>
#include <vector>

#include "app/conventions.h"
#include "platform/platform.h"
#include "res/main_menu.h"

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
