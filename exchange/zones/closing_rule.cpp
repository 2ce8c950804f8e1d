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
    // A number of at most `digits` digits, at least one; none when the text has none here
    // or more digits.
    std::optional<int> Number(int digits) {
        if (!Digit()) return std::nullopt;
        int value = 0;
        for (int n = 0; n < digits && Digit(); ++n) value = value * 10 + (text_[at_++] - '0');
        if (Digit()) return std::nullopt;
        return value;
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
    // [+-]hh[:mm[:ss]] with hours up to `hours`, in seconds; none for any other text.
    std::optional<std::int32_t> Time(int hours) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const std::optional<int> h = Number(3);
        if (!h || *h > hours) return std::nullopt;
        int m = 0, s = 0;
        if (Take(':')) {
            const std::optional<int> minutes = Number(2);
            if (!minutes || *minutes > 59) return std::nullopt;
            m = *minutes;
            if (Take(':')) {
                const std::optional<int> seconds = Number(2);
                if (!seconds || *seconds > 59) return std::nullopt;
                s = *seconds;
            }
        }
        return (*h * 3600 + m * 60 + s) * (negative ? -1 : 1);
    }
    // A change's day and time; none for any other text.
    std::optional<ClosingRule::Change> Change() {
        ClosingRule::Change change{};
        if (Take('M')) {
            change.form = 'M';
            const std::optional<int> month = Number(2);
            if (!month || *month < 1 || *month > 12 || !Take('.')) return std::nullopt;
            const std::optional<int> week = Number(1);
            if (!week || *week < 1 || *week > 5 || !Take('.')) return std::nullopt;
            const std::optional<int> day = Number(1);
            if (!day || *day > 6) return std::nullopt;
            change.month = *month;
            change.week = *week;
            change.day = *day;
        } else {
            change.form = Take('J') ? 'J' : 'D';
            const std::optional<int> day = Number(3);
            if (!day || *day > 365 || (change.form == 'J' && *day < 1)) return std::nullopt;
            change.day = *day;
        }
        change.time = 7200;
        if (Take('/')) {
            const std::optional<std::int32_t> time = Time(167);
            if (!time) return std::nullopt;
            change.time = *time;
        }
        return change;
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

Result<ClosingRule> ReadClosingRule(std::string_view text) {
    const Failure notARule{FailureKind::Malformed, "not a rule of a zone"};
    Text t(text);
    ClosingRule rule;
    if (!t.Name()) return notARule;
    const std::optional<std::int32_t> standardWest = t.Time(24);
    if (!standardWest) return notARule;
    rule.standard = -*standardWest;
    if (t.Done()) return rule;
    if (!t.Name()) return notARule;
    rule.daylightSaving = true;
    rule.daylight = rule.standard + 3600;
    if (t.Peek() != ',') {
        const std::optional<std::int32_t> daylightWest = t.Time(24);
        if (!daylightWest) return notARule;
        rule.daylight = -*daylightWest;
    }
    // Without the dates of its changes the rule says nothing one can rely on.
    if (!t.Take(',')) return notARule;
    const std::optional<ClosingRule::Change> start = t.Change();
    if (!start || !t.Take(',')) return notARule;
    const std::optional<ClosingRule::Change> end = t.Change();
    if (!end || !t.Done()) return notARule;
    rule.start = *start;
    rule.end = *end;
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
