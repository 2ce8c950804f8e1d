// The shared Open / Save As record and its buffers.
#include "app/file_dialog_record.h"

#include <cstring>

#include "state/shell.h"

OPENFILENAME fileDialogRecord;
char fileNameBuffer[FILE_NAME_SIZE];
char fileTitleBuffer[FILE_TITLE_SIZE];
char fileFolderBuffer[DATABASE_PATH_SIZE];

namespace {
// Pairs of description and pattern, each NUL-terminated, the list ended by an empty text.
constexpr char kFilter[] =
    "Footlog files (*.FLG)\0*.flg\0"
    "All Files (*.*)\0*.*\0";
}  // namespace

void FillFileDialogRecord(HWND mainWindow) {
    fileDialogRecord = OPENFILENAME{};
    fileDialogRecord.lStructSize = sizeof(OPENFILENAME);
    fileDialogRecord.hwndOwner = mainWindow;
    fileDialogRecord.hInstance = nullptr;
    fileDialogRecord.lpstrFilter = kFilter;
    fileDialogRecord.lpstrCustomFilter = nullptr;
    fileDialogRecord.nMaxCustFilter = 0;
    fileDialogRecord.nFilterIndex = 0;
    fileNameBuffer[0] = '\0';
    fileDialogRecord.lpstrFile = fileNameBuffer;
    fileDialogRecord.nMaxFile = FILE_NAME_SIZE;
    fileDialogRecord.lpstrFileTitle = fileTitleBuffer;
    fileDialogRecord.nMaxFileTitle = FILE_TITLE_SIZE;
    fileDialogRecord.lpstrInitialDir = nullptr;
    fileDialogRecord.lpstrTitle = nullptr;
    fileDialogRecord.Flags = OFN_HIDEREADONLY;
    fileDialogRecord.lpstrDefExt = "flg";
}

void PointFileDialogAtDatabase() {
    // The folder part of databasePath: "." for a bare name or no path at all, "/" for a
    // file at the root.
    const char* slash = std::strrchr(databasePath, '/');
    if (!slash) {
        std::strcpy(fileFolderBuffer, ".");
    } else {
        const std::size_t length = slash == databasePath ? 1 : static_cast<std::size_t>(slash - databasePath);
        std::memcpy(fileFolderBuffer, databasePath, length);
        fileFolderBuffer[length] = '\0';
    }
    fileDialogRecord.lpstrInitialDir = fileFolderBuffer;
}
