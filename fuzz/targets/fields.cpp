// Any bytes as the text of a run's fields, typed or stored. What must hold:
// - ReadFieldInt at every position reads what the C library's strtol reads there, wrapped
//   to 16 bits;
// - a date that RunDate::Parse accepts is, blanks around it aside, YYYY-MM-DD, DD.MM.YYYY
//   or MM/DD/YYYY (with '-', ',' or '\' for either '/'), and names a real day of the years
//   1000 to 3000, which its stored text reads back as; a stored date's day number is the
//   same read from a block without its NUL;
// - ParseHms reads the first 10 characters, blanks around them allowed, as two or three
//   fields of one or two digits separated by ':' or '.' (hours, minutes and, with three,
//   seconds; minutes and seconds below 60), giving their seconds, and refusing anything else
//   or a total of 0; a duration under 100 hours reads back from its FormatHms text;
// - the distance reading takes a number with a decimal point or comma and an optional
//   unit word, and gives in miles what strtod gives for it rounded to a float and, in
//   kilometres, that float times MILES_PER_KM rounded once; 0 for anything else, an
//   exponent, or more than 1000 miles;
// - FormatHms always writes 8 characters without a blank, FormatDistance fits its buffer,
//   a stored date's Place and PaceSeconds give their numbers with no undefined behaviour.
// The readers bounded to a field's characters are also handed texts without a NUL, so a
// read past the field is caught by AddressSanitizer.
#include "db/fields.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>

#include "db/ascii.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr std::size_t TYPED = 10;
// The regular expressions that say what the readers take run on texts up to this long:
// std::regex recurses over its input.
constexpr std::size_t REFERENCE_LENGTH = 64;
constexpr std::size_t DATE_BLOCK = 11;

// The C library's own reading, whatever locale Qt set for the process.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// The field at pos as strtol reads it; digit runs too long for a long long (more than 18
// digits) are left out of the comparison.
bool ReferenceField(const std::string& text, std::size_t pos, std::int16_t& value) {
    if (pos >= text.size()) {
        value = 0;
        return true;
    }
    const char* start = text.c_str() + pos;
    std::size_t digits = std::strspn(start + std::strspn(start, " \t\n\v\f\r+-"), "0123456789");
    if (digits > 18) return false;
    errno = 0;
    const long long read = strtoll_l(start, nullptr, 10, CLocale());
    if (errno != 0) return false;
    value =
        static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long long>(read) & 0xFFFF));
    return true;
}

// A heap copy of the first n bytes with no NUL after them.
std::unique_ptr<char[]> Unterminated(const std::string& text, std::size_t n) {
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text.data(), n);
    return copy;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CheckFieldInt(const std::string& text) {
    for (std::size_t pos = 0; pos <= text.size() + 1; ++pos) {
        std::int16_t expected;
        const std::int16_t read = ReadFieldInt(text.c_str(), static_cast<int>(pos));
        if (ReferenceField(text, pos, expected)) FUZZ_CHECK(read == expected);
    }
}

const std::regex& DateForm() {
    static const std::regex form(
        "[ \t\n\v\f\r]*(?:[0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}|"
        "[0-9]{2}[-/,\\\\][0-9]{2}[-/,\\\\][0-9]{4})[ \t\n\v\f\r]*");
    return form;
}

void CheckDate(const std::string& text) {
    const Result<RunDate> date = RunDate::Parse(text);
    if (date) {
        FUZZ_CHECK(text.size() <= REFERENCE_LENGTH ? std::regex_match(text, DateForm()) : true);
        FUZZ_CHECK(DayExists(date->year, date->month, date->day));
        const Result<RunDate> stored = RunDate::FromStored(date->Text().c_str());
        FUZZ_CHECK(stored && stored->Key() == date->Key());
        FUZZ_CHECK(StoredDate::Read(date->Text()).Place() > 0);
    }

    // A date block as stored: 11 bytes, possibly without a NUL.
    const StoredDate stored = StoredDate::Read(text.c_str());
    if (text.size() >= DATE_BLOCK) {
        const StoredDate unterminated = StoredDate::Read(Unterminated(text, DATE_BLOCK).get());
        FUZZ_CHECK(unterminated.Place() == stored.Place());
        FUZZ_CHECK(unterminated.Date().Reason() == stored.Date().Reason());
    }
}

const std::regex& TimeForm() {
    static const std::regex form(
        "[ \t\n\v\f\r]*([0-9]{1,2})[:.]([0-9]{1,2})(?:[:.]([0-9]{1,2}))?[ \t\n\v\f\r]*");
    return form;
}

