// Reading a database file into the run table and writing the table back.
//
// The file: "FLG", "100", the three view settings (16-bit each), then one 277-byte record
// per run: '*', the 11-byte date block, miles (float), seconds (32-bit), kind (16-bit) and
// the 255-byte notes block. Numbers are little-endian; nothing follows the last record.
#include "db/database.h"

#include <bit>
#include <cstring>

#include "state/shell.h"
#include "state/run_table.h"
#include "platform/platform.h"

namespace {

constexpr UINT HEADER_SETTINGS_SIZE = 6;
// A record: the marker '*', the date block, miles, seconds, kind, the notes block.
constexpr int DATE_AT = 1;
constexpr int MILES_AT = DATE_AT + DATE_BLOCK_SIZE;
constexpr int SECONDS_AT = MILES_AT + 4;
constexpr int KIND_AT = SECONDS_AT + 4;
constexpr UINT HEAD_SIZE = KIND_AT + 2;  // all but the notes
static_assert(HEAD_SIZE + NOTES_BLOCK_SIZE == 277);
// The numbers are copied as the file holds them, little-endian, as they are held in memory.
static_assert(std::endian::native == std::endian::little);

constexpr char NO_FILE[] = "File does not exist.";
constexpr char NOT_A_FILE[] = "This is not a database file.";
constexpr char NOT_DATABASE[] = "File is not a Footlog database file.";
constexpr char WRONG_VERSION[] = "Footlog database file is from a different version or is corrupt.";
constexpr char NO_MEMORY[] = "Not Enough memory available to load file.";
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

std::int16_t Int16At(const BYTE* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

// Frees the blocks of entries 0..lastRun; the last one may have been filled only in part.
void FreeLoadedBlocks() {
    for (int i = 0; i <= lastRun; ++i) {
        if (RunTable[i].dateBlock != NULL_HGLOBAL) GlobalFree(RunTable[i].dateBlock);
        if (RunTable[i].notesBlock != NULL_HGLOBAL) GlobalFree(RunTable[i].notesBlock);
    }
}

int RefuseFile(HFILE file, const char* message) {
    ArrowCursor();
    ShowError(message);
    _lclose(file);
    return 0;
}

bool WriteBytes(HFILE file, const void* bytes, UINT count) { return _lwrite(file, bytes, count) == count; }

bool WriteInt16(HFILE file, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    const BYTE bytes[2] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)};
    return WriteBytes(file, bytes, 2);
}

bool WriteUint32(HFILE file, std::uint32_t v) {
    const BYTE bytes[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                           static_cast<BYTE>(v >> 24)};
    return WriteBytes(file, bytes, 4);
}

// Writes a block's field byte for byte, also what follows its NUL, and never reads past
// the block's end.
bool WriteBlock(HFILE file, HGLOBAL block, int size) {
    BYTE field[NOTES_BLOCK_SIZE] = {};
    if (const void* bytes = GlobalLock(block)) {
        const DWORD have = GlobalSize(block);
        std::memcpy(field, bytes, have < static_cast<DWORD>(size) ? have : size);
        GlobalUnlock(block);
    }
    return WriteBytes(file, field, size);
}

}  // namespace

bool IsNotAFile(const char* path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes == FILE_ATTRIBUTE_DIRECTORY || attributes == FILE_ATTRIBUTE_DEVICE;
}

int LoadDatabase(HWND window) {
    HFILE file = _lopen(databasePath, OF_READ);
    if (file == HFILE_ERROR) {
        ArrowCursor();
        ShowError(IsNotAFile(databasePath) ? NOT_A_FILE : NO_FILE);
        return 0;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));

    char magic[3] = {};
    ReadBytes(file, magic, 3);
    if (std::memcmp(magic, "FLG", 3) != 0) return RefuseFile(file, NOT_DATABASE);
    char version[3] = {};
    ReadBytes(file, version, 3);
    if (std::memcmp(version, "100", 3) != 0) return RefuseFile(file, WRONG_VERSION);

    // The settings take effect only with the runs, so a refused file changes nothing.
    BYTE settings[HEADER_SETTINGS_SIZE] = {};
    ReadBytes(file, settings, HEADER_SETTINGS_SIZE);
    const ViewSettings stored{Int16At(settings), Int16At(settings + 2), Int16At(settings + 4)};

    lastRun = -1;
    for (;;) {
        // The marker, the date and the numbers come in one read, the notes in a second one
        // straight into their block. A record cut short by the end of the file reads zeros
        // where its bytes are missing: the notes block starts zero-filled.
        BYTE head[HEAD_SIZE];
        const UINT got = ReadBytes(file, head, HEAD_SIZE);
        if (got == 0 || head[0] != '*') break;
        if (got < HEAD_SIZE) std::memset(head + got, 0, HEAD_SIZE - got);
        if (lastRun == MAX_RUNS - 1) {
            // Opening only part of the file would lose the rest at the next save.
            FreeLoadedBlocks();
            lastRun = -1;
            return RefuseFile(file, TOO_MANY_RUNS);
        }
        ++lastRun;
        RunEntry& run = RunTable[lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        run.notesBlock = NULL_HGLOBAL;
        if (run.dateBlock == NULL_HGLOBAL) goto outOfMemory;
        std::memcpy(GlobalLock(run.dateBlock), head + DATE_AT, DATE_BLOCK_SIZE);
        GlobalUnlock(run.dateBlock);
        std::memcpy(&run.miles, head + MILES_AT, 4);
        std::memcpy(&run.seconds, head + SECONDS_AT, 4);
        std::memcpy(&run.kind, head + KIND_AT, 2);
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
        if (run.notesBlock == NULL_HGLOBAL) goto outOfMemory;
        ReadBytes(file, GlobalLock(run.notesBlock), NOTES_BLOCK_SIZE);
        GlobalUnlock(run.notesBlock);
    }
    _lclose(file);
    viewSettings = stored;
    ArrowCursor();
    return 1;

outOfMemory:
    ArrowCursor();
    ShowError(NO_MEMORY);
    FreeLoadedBlocks();
    ResetDatabaseState(window);
    _lclose(file);
    return 0;
}

int SaveDatabase() {
    HFILE file = _lcreat(databasePath, 0);
    if (file == HFILE_ERROR) {
        ArrowCursor();
        ShowError(CANNOT_CREATE);
        return 0;
    }
    // Stop at the first write that falls short: the layer then throws the new file away
    // at the close and the old one stays as it was.
    bool written = WriteBytes(file, "FLG", 3) && WriteBytes(file, "100", 3) &&
                   WriteInt16(file, viewSettings.viewAll) && WriteInt16(file, viewSettings.viewCount) &&
                   WriteInt16(file, viewSettings.fromBeginning);
    for (int i = 0; written && i <= lastRun && i < MAX_RUNS; ++i) {
        const RunEntry& run = RunTable[i];
        written = WriteBytes(file, "*", 1) && WriteBlock(file, run.dateBlock, DATE_BLOCK_SIZE) &&
                  WriteUint32(file, std::bit_cast<std::uint32_t>(run.miles)) &&
                  WriteUint32(file, static_cast<std::uint32_t>(run.seconds)) && WriteInt16(file, run.kind) &&
                  WriteBlock(file, run.notesBlock, NOTES_BLOCK_SIZE);
    }
    if (_lclose(file) == HFILE_ERROR || !written) {
        ArrowCursor();
        ShowError(CANNOT_FINISH);
        return 0;
    }
    ArrowCursor();
    return 1;
}
