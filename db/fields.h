// The texts and numbers of a run's fields: dates, times, distances and paces.
#pragma once

#include <cstdint>
#include <string_view>

// The international mile is exactly 1.609344 km; the two factors are reciprocal, so a
// distance typed in kilometres shows again in kilometres as typed.
constexpr double KM_PER_MILE = 1.609344;
constexpr double MILES_PER_KM = 1 / KM_PER_MILE;

// Reads a signed 16-bit number at pos of a NUL-terminated text, in the manner of atoi
// (wraps modulo 65536); a position at or beyond the end reads as 0. For the text of a run's
// block, copy it out with GetBlockText (db/block_text.h) first.
std::int16_t ReadFieldInt(const char* text, int pos);
// The date as typed (only its first 10 characters take part): month 1..12, day 1..31 and
// year 1000..3000 at positions 0, 3 and 6.
bool CheckDateText(const char* text);
// Replaces '.', '-', ',' and '\' with '/', in place.
void NormaliseDate(char* text);
// Seconds of a typed time (only its first 10 characters take part, blanks around it
// allowed); 0 means refused. The fields are read by their separators, ':' or '.': three are
// hours, minutes and seconds ("0:34:10", "00:41.07"), two are hours and minutes ("0:34" is
// 34 minutes); each has one or two digits, minutes and seconds below 60. One field, a
// sign, anything else, or a total of 0 is refused.
std::int32_t ParseHms(const char* text);
// Writes exactly 8 characters and a NUL into buffer (at least 9 bytes): "HH:MM:SS" with
// zero padding; from 100 hours on the hours take three digits and the text keeps its first
// 8 characters ("100:00:0"). A negative count, and one of 1,966,080 seconds or more (where
// the minutes no longer fit in 16 bits), shows as "--:--:--"; so does NO_PACE_SECONDS.
void FormatHms(std::int32_t seconds, char* buffer);
// Day number with 365-day years; -2, -1, -3 (and a beep) for a bad month, day, year.
// Reads at most the 11 bytes of a date block, so a locked block without a NUL is safe.
std::int32_t DateDayNumber(const char* date);
// A typed distance as miles: a number with a decimal point or comma ("5,5" is 5.5), then
// after any blanks an optional unit in any case: km, k, kilometre(s), kilometer(s) or mi,
// mile(s); without one the number is in miles when `miles`, else in kilometres. 0 when the
// text is anything else ("10kmh", "10 m", "-3"), or when the number does not fit a float.
float ReadDistance(std::string_view text, bool miles);
// Three significant digits as %.3g; buffer of at least 16 bytes.
void FormatDistance(float miles, char* buffer);
// The distance as stored, for the user to see and change: two decimals at most, without
// trailing zeros (13.13, 13.1, 5). A distance whose text would not fit the 9 characters
// of the distance field, or that two decimals would show as 0, is written as
// FormatDistance writes it. Buffer of at least 16 bytes.
void FormatStoredDistance(float miles, char* buffer);
// What PaceSeconds gives when a run has no pace: a distance of zero or less (a foreign
// file may hold one), or a pace too large for a whole number of seconds. Callers test for
// it; FormatHms shows it as "--:--:--".
constexpr std::int32_t NO_PACE_SECONDS = INT32_MIN;
// Whole seconds per mile (perKm false) or per kilometre, or NO_PACE_SECONDS.
std::int32_t PaceSeconds(std::int32_t seconds, float miles, bool perKm);
