// Where a run happened, as a time zone: a run whose file gives its times in UTC only and
// says nothing of the offset is dated by the zone of its first position, from a table of
// the zones' boundaries built into the program, and the offset that zone had on that day
// from the system's zone database (tzdata).
#pragma once

#include <cstdint>

// The zone ("Europe/Berlin", "Etc/GMT+10" at sea) at a position in degrees; null for a
// position off the globe or not a number.
const char* ZoneAt(double latitude, double longitude);

// The offset from UTC, in seconds, of the zone at instant (seconds since 1970 UTC), from
// the zone's file in the system's zone database; false when there is no such file or it
// cannot be read. Safe to call from several threads at once: each zone is read once.
bool ZoneOffset(const char* zone, std::int64_t instant, std::int32_t& offset);

// Both: the offset where and when a run started.
bool OffsetAtPosition(double latitude, double longitude, std::int64_t instant, std::int32_t& offset);
