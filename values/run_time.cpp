// The time rules: the one reading of a typed time, its text, and paces.
#include "values/run_time.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "values/ascii.h"
#include "values/distance.h"

namespace {

constexpr std::size_t TYPED_FIELD_LENGTH = 10;
// From here on the minute count of FormatHms no longer fits in 16 bits.
constexpr std::int32_t HMS_LIMIT = 32768 * 60;
constexpr char NO_HMS_TEXT[] = "--:--:--";

// The text of a C string, at most `length` characters of it.
std::string_view Field(const char* text, std::size_t length) {
    if (!text) return {};
    std::size_t n = 0;
    while (n < length && text[n]) ++n;
    return std::string_view(text, n);
}

}  // namespace

Result<TypedTime> ParseTypedTime(std::string_view text) {
    // The fields are read by their separators, not by where they stand, so "0:34" is 34
    // minutes and not 3 hours and 4 minutes.
    const std::string_view time = ascii::Trim(text);
    if (time.size() > TYPED_FIELD_LENGTH) return Failure{FailureKind::Refused, "not a time"};
    std::int32_t fields[3] = {};
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t digits = 0;
        while (pos + digits < time.size() && ascii::IsDigit(time[pos + digits])) ++digits;
        if (digits == 0 || digits > 2 || count == 3) return Failure{FailureKind::Refused, "not a time"};
        fields[count++] = (digits == 2 ? 10 * (time[pos] - '0') : 0) + (time[pos + digits - 1] - '0');
        pos += digits;
        if (pos == time.size()) break;
        if (time[pos] != ':' && time[pos] != '.') return Failure{FailureKind::Refused, "not a time"};
        ++pos;
    }
    if (count < 2) return Failure{FailureKind::Refused, "not a time"};
    TypedTime typed;
    typed.fields = count;
    if (count == 2 && fields[1] <= 59) typed.minutesSeconds = fields[0] * 60 + fields[1];
    const std::int32_t hours = fields[0], minutes = fields[1], seconds = fields[2];
    if (minutes > 59 || seconds > 59) return Failure{FailureKind::Refused, "not a time"};
    typed.seconds = hours * 3600 + minutes * 60 + seconds;
    if (typed.seconds == 0) return Failure{FailureKind::Refused, "no time"};
    return typed;
}

Result<std::int32_t> ParseHms(const char* text) {
    return TRY(ParseTypedTime(Field(text, TYPED_FIELD_LENGTH))).seconds;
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

std::string DurationWords(std::int32_t seconds) {
    const std::int32_t parts[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    const char* const names[3] = {"hour", "minute", "second"};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (parts[i] == 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(parts[i]) + ' ' + names[i] + (parts[i] == 1 ? "" : "s");
    }
    return text.empty() ? "0 seconds" : text;
}

std::int32_t PaceSeconds(std::int32_t seconds, float miles, bool perKm) {
    if (!(miles > 0)) return NO_PACE_SECONDS;
    const float minutes = static_cast<float>(seconds / 60.0);
    const double distance = perKm ? KilometresOf(miles) : static_cast<double>(miles);
    const double quotient = minutes / distance;
    if (!(std::fabs(quotient) <= FLT_MAX)) return NO_PACE_SECONDS;
    const float pace = static_cast<float>(quotient);
    const double total = pace * 60.0;
    if (!(total > INT32_MIN && total < 2147483648.0)) return NO_PACE_SECONDS;
    return static_cast<std::int32_t>(total);
}

std::int32_t SecondsPerKilometre(std::int32_t seconds, float miles) {
    if (!(miles > 0)) return NO_PACE_SECONDS;
    const double pace = seconds / KilometresOf(miles);
    // A distance so short that the pace passes every count of seconds has no pace.
    if (!(pace > INT32_MIN && pace < 2147483648.0)) return NO_PACE_SECONDS;
    return static_cast<std::int32_t>(pace);
}
