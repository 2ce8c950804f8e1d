// The date rules. Every date text the program takes is read here, and nowhere else.
#include "values/run_date.h"

#include <chrono>
#include <cstdio>

#include "values/ascii.h"

namespace {

// A date block's bytes; a stored text may lack its NUL.
constexpr int DATE_BLOCK_BYTES = 11;
// Beyond these instants the calendar has no sensible answer, and no run lies there.
constexpr std::int64_t EARLIEST_ZONE_AHEAD = 14 * 3600;

const char* const MONTH_NAMES[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Whether text is digits and the separators at the given places, as in "dd.dd.dddd";
// a '/' of the shape also takes the dialog's other separators.
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (shape[i] == 'd') {
            if (!ascii::IsDigit(text[i])) return false;
        } else if (shape[i] == '/') {
            const char c = text[i];
            if (c != '/' && c != '-' && c != ',' && c != '\\') return false;
        } else if (text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

int Number(std::string_view text, std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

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

}  // namespace

Result<RunDate> RunDate::Parse(std::string_view text) {
    text = ascii::Trim(text);
    RunDate date;
    if (HasShape(text, "dddd-dd-dd")) {
        date = {Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2)};
    } else if (HasShape(text, "dd.dd.dddd")) {
        date = {Number(text, 6, 4), Number(text, 3, 2), Number(text, 0, 2)};
    } else if (HasShape(text, "dd/dd/dddd")) {
        date = {Number(text, 6, 4), Number(text, 0, 2), Number(text, 3, 2)};
    } else {
        return Failure{FailureKind::Refused, "not a date"};
    }
    if (!DayExists(date.year, date.month, date.day)) return Failure{FailureKind::Refused, "no such day"};
    return date;
}

Result<RunDate> RunDate::FromStored(const char* stored) {
    char text[DATE_BLOCK_BYTES + 1];
    CopyField(stored, DATE_BLOCK_BYTES, text);
    const std::string_view date(text);
    for (std::size_t i = 0; i < date.size(); ++i)
        if (i == 2 || i == 5 ? date[i] != '/' : !ascii::IsDigit(date[i]))
            return Failure{FailureKind::Malformed, "not a stored date"};
    if (date.size() != 10) return Failure{FailureKind::Malformed, "not a stored date"};
    const RunDate run{Number(date, 6, 4), Number(date, 0, 2), Number(date, 3, 2)};
    if (!DayExists(run.year, run.month, run.day)) return Failure{FailureKind::Refused, "no such day"};
    return run;
}

std::string RunDate::Text() const { return DateText(year, month, day); }

std::string RunDate::IsoText() const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string RunDate::Words() const {
    const char* name = month >= 1 && month <= 12 ? MONTH_NAMES[month - 1] : "?";
    return std::to_string(day) + " " + name + " " + std::to_string(year);
}

bool DayExists(int year, int month, int day) {
    if (year < FIRST_RUN_YEAR || year > LAST_RUN_YEAR || month < 1 || month > 12 || day < 1) return false;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return date.ok();
}

std::string DateText(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
}

int DateKey(const std::string& date) {
    if (date.size() != 10) return -1;
    return ReadFieldInt(date.c_str(), 6) * 10000 + ReadFieldInt(date.c_str(), 0) * 100 +
           ReadFieldInt(date.c_str(), 3);
}

int LatestToday(std::time_t now) {
    using namespace std::chrono;
    const sys_seconds instant{seconds{static_cast<std::int64_t>(now) + EARLIEST_ZONE_AHEAD}};
    const year_month_day day{floor<days>(instant)};
    return static_cast<int>(day.year()) * 10000 + static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(day.day()));
}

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

StoredFields ReadStoredFields(const char* date) {
    return {ReadFieldInt(date, 0), ReadFieldInt(date, 3), ReadFieldInt(date, 6)};
}

Result<std::int32_t> StoredDayNumber(const char* date) {
    static const int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char text[DATE_BLOCK_BYTES + 1];
    CopyField(date, DATE_BLOCK_BYTES, text);

    const int month = ReadFieldInt(text, 0);
    if (month == 0 || month > 12) return Failure{FailureKind::Refused, "bad month"};
    // A negative month passes the test above and counts no months before it.
    std::int32_t daysBefore = 0;
    for (int m = 1; m < month; ++m) daysBefore += monthLengths[m - 1];
    const int day = ReadFieldInt(text, 3);
    if (day == 0 || day > 31) return Failure{FailureKind::Refused, "bad day"};
    const int year = ReadFieldInt(text, 6);
    if (year < 1000 || year > 3000) return Failure{FailureKind::Refused, "bad year"};
    return 365 * year + daysBefore + day;
}

std::int32_t DateDayNumber(const char* date) {
    const Result<std::int32_t> number = StoredDayNumber(date);
    if (number) return *number;
    const std::string reason = number.Reason();
    return reason == "bad month" ? -2 : reason == "bad day" ? -1 : -3;
}
