// Reading ISO 8601 times by hand: they are fixed-width fields, and a GPX file of an hour
// holds thousands of them, so the reader stays small and quick and never allocates.
#include "exchange/readers/iso_time.h"

#include <chrono>
#include <optional>

#include "db/ascii.h"

namespace {

using ascii::IsDigit;

// Short enough to be kept in the failure itself: a failed time allocates nothing either.
Failure NotATime() { return {FailureKind::Malformed, "not a time"}; }
Failure NoSuchTime() { return {FailureKind::Refused, "no such time"}; }

// Exactly `count` digits at pos; none when they are not there.
std::optional<int> Digits(std::string_view text, std::size_t& pos, int count) {
    if (text.size() - pos < static_cast<std::size_t>(count)) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (!IsDigit(text[pos])) return std::nullopt;
        value = value * 10 + (text[pos] - '0');
    }
    return value;
}

// Whether c stands at pos; steps over it when it does.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "Z", "+HH:MM", "+HHMM" or "+HH", or nothing at all: a time with only its zone told.
Result<IsoTime> ReadZone(std::string_view text, std::size_t& pos, Unzoned unzoned) {
    IsoTime time;
    if (pos == text.size()) {
        // No zone: UTC, or the local time as written (an offset of 0 from the text).
        time.hasOffset = unzoned == Unzoned::Local;
        return time;
    }
    if (text[pos] == 'Z' || text[pos] == 'z') {
        ++pos;
        return time;
    }
    if (text[pos] != '+' && text[pos] != '-') return NotATime();
    const int sign = text[pos++] == '-' ? -1 : 1;
    const std::optional<int> hours = Digits(text, pos, 2);
    if (!hours) return NotATime();
    std::optional<int> minutes = 0;
    if (pos < text.size()) {
        Expect(text, pos, ':');
        minutes = Digits(text, pos, 2);
        if (!minutes) return NotATime();
    }
    if (*hours > 23 || *minutes > 59) return NoSuchTime();
    // A zero offset is UTC, as "Z" is: the same instant never gets two dates.
    time.offset = sign * (*hours * 3600 + *minutes * 60);
    time.hasOffset = time.offset != 0;
    return time;
}

}  // namespace

Result<IsoTime> ParseIsoTime(std::string_view text, Unzoned unzoned) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    const std::optional<int> year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return NotATime();
    const std::optional<int> month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return NotATime();
    const std::optional<int> day = Digits(text, pos, 2);
    if (!day) return NotATime();
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return NotATime();
    ++pos;
    const std::optional<int> hour = Digits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) return NotATime();
    const std::optional<int> minute = Digits(text, pos, 2);
    if (!minute || !Expect(text, pos, ':')) return NotATime();
    const std::optional<int> second = Digits(text, pos, 2);
    if (!second) return NotATime();
    double fraction = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        if (pos >= text.size() || !IsDigit(text[pos])) return NotATime();
        for (double scale = 0.1; pos < text.size() && IsDigit(text[pos]); ++pos, scale /= 10)
            fraction += (text[pos] - '0') * scale;
    }
    Result<IsoTime> time = ReadZone(text, pos, unzoned);
    if (pos != text.size()) return NotATime();
    if (!time) return time;

    // A leap second (60) is allowed; it runs on into the next minute.
    if (*hour > 23 || *minute > 59 || *second > 60) return NoSuchTime();
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return NoSuchTime();
    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    const std::int64_t local = days * 86400 + *hour * 3600 + *minute * 60 + *second;
    time->instant = static_cast<double>(local - time->offset) + fraction;
    return time;
}
