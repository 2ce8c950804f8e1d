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

// The days of each month in a year of 365 days.
constexpr int MONTH_LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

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

Result<RunDate> RunDate::FromStored(const char* stored) { return StoredDate::Read(stored).Date(); }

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

bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, std::int64_t year) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return MONTH_LENGTHS[month - 1];
}

bool DayExists(int year, int month, int day) {
    if (year < FIRST_RUN_YEAR || year > LAST_RUN_YEAR) return false;
    return day >= 1 && day <= DaysInMonth(month, year);
}

std::string DateText(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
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

namespace {

// Whether the block holds exactly "dd/dd/dddd", looked at in order so that nothing past its
// end (a NUL, or the block's last byte) is read.
bool HasStoredShape(const char* block) {
    for (int i = 0; i < 10; ++i)
        if (i == 2 || i == 5 ? block[i] != '/' : !ascii::IsDigit(block[i])) return false;
    return block[10] == 0;
}

std::int16_t Digits(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
    return static_cast<std::int16_t>(value);
}

}  // namespace

StoredDate StoredDate::Read(const char* block) {
    // Nearly every date is in the stored shape, whose fields are its digits: read at once,
    // as a database opens. The field-by-field reading below gives the same for that shape.
    if (block && HasStoredShape(block)) {
        StoredDate date;
        date.month_ = Digits(block, 2);
        date.day_ = Digits(block + 3, 2);
        date.year_ = Digits(block + 6, 4);
        date.tenLong_ = date.shaped_ = true;
        return date;
    }
    char text[DATE_BLOCK_BYTES + 1];
    CopyField(block, DATE_BLOCK_BYTES, text);
    StoredDate date;
    date.month_ = ReadFieldInt(text, 0);
    date.day_ = ReadFieldInt(text, 3);
    date.year_ = ReadFieldInt(text, 6);
    const std::string_view shape(text);
    date.tenLong_ = shape.size() == 10;
    date.shaped_ = date.tenLong_;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (i == 2 || i == 5 ? shape[i] != '/' : !ascii::IsDigit(shape[i])) date.shaped_ = false;
    return date;
}

Result<int> StoredDate::Key() const {
    if (!tenLong_) return Failure{FailureKind::Malformed, "not a stored date"};
    return year_ * 10000 + month_ * 100 + day_;
}

Result<RunDate> StoredDate::Date() const {
    if (!shaped_) return Failure{FailureKind::Malformed, "not a stored date"};
    if (!DayExists(year_, month_, day_)) return Failure{FailureKind::Refused, "no such day"};
    return RunDate{year_, month_, day_};
}

StoredDate::Field StoredDate::BadField() const {
    if (month_ == 0 || month_ > 12) return Field::Month;
    if (day_ == 0 || day_ > 31) return Field::Day;
    if (year_ < FIRST_RUN_YEAR || year_ > LAST_RUN_YEAR) return Field::Year;
    return Field::None;
}

Result<std::int32_t> StoredDate::DayNumber() const {
    switch (BadField()) {
        case Field::Month: return Failure{FailureKind::Refused, "bad month"};
        case Field::Day: return Failure{FailureKind::Refused, "bad day"};
        case Field::Year: return Failure{FailureKind::Refused, "bad year"};
        case Field::None: break;
    }
    // A negative month passes the test above and counts no months before it.
    std::int32_t daysBefore = 0;
    for (int m = 1; m < month_; ++m) daysBefore += MONTH_LENGTHS[m - 1];
    return 365 * year_ + daysBefore + day_;
}

std::int32_t StoredDate::Place() const {
    switch (BadField()) {
        case Field::Month: return -2;
        case Field::Day: return -1;
        case Field::Year: return -3;
        case Field::None: break;
    }
    return *DayNumber();
}
