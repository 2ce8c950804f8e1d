// The times the services' lists write, read into seconds since 1970 UTC. A text that is not
// of the form is Malformed; one of the form that names no real day or time of day (the 30th
// of February, 25 o'clock) is Refused.
#pragma once

#include <cstdint>
#include <string_view>

#include "values/result.h"

// An instant and the offset from UTC, in seconds, of the clock that wrote it.
struct ZonedTime {
    std::int64_t instant = 0;
    std::int32_t offset = 0;
};

// Strava's "May 6, 2024, 4:02:34 AM" (UTC), or the "2024-05-06 04:02:34" of older lists.
Result<std::int64_t> ParseStravaTime(std::string_view text);
// Apple Health's "2024-05-06 07:02:34 +0900": the instant and the offset as written.
Result<ZonedTime> ParseAppleTime(std::string_view text);
// An ISO 8601 duration as Polar writes it, "PT2710.374S" or "PT1H2M3S" (days too, "P1DT2H"):
// its seconds.
Result<double> ParseIsoDuration(std::string_view text);
// A local time with no zone, "YYYY-MM-DD HH:MM:SS", as if it were UTC: the clock's reading.
Result<std::int64_t> ParseLocalTime(std::string_view text);
