// Times written in ISO 8601, as GPX and TCX files hold them: "2024-05-03T06:30:00Z",
// "2024-05-03T08:30:00.250+02:00".
#pragma once

#include <cstdint>
#include <string_view>

struct IsoTime {
    // Seconds since 1970-01-01 UTC, fractions included.
    double instant = 0;
    // Whether the text named its offset from UTC (Z does not count: it says nothing of
    // where the runner was), and that offset in seconds.
    bool hasOffset = false;
    std::int32_t offset = 0;
};

// Reads "YYYY-MM-DDTHH:MM:SS" with optional fractions of a second and an optional "Z" or
// offset ("+02:00", "+0200", "+02"); blanks around the text are allowed. A time without
// any zone is taken as written, that is as the local time of the run. False for anything
// else, and for a date or time that does not exist.
bool ParseIsoTime(std::string_view text, IsoTime& time);
