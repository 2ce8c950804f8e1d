// The distance rules: the reading of a typed distance and every kilometre the program
// computes.
#include "values/distance.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "values/ascii.h"

namespace {

// The words that may follow a distance, in lower case, and whether each means miles.
struct UnitWord {
    const char* word;
    bool miles;
};
constexpr UnitWord UNIT_WORDS[] = {
    {"km", false},         {"k", false}, {"kilometre", false}, {"kilometres", false}, {"kilometer", false},
    {"kilometers", false}, {"mi", true}, {"mile", true},       {"miles", true},
};

// How many digits stand from pos on: 0 when there are none.
std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && ascii::IsDigit(text[end])) ++end;
    return end - pos;
}

// Two decimals without trailing zeros; false when the text does not fit 9 characters or
// the value would show as 0.
bool TwoDecimals(double value, char* buffer) {
    constexpr std::size_t DISTANCE_FIELD_CHARS = 9;
    char text[64];
    if (!std::isfinite(value) || std::fabs(value) < 0.005 ||
        std::snprintf(text, sizeof text, "%.2f", value) > static_cast<int>(sizeof text) - 1)
        return false;
    std::size_t length = std::strlen(text);
    while (text[length - 1] == '0') --length;  // "%.2f" always has a point before the zeros
    if (text[length - 1] == '.') --length;
    text[length] = '\0';
    if (length > DISTANCE_FIELD_CHARS) return false;
    std::memcpy(buffer, text, length + 1);
    return true;
}

}  // namespace

Result<float> ParseDistance(std::string_view text, bool miles) {
    text = ascii::Trim(text);
    // The number: digits with one decimal point or comma (a comma is what most of the
    // world types). No exponent: nobody runs 1e3 miles, and "3.4e38" is a slip.
    std::size_t pos = text.starts_with('+') ? 1 : 0;
    const std::size_t whole = SkipDigits(text, pos);
    std::string number(text.substr(pos, whole));
    pos += whole;
    std::size_t fraction = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        fraction = SkipDigits(text, pos + 1);
        number += '.';
        number += text.substr(pos + 1, fraction);
        pos += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) return Failure{FailureKind::Refused, "no number"};
    // Then, after any blanks, the unit; without one the caller's unit counts.
    const std::string_view unit = ascii::Trim(text.substr(pos));
    if (!unit.empty()) {
        const UnitWord* found = nullptr;
        for (const UnitWord& word : UNIT_WORDS)
            if (ascii::EqualsIgnoringCase(unit, word.word)) found = &word;
        if (!found) return Failure{FailureKind::Refused, "not a unit"};
        miles = found->miles;
    }

    double value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || rest != number.data() + number.size() || !(value <= FLT_MAX))
        return Failure{FailureKind::Refused, "too long"};
    const float typed = static_cast<float>(value);
    const float stored = miles ? typed : MilesOfTypedKilometres(typed);
    if (!(stored > 0)) return Failure{FailureKind::Refused, "no distance"};
    if (stored > LONGEST_RUN_MILES) return Failure{FailureKind::Refused, "too long"};
    return stored;
}

float MilesOfTypedKilometres(float kilometres) {
    // The product stays in double precision until it is stored.
    const double miles = kilometres * MILES_PER_KM;
    return std::fabs(miles) <= FLT_MAX ? static_cast<float>(miles) : 0.0f;
}

double MilesOfMetres(double metres) { return metres / METRES_PER_MILE; }

double KilometresOf(float miles) { return static_cast<double>(miles) * KM_PER_MILE; }

double ShownKilometres(float miles) {
    const double kilometres = KilometresOf(miles);
    // Beyond this every double is a whole number: nothing is left to round.
    if (!(std::fabs(kilometres) < 1e13)) return kilometres;
    return std::floor(kilometres * 100 + 0.5) / 100;
}

void FormatDistance(float miles, char* buffer) {
    std::snprintf(buffer, 16, "%.3g", static_cast<double>(miles));
}

void FormatStoredDistance(float miles, char* buffer) {
    if (!TwoDecimals(miles, buffer)) FormatDistance(miles, buffer);
}

void FormatEditedDistance(float miles, bool inMiles, char* buffer) {
    if (inMiles) {
        FormatStoredDistance(miles, buffer);
        return;
    }
    const double kilometres = ShownKilometres(miles);
    if (!TwoDecimals(kilometres, buffer)) std::snprintf(buffer, 16, "%.3g", kilometres);
}
