// Reading and writing a whole database file without the run table.
#include "db/stored_database.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "db/fields.h"
#include "platform/platform.h"

namespace {

std::string SystemReason(const char* what) {
    const DWORD error = GetLastError();
    return std::string(what) + ": " + (error != 0 ? std::strerror(static_cast<int>(error)) : "failed");
}

// Fails, saying what the path is, when it is no file to read a database from ("is a pipe,
// not a database file"); passes a regular file, and a path the opening will say why it
// cannot read. The system's own words for these name no kind ("Invalid argument").
Result<> CheckIsAFile(const char* path) {
    const auto notAFile = [](const char* words) { return Failure{FailureKind::System, words}; };
    struct stat status;
    if (stat(path, &status) != 0) {
        if (errno == ELOOP) return notAFile("is a link that leads round in a loop");
        return {};
    }
    if (S_ISDIR(status.st_mode)) return notAFile("is a folder, not a database file");
    if (S_ISFIFO(status.st_mode)) return notAFile("is a pipe, not a database file");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return notAFile("is a device, not a database file");
    if (S_ISSOCK(status.st_mode)) return notAFile("is a socket, not a database file");
    return {};
}

// The bytes of a whole read; a failed read delivers none.
UINT ReadBytes(HFILE file, void* buffer, UINT count) {
    const UINT n = _lread(file, buffer, count);
    return n == static_cast<UINT>(HFILE_ERROR) ? 0 : n;
}

}  // namespace

Result<> ReadStoredDatabase(const char* path, StoredDatabase& database) {
    database = {};
    TRY(CheckIsAFile(path));
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) return Failure{FailureKind::System, SystemReason("cannot be opened")};
    BYTE header[FILE_HEADER_SIZE] = {};
    ReadBytes(file, header, FILE_HEADER_SIZE);
    Result<> read;
    switch (CheckFileHeader(header)) {
        case FileHeader::NotOurs:
            read = Failure{FailureKind::NotAFormat, "is not a Footlog database file"};
            break;
        case FileHeader::OtherVersion:
            read = Failure{FailureKind::Malformed, "is from a different version or is corrupt"};
            break;
        case FileHeader::Ours: break;
    }
    database.settings = HeaderSettings(header);
    // As the load reads it: records while their marker is '*', a record cut short by the
    // end of the file read as zeros where its bytes are missing.
    while (read) {
        BYTE record[RECORD_SIZE] = {};
        const UINT got = ReadBytes(file, record, RECORD_SIZE);
        if (got == 0) break;
        const std::optional<StoredRun> run = DecodeRecord(record);
        if (!run) break;
        if (database.runs.size() == MAX_RUNS) {
            read = Failure{FailureKind::TooLarge, "holds more than 1000 runs"};
            break;
        }
        database.runs.push_back(*run);
        if (got < RECORD_SIZE) database.cutShort = true;
    }
    _lclose(file);
    if (!read) database = {};
    return read;
}

Result<> WriteStoredDatabase(const char* path, const StoredDatabase& database) {
    const HFILE file = _lcreat(path, 0);
    if (file == HFILE_ERROR) return Failure{FailureKind::System, SystemReason("cannot be written")};
    BYTE header[FILE_HEADER_SIZE];
    PutFileHeader(database.settings, header);
    bool written = _lwrite(file, header, FILE_HEADER_SIZE) == FILE_HEADER_SIZE;
    for (std::size_t i = 0; written && i < database.runs.size() && i < MAX_RUNS; ++i) {
        BYTE record[RECORD_SIZE];
        EncodeRecord(database.runs[i], record);
        written = _lwrite(file, record, RECORD_SIZE) == RECORD_SIZE;
    }
    // A write that fell short poisons the new file: the close throws it away.
    if (_lclose(file) == HFILE_ERROR || !written)
        return Failure{FailureKind::System, SystemReason("cannot be written")};
    return {};
}

void SortStoredRuns(std::vector<StoredRun>& runs) {
    std::vector<std::pair<std::int32_t, StoredRun>> dated;
    dated.reserve(runs.size());
    for (StoredRun& run : runs) dated.emplace_back(StoredDate::Read(run.date).Place(), run);
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i] = dated[i].second;
}
