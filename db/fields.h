// The texts and numbers of a run's fields: dates, times, distances and paces.
#pragma once

#include <cstdint>

constexpr double MILES_PER_KM = 0.621;
constexpr double KM_PER_MILE = 1.603;

// Reads a signed 16-bit number at pos, in the manner of atoi (wraps modulo 65536).
std::int16_t ReadFieldInt(const char* text, int pos);
bool CheckDateText(const char* text);
// Replaces '.', '-', ',' and '\' with '/', in place.
void NormaliseDate(char* text);
// Seconds of "HH:MM.SS"; 0 means refused.
std::int32_t ParseHms(const char* text);
// Writes exactly 8 characters and a NUL into buffer (at least 9 bytes).
void FormatHms(std::int32_t seconds, char* buffer);
// Day number with 365-day years; -2, -1, -3 (and a beep) for a bad month, day, year.
std::int32_t DateDayNumber(const char* date);
// The distance field (first 9 characters) as miles; 0 when it holds no number.
float ReadDistance(const char* text, bool miles);
// Three significant digits as %.3g; buffer of at least 16 bytes.
void FormatDistance(float miles, char* buffer);
// Whole seconds per mile (perKm false) or per kilometre; see the field rules for a
// distance of zero or less.
std::int32_t PaceSeconds(std::int32_t seconds, float miles, bool perKm);