void CheckTime(const std::string& text) {
    const Result<std::int32_t> read = ParseHms(text.c_str());
    const std::int32_t seconds = read ? *read : 0;
    if (text.size() >= TYPED) {
        const Result<std::int32_t> unterminated = ParseHms(Unterminated(text, TYPED).get());
        FUZZ_CHECK((unterminated ? *unterminated : 0) == seconds);
    }

    const std::string typed = text.substr(0, TYPED);
    std::smatch fields;
    std::int32_t expected = 0;
    if (std::regex_match(typed, fields, TimeForm())) {
        const int h = std::stoi(fields[1].str()), m = std::stoi(fields[2].str());
        const int s = fields[3].matched ? std::stoi(fields[3].str()) : 0;
        if (m < 60 && s < 60) expected = h * 3600 + m * 60 + s;
    }
    FUZZ_CHECK(seconds == expected);
    if (seconds > 0 && seconds < 100 * 3600) {
        char shown[9];
        FormatHms(seconds, shown);
        const Result<std::int32_t> again = ParseHms(shown);
        FUZZ_CHECK(again && *again == seconds);
    }
}

// strtod in the C locale: the program reads '.' as the decimal point whatever the user's.
double CStrtod(const char* text) { return strtod_l(text, nullptr, CLocale()); }

const std::regex& DistanceForm() {
    static const std::regex form(
        "[ \t\n\v\f\r]*\\+?([0-9]*)(?:[.,]([0-9]*))?()[ \t\n\v\f\r]*"
        "(km|k|kilometres?|kilometers?|mi|miles?)?[ \t\n\v\f\r]*",
        std::regex::icase);
    return form;
}

void CheckDistance(const std::string& text) {
    const Result<float> inMiles = ParseDistance(text, true);
    const Result<float> inKm = ParseDistance(text, false);
    const float miles = inMiles ? *inMiles : 0.0f;
    const float km = inKm ? *inKm : 0.0f;
    FUZZ_CHECK(std::isfinite(miles) && std::isfinite(km) && miles >= 0 && km >= 0);

    if (text.size() > REFERENCE_LENGTH) return;
    std::smatch parts;
    float expectedMiles = 0, expectedKm = 0;
    if (std::regex_match(text, parts, DistanceForm()) && parts[1].length() + parts[2].length() > 0) {
        const std::string number = parts[1].str() + "." + parts[2].str() + parts[3].str();
        const double read = CStrtod(number.c_str());
        const float typed = std::fabs(read) <= FLT_MAX ? static_cast<float>(read) : 0.0f;
        const float asKm = static_cast<float>(typed * MILES_PER_KM);
        if (!parts[4].matched) {
            expectedMiles = typed;
            expectedKm = asKm;
        } else {
            const bool unitIsMiles = ascii::ToLower(parts[4].str()[0]) == 'm';
            expectedMiles = expectedKm = unitIsMiles ? typed : asKm;
        }
        if (expectedMiles > LONGEST_RUN_MILES) expectedMiles = 0;
        if (expectedKm > LONGEST_RUN_MILES) expectedKm = 0;
    }
    FUZZ_CHECK(miles == expectedMiles);
    FUZZ_CHECK(km == expectedKm);
}

template <typename T>
T ValueAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
    T value{};
    if (at < size) std::memcpy(&value, data + at, std::min(sizeof value, size - at));
    return value;
}

void CheckNumbers(const std::uint8_t* data, std::size_t size) {
    const auto seconds = ValueAt<std::int32_t>(data, size, 0);
    const auto miles = ValueAt<float>(data, size, 4);

    char hms[9];
    FormatHms(seconds, hms);
    FUZZ_CHECK(std::strlen(hms) == 8 && std::strchr(hms, ' ') == nullptr);
    if (seconds >= 0 && seconds < 360000) {
        FUZZ_CHECK(hms[2] == ':' && hms[5] == ':');
        FUZZ_CHECK(std::atoi(hms) == seconds / 3600);
    }

    char distance[16];
    std::memset(distance, 'x', sizeof distance);
    FormatDistance(miles, distance);
    FUZZ_CHECK(std::memchr(distance, 0, sizeof distance) != nullptr);

    for (bool perKm : {false, true}) {
        const std::int32_t pace = PaceSeconds(seconds, miles, perKm);
        if (!(miles > 0)) FUZZ_CHECK(pace == NO_PACE_SECONDS);
        char shown[9];
        FormatHms(pace, shown);
        FUZZ_CHECK(std::strlen(shown) == 8);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();
    // A text ends at its first NUL, as the fields' texts do.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = bytes.substr(0, bytes.find('\0'));
    CheckFieldInt(text);
    CheckDate(text);
    CheckTime(text);
    CheckDistance(text);
    CheckNumbers(data, size);
    return 0;
}
