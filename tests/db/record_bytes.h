// A run's record as the database file holds it, written out by hand for the tests of the
// load and the save: '*', the date, miles, seconds, kind, the notes (bytes after a NUL kept).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

inline std::string Record(const char* date, float miles, std::int32_t seconds, std::int16_t kind,
                          const std::string& notes) {
    std::string r(277, '\0');
    r[0] = '*';
    std::memcpy(&r[1], date, std::strlen(date));
    std::memcpy(&r[12], &miles, 4);
    std::memcpy(&r[16], &seconds, 4);
    std::memcpy(&r[20], &kind, 2);
    std::memcpy(&r[22], notes.data(), notes.size());
    return r;
}
