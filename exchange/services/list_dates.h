// The times the services' lists write, read into seconds since 1970 UTC.
#pragma once

#include <cstdint>
#include <string_view>

// Strava's "May 6, 2024, 4:02:34 AM" (UTC), or the "2024-05-06 04:02:34" of older lists.
bool ParseStravaTime(std::string_view text, std::int64_t& instant);
// Apple Health's "2024-05-06 07:02:34 +0900": the instant and the offset as written.
bool ParseAppleTime(std::string_view text, std::int64_t& instant, std::int32_t& offset);
// An ISO 8601 duration as Polar writes it, "PT2710.374S" or "PT1H2M3S" (days too, "P1DT2H"):
// its seconds.
bool ParseIsoDuration(std::string_view text, double& seconds);
// A local time with no zone, "YYYY-MM-DD HH:MM:SS", as if it were UTC: the clock's reading.
bool ParseLocalTime(std::string_view text, std::int64_t& instant);
