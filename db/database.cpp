// Reading a database file (db/file_layout.h) into the run table and writing the table back.
#include "db/database.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "db/file_layout.h"
#include "platform/platform.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

constexpr char NO_FILE[] = "File does not exist.";
constexpr char NOT_A_FILE[] = "This is not a database file.";
constexpr char NOT_DATABASE[] = "File is not a Footlog database file.";
constexpr char WRONG_VERSION[] = "Footlog database file is from a different version or is corrupt.";
constexpr char TOO_MANY_RUNS[] =
    "This database holds more than 1000 runs, which is more than Footlog can keep. The file was not opened.";
constexpr char CANNOT_CREATE[] = "Cannot save(open) file.";
constexpr char CANNOT_FINISH[] = "Cannot save(close) file.";

void ArrowCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

// Bytes the read delivered; a failed read delivers none. The caller's buffer was cleared
// beforehand, so whatever the file does not hold reads as zeros.
UINT ReadBytes(HFILE file, void* buffer, UINT count) {
    const UINT n = _lread(file, buffer, count);
    return n == static_cast<UINT>(HFILE_ERROR) ? 0 : n;
}

// Frees the blocks of entries 0..lastRun; the last one may have been filled only in part.
void FreeLoadedBlocks() {
    for (int i = 0; i <= lastRun; ++i) {
        if (RunTable[i].dateBlock != NULL_HGLOBAL) GlobalFree(RunTable[i].dateBlock);
        if (RunTable[i].notesBlock != NULL_HGLOBAL) GlobalFree(RunTable[i].notesBlock);
    }
}

Result<> RefuseFile(HFILE file, FailureKind kind, const char* message) {
    ArrowCursor();
    _lclose(file);
    return Failure{kind, message};
}

// A block's field byte for byte, also what follows its NUL, never read past the block's end.
void CopyBlock(HGLOBAL block, char* field, std::size_t size) {
    if (const void* bytes = GlobalLock(block)) {
        const std::size_t have = GlobalSize(block);
        std::memcpy(field, bytes, have < size ? have : size);
        GlobalUnlock(block);
    }
}

}  // namespace

bool IsNotAFile(const char* path) {
    const DWORD attributes = GetFileAttributes(path);
    if (attributes == FILE_ATTRIBUTE_DIRECTORY || attributes == FILE_ATTRIBUTE_DEVICE) return true;
    // A link that leads round in a loop is there, but no file: not one that does not exist,
    // nor one that could be created.
    struct stat status;
    return attributes == INVALID_FILE_ATTRIBUTES && path && lstat(path, &status) == 0 &&
           stat(path, &status) != 0 && errno == ELOOP;
}

Result<> LoadDatabase() {
    HFILE file = _lopen(databasePath, OF_READ);
    if (file == HFILE_ERROR) {
        ArrowCursor();
        return Failure{FailureKind::System, IsNotAFile(databasePath) ? NOT_A_FILE : NO_FILE};
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));

    BYTE header[FILE_HEADER_SIZE] = {};
    ReadBytes(file, header, FILE_HEADER_SIZE);
    switch (CheckFileHeader(header)) {
        case FileHeader::NotOurs: return RefuseFile(file, FailureKind::NotAFormat, NOT_DATABASE);
        case FileHeader::OtherVersion: return RefuseFile(file, FailureKind::NotAFormat, WRONG_VERSION);
        case FileHeader::Ours: break;
    }
    // The settings take effect only with the runs, so a refused file changes nothing.
    const ViewSettings settings = HeaderSettings(header);

    lastRun = -1;
    for (;;) {
        // A record cut short by the end of the file reads zeros where its bytes are missing.
        BYTE record[RECORD_SIZE] = {};
        if (ReadBytes(file, record, RECORD_SIZE) == 0) break;
        const std::optional<StoredRun> decoded = DecodeRecord(record);
        if (!decoded) break;
        const StoredRun& stored = *decoded;
        if (lastRun == MAX_RUNS - 1) {
            // Opening only part of the file would lose the rest at the next save.
            FreeLoadedBlocks();
            lastRun = -1;
            return RefuseFile(file, FailureKind::TooLarge, TOO_MANY_RUNS);
        }
        ++lastRun;
        RunEntry& run = RunTable[lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        run.notesBlock = NULL_HGLOBAL;
        if (run.dateBlock == NULL_HGLOBAL) goto outOfMemory;
        std::memcpy(GlobalLock(run.dateBlock), stored.date, DATE_BLOCK_SIZE);
        GlobalUnlock(run.dateBlock);
        run.miles = stored.miles;
        run.seconds = stored.seconds;
        run.kind = stored.kind;
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
        if (run.notesBlock == NULL_HGLOBAL) goto outOfMemory;
        std::memcpy(GlobalLock(run.notesBlock), stored.notes, NOTES_BLOCK_SIZE);
        GlobalUnlock(run.notesBlock);
    }
    _lclose(file);
    viewSettings = settings;
    ArrowCursor();
    return {};

outOfMemory:
    ArrowCursor();
    FreeLoadedBlocks();
    // The window's title follows after the box, in the window's own code.
    ResetDatabaseState(nullptr);
    _lclose(file);
    return Failure{FailureKind::NoMemory, NO_MEMORY_TO_LOAD};
}

Result<> SaveDatabase() {
    HFILE file = _lcreat(databasePath, 0);
    if (file == HFILE_ERROR) {
        ArrowCursor();
        return Failure{FailureKind::System, CANNOT_CREATE};
    }
    // Stop at the first write that falls short: the layer then throws the new file away
    // at the close and the old one stays as it was.
    BYTE header[FILE_HEADER_SIZE];
    PutFileHeader(viewSettings, header);
    bool written = _lwrite(file, header, FILE_HEADER_SIZE) == FILE_HEADER_SIZE;
    for (int i = 0; written && i <= lastRun && i < MAX_RUNS; ++i) {
        const RunEntry& run = RunTable[i];
        StoredRun stored;
        CopyBlock(run.dateBlock, stored.date, DATE_BLOCK_SIZE);
        stored.miles = run.miles;
        stored.seconds = run.seconds;
        stored.kind = run.kind;
        CopyBlock(run.notesBlock, stored.notes, NOTES_BLOCK_SIZE);
        BYTE record[RECORD_SIZE];
        EncodeRecord(stored, record);
        written = _lwrite(file, record, RECORD_SIZE) == RECORD_SIZE;
    }
    if (_lclose(file) == HFILE_ERROR || !written) {
        ArrowCursor();
        return Failure{FailureKind::System, CANNOT_FINISH};
    }
    ArrowCursor();
    return {};
}
