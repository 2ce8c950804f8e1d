// Times written in ISO 8601, as GPX and TCX files hold them: "2024-05-03T06:30:00Z",
// "2024-05-03T08:30:00.250+02:00".
#pragma once

#include <cstdint>
#include <string_view>

#include "values/result.h"

struct IsoTime {
    // Seconds since 1970-01-01 UTC, fractions included.
    double instant = 0;
    // Whether the text named the offset from UTC of where the runner was, and that offset
    // in seconds. A time in UTC ("Z", "+00:00", "-00:00", "+0000") names none: it says
    // nothing of where the runner was.
    bool hasOffset = false;
    std::int32_t offset = 0;
};

// What a time written without a zone means: the GPX format says its times are UTC; a TCX
// file's come from a device that writes the local time it showed.
enum class Unzoned { Utc, Local };

// Reads "YYYY-MM-DDTHH:MM:SS" with optional fractions of a second and an optional "Z" or
// offset ("+02:00", "+0200", "+02"); blanks around the text are allowed. A time without
// any zone is read as `unzoned` says; the local time of the run is taken as written.
// Malformed ("not a time") for anything else; Refused ("no such time") for a date, time or
// offset of that form that does not exist.
Result<IsoTime> ParseIsoTime(std::string_view text, Unzoned unzoned);
