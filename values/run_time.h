// A run's time: whole seconds, typed with separators, shown as "HH:MM:SS", and the paces
// and the words the questions about a run use.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "values/result.h"

// A typed time, read by its separators (':' or '.'), blanks around it allowed, one or two
// digits a field: three fields are hours, minutes and seconds ("0:34:10", "00:41.07"), two
// are hours and minutes ("0:34" is 34 minutes). Minutes and seconds below 60.
struct TypedTime {
    std::int32_t seconds = 0;
    int fields = 0;
    // Two fields read as minutes and seconds ("45:30" is 45 minutes 30 seconds), 0 when
    // they cannot be: what a race result in a file most likely means.
    std::int32_t minutesSeconds = 0;
};
// Refused: one field, a sign, anything else, more than 10 characters, or a total of 0.
Result<TypedTime> ParseTypedTime(std::string_view text);
// ParseTypedTime's seconds of a time field: only its first 10 characters are read.
Result<std::int32_t> ParseHms(const char* text);

// Writes exactly 8 characters and a NUL into buffer (at least 9 bytes): "HH:MM:SS" with
// zero padding; from 100 hours on the hours take three digits and the text keeps its first
// 8 characters ("100:00:0"). A negative count, and one of 1,966,080 seconds or more (where
// the minutes no longer fit in 16 bits), shows as "--:--:--"; so does NO_PACE_SECONDS.
void FormatHms(std::int32_t seconds, char* buffer);
// "45 hours 30 minutes", "34 minutes 10 seconds", "1 hour": the parts that are not 0.
std::string DurationWords(std::int32_t seconds);

// What a pace is when a run has none: a distance of zero or less (a foreign file may hold
// one), or a pace too large for a whole number of seconds. FormatHms shows it as
// "--:--:--".
constexpr std::int32_t NO_PACE_SECONDS = INT32_MIN;
// Whole seconds per mile (perKm false) or per kilometre, in the steps of single precision
// that the program's paces always took, or NO_PACE_SECONDS.
std::int32_t PaceSeconds(std::int32_t seconds, float miles, bool perKm);
// Whole seconds per kilometre as the views in kilometres show them: the seconds over the
// kilometres in double precision, truncated; or NO_PACE_SECONDS.
std::int32_t SecondsPerKilometre(std::int32_t seconds, float miles);
