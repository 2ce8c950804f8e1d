// Where a run happened, as a time zone: a run whose file gives its times in UTC only and
// says nothing of the offset is dated by the zone of its first position, from a table of
// the zones' boundaries built into the program, and the offset that zone had on that day
// from the system's zone database (tzdata).
#pragma once

#include <cstdint>
#include <string_view>

#include "values/result.h"

// The zone ("Europe/Berlin", "Etc/GMT+10" at sea) at a position in degrees. Every place on
// Earth has one, so a position without one is a failure: Refused for a position off the
// globe or not a number, Malformed where the built-in table holds no zone.
Result<std::string_view> ZoneAt(double latitude, double longitude);

// The offset from UTC, in seconds, of the zone at instant (seconds since 1970 UTC), from
// the zone's file in the system's zone database: Refused for a name that is not one of the
// database's, System when its file cannot be opened, TooLarge, CutShort or Malformed when
// the file is not one the reader believes. Safe to call from several threads at once: each
// zone is read once.
Result<std::int32_t> ZoneOffset(std::string_view zone, std::int64_t instant);

// Both: the offset where and when a run started.
Result<std::int32_t> OffsetAtPosition(double latitude, double longitude, std::int64_t instant);
