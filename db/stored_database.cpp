// Reading and writing a whole database file without the run table.
#include "db/stored_database.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "db/fields.h"
#include "platform/platform.h"

namespace {

constexpr UINT HEADER_SIZE = 12;
constexpr UINT RECORD_SIZE = 1 + DATE_BLOCK_SIZE + 4 + 4 + 2 + NOTES_BLOCK_SIZE;
static_assert(RECORD_SIZE == 277);
static_assert(std::endian::native == std::endian::little);

std::int16_t Int16At(const BYTE* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::string SystemReason(const char* what) {
    const DWORD error = GetLastError();
    return std::string(what) + ": " + (error != 0 ? std::strerror(static_cast<int>(error)) : "failed");
}

// The bytes of a whole read; a failed read delivers none.
UINT ReadBytes(HFILE file, void* buffer, UINT count) {
    const UINT n = _lread(file, buffer, count);
    return n == static_cast<UINT>(HFILE_ERROR) ? 0 : n;
}

void PutInt16(BYTE* p, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

}  // namespace

std::string ReadStoredDatabase(const char* path, StoredDatabase& database) {
    database = {};
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) return SystemReason("cannot be opened");
    BYTE header[HEADER_SIZE] = {};
    ReadBytes(file, header, HEADER_SIZE);
    std::string failure;
    if (std::memcmp(header, "FLG", 3) != 0)
        failure = "is not a Footlog database file";
    else if (std::memcmp(header + 3, "100", 3) != 0)
        failure = "is from a different version or is corrupt";
    database.settings = {Int16At(header + 6), Int16At(header + 8), Int16At(header + 10)};
    // As the load reads it: records while their marker is '*', a record cut short by the
    // end of the file read as zeros where its bytes are missing.
    while (failure.empty()) {
        BYTE record[RECORD_SIZE] = {};
        const UINT got = ReadBytes(file, record, RECORD_SIZE);
        if (got == 0 || record[0] != '*') break;
        if (database.runs.size() == MAX_RUNS) {
            failure = "holds more than 1000 runs";
            break;
        }
        StoredRun& run = database.runs.emplace_back();
        const BYTE* p = record + 1;
        std::memcpy(run.date, p, DATE_BLOCK_SIZE);
        p += DATE_BLOCK_SIZE;
        std::memcpy(&run.miles, p, 4);
        std::memcpy(&run.seconds, p + 4, 4);
        std::memcpy(&run.kind, p + 8, 2);
        std::memcpy(run.notes, p + 10, NOTES_BLOCK_SIZE);
    }
    _lclose(file);
    if (!failure.empty()) database = {};
    return failure;
}

std::string WriteStoredDatabase(const char* path, const StoredDatabase& database) {
    const HFILE file = _lcreat(path, 0);
    if (file == HFILE_ERROR) return SystemReason("cannot be written");
    BYTE header[HEADER_SIZE];
    std::memcpy(header, "FLG100", 6);
    PutInt16(header + 6, database.settings.viewAll);
    PutInt16(header + 8, database.settings.viewCount);
    PutInt16(header + 10, database.settings.fromBeginning);
    bool written = _lwrite(file, header, HEADER_SIZE) == HEADER_SIZE;
    for (std::size_t i = 0; written && i < database.runs.size() && i < MAX_RUNS; ++i) {
        const StoredRun& run = database.runs[i];
        BYTE record[RECORD_SIZE];
        BYTE* p = record;
        *p++ = '*';
        std::memcpy(p, run.date, DATE_BLOCK_SIZE);
        p += DATE_BLOCK_SIZE;
        std::memcpy(p, &run.miles, 4);
        std::memcpy(p + 4, &run.seconds, 4);
        std::memcpy(p + 8, &run.kind, 2);
        std::memcpy(p + 10, run.notes, NOTES_BLOCK_SIZE);
        written = _lwrite(file, record, RECORD_SIZE) == RECORD_SIZE;
    }
    // A write that fell short poisons the new file: the close throws it away.
    if (_lclose(file) == HFILE_ERROR || !written) return SystemReason("cannot be written");
    return "";
}

void SortStoredRuns(std::vector<StoredRun>& runs) {
    std::vector<std::pair<std::int32_t, StoredRun>> dated;
    dated.reserve(runs.size());
    for (StoredRun& run : runs) dated.emplace_back(DateDayNumber(run.date), run);
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i] = dated[i].second;
}
