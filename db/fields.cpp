// The texts and numbers of a run's fields: reading the number fields of a date or time,
// checking and normalising dates, the time text, day numbers, distances and paces.
//
// Every reader here looks only at the characters the field may have (10 of a typed date or
// time, 11 of a date block; a distance is given with its length), so a text without a NUL
// cannot lead it astray. Numbers are read with '.' (or a typed ',') whatever the locale.
#include "db/fields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/ascii.h"
#include "platform/platform.h"
#include "state/run_table.h"

namespace {

constexpr int TYPED_FIELD_LENGTH = 10;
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

// The words that may follow a distance, in lower case, and whether each means miles.
struct UnitWord {
    const char* word;
    bool miles;
};
constexpr UnitWord UNIT_WORDS[] = {
    {"km", false},         {"k", false}, {"kilometre", false}, {"kilometres", false}, {"kilometer", false},
    {"kilometers", false}, {"mi", true}, {"mile", true},       {"miles", true},
};

// How many digits stand from pos on: 0 when there are none.
std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && ascii::IsDigit(text[end])) ++end;
    return end - pos;
}

}  // namespace

std::int16_t ReadFieldInt(const char* text, int pos) {
    if (!text || pos < 0) return 0;
    for (int i = 0; i < pos; ++i)
        if (!text[i]) return 0;
    const char* p = text + pos;
    while (ascii::IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // A field is a signed 16-bit number. Digits beyond its range wrap modulo 65536 in an
    // unsigned count, so any length of digits reads to a defined value and never overflows.
    std::uint16_t value = 0;
    for (; ascii::IsDigit(*p); ++p)
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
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
    char typed[TYPED_FIELD_LENGTH + 1];
    CopyField(text, TYPED_FIELD_LENGTH, typed);
    // The fields are read by their separators, not by where they stand, so "0:34" is 34
    // minutes and not 3 hours and 4 minutes.
    const std::string_view time = ascii::Trim(typed);
    std::int32_t fields[3] = {};
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t digits = SkipDigits(time, pos);
        if (digits == 0 || digits > 2 || count == 3) return 0;
        fields[count++] = (digits == 2 ? 10 * (time[pos] - '0') : 0) + (time[pos + digits - 1] - '0');
        pos += digits;
        if (pos == time.size()) break;
        if (time[pos] != ':' && time[pos] != '.') return 0;
        ++pos;
    }
    if (count < 2) return 0;
    const std::int32_t hours = fields[0], minutes = fields[1], seconds = fields[2];
    if (minutes > 59 || seconds > 59) return 0;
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

float ReadDistance(std::string_view text, bool miles) {
    text = ascii::Trim(text);
    // The number: digits with one decimal point or comma (a comma is what most of the
    // world types), and an exponent, as the distance text of an edit may show one.
    std::size_t pos = text.starts_with('+') ? 1 : 0;
    const std::size_t whole = SkipDigits(text, pos);
    std::string number(text.substr(pos, whole));
    pos += whole;
    std::size_t fraction = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        fraction = SkipDigits(text, pos + 1);
        number += '.';
        number += text.substr(pos + 1, fraction);
        pos += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t sign =
            pos + 1 < text.size() && (text[pos + 1] == '+' || text[pos + 1] == '-') ? 1 : 0;
        if (const std::size_t digits = SkipDigits(text, pos + 1 + sign)) {
            number += text.substr(pos, 1 + sign + digits);
            pos += 1 + sign + digits;
        }
    }
    // Then, after any blanks, the unit; without one the caller's unit counts.
    const std::string_view unit = ascii::Trim(text.substr(pos));
    if (!unit.empty()) {
        const UnitWord* found = nullptr;
        for (const UnitWord& word : UNIT_WORDS)
            if (ascii::EqualsIgnoringCase(unit, word.word)) found = &word;
        if (!found) return 0;
        miles = found->miles;
    }

    double value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || rest != number.data() + number.size() || !(value <= FLT_MAX)) return 0;
    const float typed = static_cast<float>(value);
    if (miles) return typed;
    // The product stays in double precision until it is stored.
    return static_cast<float>(typed * MILES_PER_KM);
}

void FormatDistance(float miles, char* buffer) {
    std::snprintf(buffer, 16, "%.3g", static_cast<double>(miles));
}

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
