// Reading a POSIX TZ string and the offset it gives (RFC 8536 section 3.3: hours of a
// change's time run from -167 to 167). The text comes from a file: every field is bounded,
// and anything this reader does not understand whole gives no rule at all.
#include "exchange/zones/closing_rule.h"

#include <cctype>

namespace {

class Text {
public:
    explicit Text(std::string_view text) : text_(text) {}
    bool Done() const { return at_ == text_.size(); }
    char Peek() const { return Done() ? '\0' : text_[at_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }
    bool Digit() const { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }
    // A number of at most `digits` digits, at least one.
    bool Number(int digits, int& value) {
        if (!Digit()) return false;
        value = 0;
        for (int n = 0; n < digits && Digit(); ++n) value = value * 10 + (text_[at_++] - '0');
        return !Digit();
    }
    // A zone's abbreviation: three letters or more, or <...> of letters, digits, '+' and '-'.
    bool Name() {
        std::size_t length = 0;
        if (Take('<')) {
            while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '+' || Peek() == '-') {
                ++at_;
                ++length;
            }
            return Take('>') && length >= 3;
        }
        while (std::isalpha(static_cast<unsigned char>(Peek()))) {
            ++at_;
            ++length;
        }
        return length >= 3;
    }
    // [+-]hh[:mm[:ss]] with hours up to `hours`, in seconds.
    bool Time(int hours, std::int32_t& seconds) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        int h = 0, m = 0, s = 0;
        if (!Number(3, h) || h > hours) return false;
        if (Take(':') && (!Number(2, m) || m > 59 || (Take(':') && (!Number(2, s) || s > 59)))) return false;
        seconds = (h * 3600 + m * 60 + s) * (negative ? -1 : 1);
        return true;
    }
    bool Change(ClosingRule::Change& change) {
        if (Take('M')) {
            change.form = 'M';
            if (!Number(2, change.month) || change.month < 1 || change.month > 12 || !Take('.') ||
                !Number(1, change.week) || change.week < 1 || change.week > 5 || !Take('.') ||
                !Number(1, change.day) || change.day > 6)
                return false;
        } else {
            change.form = Take('J') ? 'J' : 'D';
            if (!Number(3, change.day) || change.day > 365 || (change.form == 'J' && change.day < 1))
                return false;
        }
        change.time = 7200;
        return !Take('/') || Time(167, change.time);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

constexpr std::int64_t DAY = 86400;

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The year of a day counted from 1970-01-01.
std::int64_t YearOfDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    return yearOfEra + era * 400 + (monthIndex >= 10 ? 1 : 0);
}

bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The local seconds since 1970 at which a change falls in year.
std::int64_t ChangeIn(std::int64_t year, const ClosingRule::Change& change) {
    std::int64_t days = DaysFromCivil(year, 1, 1);
    if (change.form == 'J') {
        days += change.day - 1 + (IsLeap(year) && change.day >= 60 ? 1 : 0);
    } else if (change.form == 'D') {
        days += change.day;
    } else {
        static const int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int length = LENGTHS[change.month - 1] + (change.month == 2 && IsLeap(year) ? 1 : 0);
        const std::int64_t first = DaysFromCivil(year, change.month, 1);
        const int weekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
        int day = (change.day - weekday + 7) % 7 + (change.week - 1) * 7;
        while (day >= length) day -= 7;
        days = first + day;
    }
    return days * DAY + change.time;
}

}  // namespace

std::optional<ClosingRule> ReadClosingRule(std::string_view text) {
    Text t(text);
    ClosingRule rule;
    std::int32_t west = 0;
    if (!t.Name() || !t.Time(24, west)) return std::nullopt;
    rule.standard = -west;
    if (t.Done()) return rule;
    if (!t.Name()) return std::nullopt;
    rule.daylightSaving = true;
    rule.daylight = rule.standard + 3600;
    if (t.Peek() != ',') {
        if (!t.Time(24, west)) return std::nullopt;
        rule.daylight = -west;
    }
    // Without the dates of its changes the rule says nothing one can rely on.
    if (!t.Take(',') || !t.Change(rule.start) || !t.Take(',') || !t.Change(rule.end) || !t.Done())
        return std::nullopt;
    return rule;
}

std::int32_t ClosingRuleOffset(const ClosingRule& rule, std::int64_t instant) {
    // Beyond any year a run can have, the standard time holds.
    constexpr std::int64_t FAR = std::int64_t{1} << 40;
    if (!rule.daylightSaving || instant > FAR || instant < -FAR) return rule.standard;
    const std::int64_t local = instant + rule.standard;
    const std::int64_t year = YearOfDays(local >= 0 ? local / DAY : -((-local + DAY - 1) / DAY));
    // The start is given in standard time, the end in daylight saving time.
    const std::int64_t start = ChangeIn(year, rule.start) - rule.standard;
    const std::int64_t end = ChangeIn(year, rule.end) - rule.daylight;
    const bool inDaylight =
        start < end ? start <= instant && instant < end : !(end <= instant && instant < start);
    return inDaylight ? rule.daylight : rule.standard;
}
