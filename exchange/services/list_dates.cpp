// Reading the services' own forms of a time by hand: fixed fields, checked one by one.
#include "exchange/services/list_dates.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "db/ascii.h"
#include "exchange/rules/run_date.h"

namespace {

// Reads one to `most` digits at pos.
bool Number(std::string_view text, std::size_t& pos, int most, int& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && ascii::IsDigit(text[pos]) && pos - start < static_cast<std::size_t>(most))
        value = value * 10 + (text[pos++] - '0');
    return pos > start;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

void Blanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

bool Instant(int year, int month, int day, int hour, int minute, int second, std::int64_t& instant) {
    if (!DayExists(year, month, day) || hour > 23 || minute > 59 || second > 60) return false;
    using namespace std::chrono;
    const sys_days days{year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    instant = static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 +
              second;
    return true;
}

// "YYYY-MM-DD HH:MM:SS" at pos.
bool ReadNumericTime(std::string_view text, std::size_t& pos, std::int64_t& instant) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Number(text, pos, 4, year) || !Expect(text, pos, '-') || !Number(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Number(text, pos, 2, day))
        return false;
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
    if (!Number(text, pos, 2, hour) || !Expect(text, pos, ':') || !Number(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Number(text, pos, 2, second))
        return false;
    return Instant(year, month, day, hour, minute, second, instant);
}

}  // namespace

bool ParseStravaTime(std::string_view text, std::int64_t& instant) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    if (!text.empty() && ascii::IsDigit(text.front()))
        return ReadNumericTime(text, pos, instant) && pos == text.size();
    static constexpr std::string_view MONTHS[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (text.size() >= 3 && ascii::EqualsIgnoringCase(text.substr(0, 3), MONTHS[m])) month = m + 1;
    if (month == 0) return false;
    while (pos < text.size() && text[pos] != ' ') ++pos;  // "May", "Sept", "September"
    Blanks(text, pos);
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Number(text, pos, 2, day) || !Expect(text, pos, ',')) return false;
    Blanks(text, pos);
    if (!Number(text, pos, 4, year) || !Expect(text, pos, ',')) return false;
    Blanks(text, pos);
    if (!Number(text, pos, 2, hour) || !Expect(text, pos, ':') || !Number(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Number(text, pos, 2, second))
        return false;
    Blanks(text, pos);
    const std::string_view half = text.substr(pos);
    if (hour < 1 || hour > 12) return false;
    if (ascii::EqualsIgnoringCase(half, "AM"))
        hour %= 12;
    else if (ascii::EqualsIgnoringCase(half, "PM"))
        hour = hour % 12 + 12;
    else
        return false;
    return Instant(year, month, day, hour, minute, second, instant);
}

bool ParseAppleTime(std::string_view text, std::int64_t& instant, std::int32_t& offset) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    if (!ReadNumericTime(text, pos, instant)) return false;
    Blanks(text, pos);
    if (pos == text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    const int sign = text[pos++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    const std::size_t start = pos;
    if (!Number(text, pos, 2, hours) || pos - start != 2) return false;
    Expect(text, pos, ':');
    if (!Number(text, pos, 2, minutes) || pos != text.size() || hours > 23 || minutes > 59) return false;
    offset = sign * (hours * 3600 + minutes * 60);
    // The time is written as the clock showed it: the instant is that less the offset.
    instant -= offset;
    return true;
}

bool ParseIsoDuration(std::string_view text, double& seconds) {
    text = ascii::Trim(text);
    if (text.empty() || (text.front() != 'P' && text.front() != 'p')) return false;
    text.remove_prefix(1);
    bool inTime = false, any = false;
    double total = 0;
    while (!text.empty()) {
        if (text.front() == 'T' || text.front() == 't') {
            if (inTime) return false;
            inTime = true;
            text.remove_prefix(1);
            continue;
        }
        std::size_t length = 0;
        while (length < text.size() && (ascii::IsDigit(text[length]) || text[length] == '.')) ++length;
        if (length == 0 || length == text.size()) return false;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + length, value);
        if (error != std::errc{} || end != text.data() + length || !std::isfinite(value)) return false;
        const char unit = ascii::ToLower(text[length]);
        double scale = 0;
        if (!inTime && unit == 'd') scale = 86400;
        if (!inTime && unit == 'w') scale = 7 * 86400;
        if (inTime && unit == 'h') scale = 3600;
        if (inTime && unit == 'm') scale = 60;
        if (inTime && unit == 's') scale = 1;
        if (scale == 0) return false;
        total += value * scale;
        any = true;
        text.remove_prefix(length + 1);
    }
    if (!any || !std::isfinite(total)) return false;
    seconds = total;
    return true;
}

bool ParseLocalTime(std::string_view text, std::int64_t& instant) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    return ReadNumericTime(text, pos, instant) && pos == text.size();
}
