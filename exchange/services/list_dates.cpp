// Reading the services' own forms of a time by hand: fixed fields, checked one by one.
#include "exchange/services/list_dates.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "db/ascii.h"
#include "exchange/rules/run_date.h"

namespace {

// Malformed is for a text of no form read here; NoSuchTime below is Refused, for a text of the
// form whose fields name no real day or time of day.
Failure NotATime() { return {FailureKind::Malformed, "not a time"}; }
Failure NoSuchTime() { return {FailureKind::Refused, "no such time"}; }

// One to `most` digits at pos; none when no digit stands there.
std::optional<int> Number(std::string_view text, std::size_t& pos, int most) {
    // Reads at most `most` digits and stops at the first other character, leaving pos there:
    // "20245" read with most 4 gives 2024 with pos on the 5. A sign or blank is no digit, so the
    // value is never negative, and four digits cannot overflow an int.
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && ascii::IsDigit(text[pos]) && pos - start < static_cast<std::size_t>(most))
        value = value * 10 + (text[pos++] - '0');
    if (pos == start) return std::nullopt;
    return value;
}

// Whether c stands at pos; steps over it when it does.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Only spaces are stepped over, not tabs; finding none is no failure, so each separator it guards
// is optional.
void Blanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

// A clock's reading as written, each field not yet checked.
struct Clock {
    // Every field comes from Number, so each lies from 0 to 9999 and none is negative; Instant is
    // where their ranges are checked.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

Result<std::int64_t> Instant(const Clock& c) {
    // A second of 60 (a leap second) is let through and counted as the next minute's first:
    // 23:59:60 gives the same instant as 00:00:00 of the following day.
    if (!DayExists(c.year, c.month, c.day) || c.hour > 23 || c.minute > 59 || c.second > 60)
        return NoSuchTime();
    using namespace std::chrono;
    // sys_days counts days from 1970-01-01, so 1970-01-02 gives 1 and an instant of 86400 plus the
    // time of day.
    const sys_days days{year_month_day{std::chrono::year{c.year},
                                       std::chrono::month{static_cast<unsigned>(c.month)},
                                       std::chrono::day{static_cast<unsigned>(c.day)}}};
    // The day count is widened to 64 bits before it is multiplied, so years far from 1970 do not
    // overflow.
    return static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 + c.hour * 3600 +
           c.minute * 60 + c.second;
}

// "HH:MM:SS" at pos: the clock with that time of day; none when the text is not of that form.
std::optional<Clock> ReadTimeOfDay(std::string_view text, std::size_t& pos, Clock clock) {
    // Each field may have one or two digits, so Strava's "4:02:34" reads as well as "04:02:34". On
    // failure pos is left partway, but every caller then fails as a whole.
    const std::optional<int> hour = Number(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) return std::nullopt;
    const std::optional<int> minute = Number(text, pos, 2);
    if (!minute || !Expect(text, pos, ':')) return std::nullopt;
    const std::optional<int> second = Number(text, pos, 2);
    if (!second) return std::nullopt;
    clock.hour = *hour;
    clock.minute = *minute;
    clock.second = *second;
    return clock;
}

// "YYYY-MM-DD HH:MM:SS" (or with a 'T' between) at pos; none when the text is not of that form.
std::optional<Clock> ReadNumericClock(std::string_view text, std::size_t& pos) {
    // The year may have fewer than four digits and the month and day one digit, so "24-5-6 4:2:3"
    // is of the form too.
    const std::optional<int> year = Number(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    const std::optional<int> month = Number(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    const std::optional<int> day = Number(text, pos, 2);
    if (!day) return std::nullopt;
    // The separator is optional: with none, the time is read straight after the day's digits, as
    // in "2024-05-0604:02:34".
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
    return ReadTimeOfDay(text, pos, Clock{*year, *month, *day});
}

}  // namespace

Result<std::int64_t> ParseStravaTime(std::string_view text) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    // A leading digit picks the numeric form of older lists, which must use up the whole text;
    // anything after the seconds, such as a zone, makes it Malformed.
    if (!text.empty() && ascii::IsDigit(text.front())) {
        const std::optional<Clock> clock = ReadNumericClock(text, pos);
        if (!clock || pos != text.size()) return NotATime();
        return Instant(*clock);
    }
    static constexpr std::string_view MONTHS[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    int month = 0;
    // Only the first three letters pick the month. The names differ in those three letters, so at
    // most one matches.
    for (int m = 0; m < 12; ++m)
        if (text.size() >= 3 && ascii::EqualsIgnoringCase(text.substr(0, 3), MONTHS[m])) month = m + 1;
    if (month == 0) return NotATime();
    while (pos < text.size() && text[pos] != ' ') ++pos;  // "May", "Sept", "September"
    Blanks(text, pos);
    const std::optional<int> day = Number(text, pos, 2);
    // Both commas are required: "May 6 2024, 4:02:34 AM" is Malformed.
    if (!day || !Expect(text, pos, ',')) return NotATime();
    Blanks(text, pos);
    const std::optional<int> year = Number(text, pos, 4);
    if (!year || !Expect(text, pos, ',')) return NotATime();
    Blanks(text, pos);
    std::optional<Clock> clock = ReadTimeOfDay(text, pos, Clock{*year, month, *day});
    if (!clock) return NotATime();
    Blanks(text, pos);
    // What is left after the blanks must be exactly AM or PM, in either case; any other trailing
    // text is Malformed.
    const std::string_view half = text.substr(pos);
    const bool am = ascii::EqualsIgnoringCase(half, "AM"), pm = ascii::EqualsIgnoringCase(half, "PM");
    if (!am && !pm) return NotATime();
    // A twelve-hour clock reads 12, then 1 to 11.
    if (clock->hour < 1 || clock->hour > 12) return NoSuchTime();
    // 12 AM gives 0 and 12 PM gives 12; 4 AM gives 4 and 4 PM gives 16.
    clock->hour = am ? clock->hour % 12 : clock->hour % 12 + 12;
    return Instant(*clock);
}

Result<ZonedTime> ParseAppleTime(std::string_view text) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    const std::optional<Clock> clock = ReadNumericClock(text, pos);
    if (!clock) return NotATime();
    Blanks(text, pos);
    // The offset's sign is required; blanks before it are optional.
    if (pos == text.size() || (text[pos] != '+' && text[pos] != '-')) return NotATime();
    const int sign = text[pos++] == '-' ? -1 : 1;
    const std::size_t start = pos;
    const std::optional<int> hours = Number(text, pos, 2);
    // The offset's hours must have exactly two digits. The colon after them is optional, so
    // "+0900" and "+09:00" both read.
    if (!hours || pos - start != 2) return NotATime();
    Expect(text, pos, ':');
    const std::optional<int> minutes = Number(text, pos, 2);
    if (!minutes || pos != text.size()) return NotATime();
    if (*hours > 23 || *minutes > 59) return NoSuchTime();
    ZonedTime time;
    // "+0900" gives 32400. "2024-05-06 07:02:34 +0900" is then the instant of 22:02:34 UTC on 5
    // May, and a Refused day from Instant passes out through TRY.
    time.offset = sign * (*hours * 3600 + *minutes * 60);
    // The time is written as the clock showed it: the instant is that less the offset.
    time.instant = TRY(Instant(*clock)) - time.offset;
    return time;
}

Result<double> ParseIsoDuration(std::string_view text) {
    const Failure notADuration{FailureKind::Malformed, "not a duration"};
    text = ascii::Trim(text);
    // Letters are taken in either case, so "pt1h" reads like "PT1H".
    if (text.empty() || (text.front() != 'P' && text.front() != 'p')) return notADuration;
    text.remove_prefix(1);
    bool inTime = false, any = false;
    double total = 0;
    while (!text.empty()) {
        if (text.front() == 'T' || text.front() == 't') {
            // A second T is Malformed.
            if (inTime) return notADuration;
            inTime = true;
            text.remove_prefix(1);
            continue;
        }
        std::size_t length = 0;
        while (length < text.size() && (ascii::IsDigit(text[length]) || text[length] == '.')) ++length;
        // No length means a unit or other letter where a number should be ("PTS"); the whole rest
        // means a number with no unit after it ("PT12").
        if (length == 0 || length == text.size()) return notADuration;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + length, value);
        // A number such as "1.2.3" stops before the length that was scanned, and a lone "." reads
        // as nothing; both are Malformed.
        if (error != std::errc{} || end != text.data() + length || !std::isfinite(value)) return notADuration;
        const char unit = ascii::ToLower(text[length]);
        double scale = 0;
        // Days and weeks are taken only before T, and hours, minutes and seconds only after it, so
        // years and months ("P1M") are Malformed. "PT1H2M3S" gives 3600 + 120 + 3 = 3723, and
        // "P1DT2H" gives 93600.
        if (!inTime && unit == 'd') scale = 86400;
        if (!inTime && unit == 'w') scale = 7 * 86400;
        if (inTime && unit == 'h') scale = 3600;
        if (inTime && unit == 'm') scale = 60;
        if (inTime && unit == 's') scale = 1;
        if (scale == 0) return notADuration;
        total += value * scale;
        any = true;
        text.remove_prefix(length + 1);
    }
    // "P" or "PT" alone is Malformed. Units may repeat and come in any order; their values are
    // added.
    if (!any) return notADuration;
    // Each number is finite, but as weeks or days, or added up, it may pass a double's range.
    if (!std::isfinite(total)) return Failure{FailureKind::TooLarge, "duration too long"};
    return total;
}

Result<std::int64_t> ParseLocalTime(std::string_view text) {
    text = ascii::Trim(text);
    std::size_t pos = 0;
    const std::optional<Clock> clock = ReadNumericClock(text, pos);
    // This takes the same numeric form as Strava's older lists, with nothing after the seconds.
    if (!clock || pos != text.size()) return NotATime();
    return Instant(*clock);
}
