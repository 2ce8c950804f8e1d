// Reading ISO 8601 times by hand: they are fixed-width fields, and a GPX file of an hour
// holds thousands of them, so the reader stays small and quick and never allocates.
#include "exchange/readers/iso_time.h"

#include <chrono>

#include "db/ascii.h"

namespace {

using ascii::IsDigit;

// Reads exactly `count` digits at pos.
bool Digits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (text.size() - pos < static_cast<std::size_t>(count)) return false;
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (!IsDigit(text[pos])) return false;
        value = value * 10 + (text[pos] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "Z", "+HH:MM", "+HHMM" or "+HH", or nothing at all.
bool ReadZone(std::string_view text, std::size_t& pos, Unzoned unzoned, IsoTime& time) {
    if (pos == text.size()) {
        // No zone: UTC, or the local time as written (an offset of 0 from the text).
        time.hasOffset = unzoned == Unzoned::Local;
        return true;
    }
    if (text[pos] == 'Z' || text[pos] == 'z') {
        ++pos;
        return true;
    }
    if (text[pos] != '+' && text[pos] != '-') return false;
    const int sign = text[pos++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!Digits(text, pos, 2, hours)) return false;
    if (pos < text.size()) {
        Expect(text, pos, ':');
        if (!Digits(text, pos, 2, minutes)) return false;
    }
    if (hours > 23 || minutes > 59) return false;
    // A zero offset is UTC, as "Z" is: the same instant never gets two dates.
    time.offset = sign * (hours * 3600 + minutes * 60);
    time.hasOffset = time.offset != 0;
    return true;
}

}  // namespace

bool ParseIsoTime(std::string_view text, IsoTime& time, Unzoned unzoned) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
        return false;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return false;
    ++pos;
    if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return false;
    // A leap second (60) is allowed; it runs on into the next minute.
    if (hour > 23 || minute > 59 || second > 60) return false;
    double fraction = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        if (pos >= text.size() || !IsDigit(text[pos])) return false;
        for (double scale = 0.1; pos < text.size() && IsDigit(text[pos]); ++pos, scale /= 10)
            fraction += (text[pos] - '0') * scale;
    }
    time = IsoTime{};
    if (!ReadZone(text, pos, unzoned, time) || pos != text.size()) return false;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return false;
    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    const std::int64_t local = days * 86400 + hour * 3600 + minute * 60 + second;
    time.instant = static_cast<double>(local - time.offset) + fraction;
    return true;
}
