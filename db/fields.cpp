// The texts and numbers of a run's fields: reading the number fields of a date or time,
// checking and normalising dates, the time text, day numbers, distances and paces.
//
// Every reader here looks only at the characters the field may have (10 of a typed date or
// time, 11 of a date block, 9 of a distance), so a text without a NUL cannot lead it astray.
#include "db/fields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/run_table.h"
#include "platform/platform.h"

namespace {

constexpr int TYPED_FIELD_LENGTH = 10;
constexpr int DISTANCE_FIELD_LENGTH = 9;
// From here on the minute count of FormatHms no longer fits in 16 bits.
constexpr std::int32_t HMS_LIMIT = 32768 * 60;
constexpr char NO_HMS_TEXT[] = "--:--:--";

// Copies at most `length` characters of text, and a NUL, into out (length + 1 bytes).
void CopyField(const char* text, int length, char* out) {
    int n = 0;
    if (text)
        while (n < length && text[n]) {
            out[n] = text[n];
            ++n;
        }
    out[n] = 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int16_t ReadFieldInt(const char* text, int pos) {
    if (!text || pos < 0) return 0;
    for (int i = 0; i < pos; ++i)
        if (!text[i]) return 0;
    const char* p = text + pos;
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // A field is a signed 16-bit number. Digits beyond its range wrap modulo 65536 in an
    // unsigned count, so any length of digits reads to a defined value and never overflows.
    std::uint16_t value = 0;
    for (; IsDigit(*p); ++p) value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

bool CheckDateText(const char* text) {
    char date[TYPED_FIELD_LENGTH + 1];
    CopyField(text, TYPED_FIELD_LENGTH, date);
    const int month = ReadFieldInt(date, 0);
    if (month == 0 || month > 12) return false;
    const int day = ReadFieldInt(date, 3);
    if (day == 0 || day > 31) return false;
    const int year = ReadFieldInt(date, 6);
    return year >= 1000 && year <= 3000;
}

void NormaliseDate(char* text) {
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (*p == '.' || *p == '-' || *p == ',' || *p == '\\') *p = '/';
}

std::int32_t ParseHms(const char* text) {
    char time[TYPED_FIELD_LENGTH + 1];
    CopyField(text, TYPED_FIELD_LENGTH, time);
    const std::int32_t hours = ReadFieldInt(time, 0);
    if (hours > 60) return 0;
    const std::int32_t minutes = ReadFieldInt(time, 3);
    if (minutes > 60) return 0;
    const std::int32_t seconds = ReadFieldInt(time, 6);
    if (seconds > 60) return 0;
    return hours * 3600 + minutes * 60 + seconds;
}

void FormatHms(std::int32_t seconds, char* buffer) {
    if (seconds < 0 || seconds >= HMS_LIMIT) {
        std::memcpy(buffer, NO_HMS_TEXT, sizeof NO_HMS_TEXT);
        return;
    }
    const int q = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%2d:%2d", q / 60, q % 60, static_cast<int>(seconds % 60));
    for (int i = 0; i < 8; ++i)
        if (text[i] == ' ') text[i] = '0';
    std::memcpy(buffer, text, 8);
    buffer[8] = 0;
}

std::int32_t DateDayNumber(const char* date) {
    static const int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char text[DATE_BLOCK_SIZE + 1];
    CopyField(date, DATE_BLOCK_SIZE, text);

    const int month = ReadFieldInt(text, 0);
    if (month == 0 || month > 12) {
        MessageBeep(0);
        return -2;
    }
    // A negative month passes the test above and counts no months before it.
    std::int32_t daysBefore = 0;
    for (int m = 1; m < month; ++m) daysBefore += monthLengths[m - 1];
    const int day = ReadFieldInt(text, 3);
    if (day == 0 || day > 31) {
        MessageBeep(0);
        return -1;
    }
    const int year = ReadFieldInt(text, 6);
    if (year < 1000 || year > 3000) {
        MessageBeep(0);
        return -3;
    }
    return 365 * year + daysBefore + day;
}

float ReadDistance(const char* text, bool miles) {
    char field[DISTANCE_FIELD_LENGTH + 1];
    CopyField(text, DISTANCE_FIELD_LENGTH, field);
    // Read in the manner of strtod, but always with '.' as the decimal point, whatever the
    // user's locale says.
    const char* p = field;
    const char* end = field + std::strlen(field);
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!IsDigit(*p) && !(*p == '.' && IsDigit(p[1]))) return 0;
    double value = 0;
    auto [rest, error] = std::from_chars(p, end, value, std::chars_format::general);
    (void)rest;
    if (error != std::errc{} || !(std::fabs(value) <= FLT_MAX)) return 0;
    if (negative) value = -value;

    const float typed = static_cast<float>(value);
    if (miles) return typed;
    // The product stays in double precision until it is stored.
    return static_cast<float>(typed * MILES_PER_KM);
}

void FormatDistance(float miles, char* buffer) { std::snprintf(buffer, 16, "%.3g", static_cast<double>(miles)); }

void FormatStoredDistance(float miles, char* buffer) {
    constexpr std::size_t DISTANCE_FIELD_CHARS = 9;
    char text[64];
    const double value = miles;
    if (!std::isfinite(value) || std::fabs(value) < 0.005 ||
        std::snprintf(text, sizeof text, "%.2f", value) > static_cast<int>(sizeof text) - 1) {
        FormatDistance(miles, buffer);
        return;
    }
    std::size_t length = std::strlen(text);
    while (text[length - 1] == '0') --length;  // "%.2f" always has a point before the zeros
    if (text[length - 1] == '.') --length;
    text[length] = '\0';
    if (length > DISTANCE_FIELD_CHARS) {
        FormatDistance(miles, buffer);
        return;
    }
    std::memcpy(buffer, text, length + 1);
}

std::int32_t PaceSeconds(std::int32_t seconds, float miles, bool perKm) {
    if (!(miles > 0)) return NO_PACE_SECONDS;
    const float minutes = static_cast<float>(seconds / 60.0);
    const double distance = perKm ? miles * KM_PER_MILE : static_cast<double>(miles);
    const double quotient = minutes / distance;
    if (!(std::fabs(quotient) <= FLT_MAX)) return NO_PACE_SECONDS;
    const float pace = static_cast<float>(quotient);
    const double total = pace * 60.0;
    if (!(total > INT32_MIN && total < 2147483648.0)) return NO_PACE_SECONDS;
    return static_cast<std::int32_t>(total);
}
