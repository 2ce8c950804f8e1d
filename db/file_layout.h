// The database file, byte for byte: "FLG", "100", the three view settings (16-bit each),
// then one 277-byte record per run: '*', the 11-byte date block, miles (float), seconds
// (32-bit), kind (16-bit) and the 255-byte notes block. Numbers are little-endian; nothing
// follows the last record. The one description of it, for the open database's load and
// save and for the databases an import writes beside it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "state/run_table.h"

constexpr std::size_t FILE_HEADER_SIZE = 12;
constexpr std::size_t RECORD_SIZE = 1 + DATE_BLOCK_SIZE + 4 + 4 + 2 + NOTES_BLOCK_SIZE;
static_assert(RECORD_SIZE == 277);
// The numbers are copied as the file holds them, little-endian, as they are held in memory.
static_assert(std::endian::native == std::endian::little);

// One run as the file holds it: the text fields whole, bytes after their NUL included, so a
// run loaded and written again keeps every byte.
struct StoredRun {
    char date[DATE_BLOCK_SIZE] = {};
    float miles = 0;
    std::int32_t seconds = 0;
    std::int16_t kind = 0;
    char notes[NOTES_BLOCK_SIZE] = {};
};

enum class FileHeader { Ours, NotOurs, OtherVersion };

inline FileHeader CheckFileHeader(const unsigned char* header) {
    if (std::memcmp(header, "FLG", 3) != 0) return FileHeader::NotOurs;
    if (std::memcmp(header + 3, "100", 3) != 0) return FileHeader::OtherVersion;
    return FileHeader::Ours;
}

inline ViewSettings HeaderSettings(const unsigned char* header) {
    auto at = [header](int i) { return static_cast<std::int16_t>(header[i] | (header[i + 1] << 8)); };
    return {at(6), at(8), at(10)};
}

inline void PutFileHeader(const ViewSettings& settings, unsigned char* header) {
    auto put = [header](int i, std::int16_t value) {
        const auto v = static_cast<std::uint16_t>(value);
        header[i] = static_cast<unsigned char>(v);
        header[i + 1] = static_cast<unsigned char>(v >> 8);
    };
    std::memcpy(header, "FLG100", 6);
    put(6, settings.viewAll);
    put(8, settings.viewCount);
    put(10, settings.fromBeginning);
}

// A record's run; none when the bytes hold no record (no '*' marker): that is where the
// runs end, not a failure.
inline std::optional<StoredRun> DecodeRecord(const unsigned char* record) {
    if (record[0] != '*') return std::nullopt;
    StoredRun run;
    const unsigned char* p = record + 1;
    std::memcpy(run.date, p, DATE_BLOCK_SIZE);
    p += DATE_BLOCK_SIZE;
    std::memcpy(&run.miles, p, 4);
    std::memcpy(&run.seconds, p + 4, 4);
    std::memcpy(&run.kind, p + 8, 2);
    std::memcpy(run.notes, p + 10, NOTES_BLOCK_SIZE);
    return run;
}

inline void EncodeRecord(const StoredRun& run, unsigned char* record) {
    unsigned char* p = record;
    *p++ = '*';
    std::memcpy(p, run.date, DATE_BLOCK_SIZE);
    p += DATE_BLOCK_SIZE;
    std::memcpy(p, &run.miles, 4);
    std::memcpy(p + 4, &run.seconds, 4);
    std::memcpy(p + 8, &run.kind, 2);
    std::memcpy(p + 10, run.notes, NOTES_BLOCK_SIZE);
}
