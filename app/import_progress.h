// Reading the sources of an import while the window stays alive: the main window keeps
// painting, and an import that goes on for more than half a second shows how far it has
// come in a modeless dialog whose Cancel stops it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/table/import.h"
#include "platform/platform.h"

// How long reading may go on before the progress dialog shows, in milliseconds.
constexpr DWORD PROGRESS_AFTER_MS = 500;

// Reads the sources with the main window disabled (it still paints) and, after
// PROGRESS_AFTER_MS, the progress dialog "ImportProgress" over it. When the user cancels,
// the result says cancelled, however far the reading came: nothing of it may be imported.
ImportRead ReadWithProgress(HWND window, const std::vector<std::string>& paths);

// ImportPerYear behind the same dialog: the databases are loaded, the runs taken and the
// databases written on a thread of their own while the window paints; Cancel, pressed before
// the writing begins, leaves every database as it was (the outcome says Cancelled).
PerYearReport ImportPerYearWithProgress(HWND window, const ImportRead& read, const std::string& pattern);

// What the progress dialog says: "Reading files: 1204 of 5014", and while the sources
// are still being searched "Reading files: 1204 of 5014 found so far".
std::string ProgressText(std::size_t read, std::size_t found, bool allFound);

BOOL IMPORTPROGRESSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
