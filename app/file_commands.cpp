// The file commands of the main window: Open, Close, Save, Save As, a dropped file,
// closing the window and the end of the desktop session.
#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/file_dialog_record.h"
#include "app/main_window.h"
#include "db/database.h"
#include "entry/calendar.h"
#include "exchange/table/import.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

// Copies a chosen path into databasePath. A path that does not fit is refused with a
// message rather than cut short, since a shortened path could name another file.
bool TakePath(const char* path) {
    if (std::strlen(path) >= DATABASE_PATH_SIZE) {
        databasePath[0] = '\0';
        ShowError("File name is too long.");
        return false;
    }
    std::strcpy(databasePath, path);
    return true;
}

// Loads databasePath; a load that fails says why in the error box. When the memory ran out
// the load has emptied the table, and the window shows that after the box.
bool LoadWithBox(HWND window) {
    const Result<> loaded = LoadDatabase();
    if (loaded) return true;
    ShowError(loaded.Reason().c_str());
    if (loaded.FailedWith(FailureKind::NoMemory)) ResetDatabaseState(window);
    return false;
}

void ShowAsOpen(HWND window) {
    SetMainTitle(window, databasePath);
    databaseOpen = 1;
    ShowMonthOfNewestRun();
    InvalidateMain(window);
}

// Back to the empty window; unsaved changes go without a further question, the caller
// has asked its own.
void DropDatabase(HWND window) {
    databaseOpen = 0;
    databasePath[0] = '\0';
    SetMainTitle(window, "EMPTY");
    FreeRunTable();
    ResetDatabaseState(window);
    InvalidateMain(window);
}

}  // namespace

void OpenCommand(HWND window) {
    PointFileDialogAtDatabase();
    if (!GetOpenFileName(&fileDialogRecord)) return;
    if (!TakePath(fileNameBuffer)) return;
    OpenDatabasePath(window);
}

void OpenDatabasePath(HWND window) {
    HFILE file = _lopen(databasePath, OF_READ);
    if (file == HFILE_ERROR && !IsNotAFile(databasePath)) {
        // A new database lives only in memory until its first Save.
        if (AskYesNo(window, "File doesn't exist. Create?")) ShowAsOpen(window);
        return;
    }
    // A folder, a device or a named pipe is not offered as a new database: the load says
    // what it is.
    if (file != HFILE_ERROR) _lclose(file);
    if (!LoadWithBox(window)) return;
    ShowAsOpen(window);
}

void CloseCommand(HWND window) {
    if (AskBeforeDropping(window, "Database is still active. Close?")) DropDatabase(window);
}

LRESULT SaveCommand() {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const Result<> saved = SaveDatabase();  // it puts the arrow back
    if (saved) return 1;
    ShowError(saved.Reason().c_str());
    return 0;
}

void SaveAsCommand(HWND window) {
    PointFileDialogAtDatabase();
    if (!GetSaveFileName(&fileDialogRecord)) return;
    // A Save As that fails leaves the database under its old name, so that the next Save
    // does not go to a place that could not be written.
    char previous[DATABASE_PATH_SIZE];
    std::memcpy(previous, databasePath, sizeof previous);
    if (TakePath(fileNameBuffer)) {
        SetMainTitle(window, databasePath);
        if (SendMessage(window, WM_COMMAND, CMD_SAVE, 0) == 1) return;
    }
    std::memcpy(databasePath, previous, sizeof previous);
    SetMainTitle(window, databasePath);
}

namespace {
// The dropped files, when any of them is a source of runs (an activity file, a folder, a
// .zip archive): then the drop is an import, and its first file is not opened as a
// database. Empty for any other drop.
std::vector<std::string> DroppedForImport(HDROP drop) {
    std::vector<std::string> paths;
    bool source = false;
    const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string path(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size())));
        source = source || IsImportSource(path);
        paths.push_back(std::move(path));
    }
    if (!source) paths.clear();
    return paths;
}
}  // namespace

void DropCommand(HWND window, HDROP drop) {
    if (const std::vector<std::string> dropped = DroppedForImport(drop); !dropped.empty()) {
        DragFinish(drop);
        ImportDropped(window, dropped);
        return;
    }
    if (databaseOpen) {
        if (!AskBeforeDropping(window, "A database is already loaded. Close it?")) {
            DragFinish(drop);
            return;
        }
        DropDatabase(window);
    }
    // One more byte than databasePath holds, to tell a path that fits from one cut short.
    char dropped[DATABASE_PATH_SIZE + 1] = {};
    DragQueryFile(drop, 0, dropped, sizeof dropped);
    if (TakePath(dropped) && LoadWithBox(window)) ShowAsOpen(window);
    DragFinish(drop);
}

void CloseMainWindow(HWND window) {
    if (databaseOpen) {
        const int answer = RunDialog(window, "QuitCheck", QUITCHECKPROC);
        if (answer == 1) return;  // "No, stay!"
        // "Save then quit" only quits once the runs are on disk; a failed save has shown
        // its message and the window stays open with everything in it.
        if (answer == 2 && SendMessage(window, WM_COMMAND, CMD_SAVE, 0) != 1) return;
    }
    FreeRunTable();
    if (backgroundBitmap) DeleteObject(backgroundBitmap);
    if (backgroundPalette) DeleteObject(backgroundPalette);
    backgroundBitmap = nullptr;
    backgroundPalette = nullptr;
    DestroyWindow(window);
}

LRESULT QueryEndSession(HWND window) {
    // Nothing is saved or freed here: the session may end, or the user stays.
    return AskBeforeDropping(window, "Footlog is still active. End Anyway?") ? 1 : 0;
}
