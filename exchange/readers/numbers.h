// Reading decimal numbers from file texts always with '.' as the decimal point, whatever
// the user's locale says (a desktop session may have set a German one), and never
// accepting "nan" or "inf", which would poison every sum they enter.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "values/result.h"

// The text up to its NUL, as a finite number: ParseNumber without measuring the text first
// when it is a plain decimal.
inline Result<double> ParseNumber(const char* text);

// The common case of a track point's coordinate, "-12.3456789": at most 15 digits, no
// exponent, nothing around them. The digits make an exact integer and the power of ten is
// exact, so their one division is the correctly rounded value, as from_chars gives it, at
// a fraction of the cost. Reads up to the NUL; none for anything else, which ParseNumber
// reads the long way.
inline std::optional<double> ParsePlainDecimal(const char* text) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::int64_t digits = 0;
    int count = 0, fraction = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++count > 15) return std::nullopt;
        digits = digits * 10 + (*p - '0');
    }
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++fraction) {
            if (++count > 15) return std::nullopt;
            digits = digits * 10 + (*p - '0');
        }
    }
    if (*p != 0 || count == 0) return std::nullopt;
    const double magnitude = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -magnitude : magnitude;
}

namespace number_detail {

// Whether each of the eight bytes of word is an ASCII digit.
[[gnu::always_inline]] inline bool EightDigits(std::uint64_t word) {
    constexpr std::uint64_t HIGHS = 0xF0F0F0F0F0F0F0F0u;
    // A digit's high half is 3, and stays 3 when 6 is added to it; a byte above '9' carries
    // past it, one below '0' has another. A carry out of a byte comes only from one that
    // is no digit, which fails already.
    return ((word & HIGHS) | (((word + 0x0606060606060606u) & HIGHS) >> 4)) == 0x3333333333333333u;
}

// The number eight ASCII digits spell, the first (the lowest byte) the most significant:
// pairs, then fours, then the eight, each step one multiplication of whole words.
[[gnu::always_inline]] inline std::uint64_t EightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030u;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t PAIRS = 0x000000FF000000FFu;
    return (((word & PAIRS) * (100 + (std::uint64_t{1000000} << 32))) +
            (((word >> 16) & PAIRS) * (1 + (std::uint64_t{10000} << 32)))) >>
           32;
}

}  // namespace number_detail

// A coordinate as track points hold it, "48.1370133" or "-122.4194155", read in two words:
// a text of eight to sixteen bytes that is a minus or none, digits, a point among its
// first eight bytes, and one to eight digits that end it. The same digits make the same
// integer, divided by the same power of ten as in ParsePlainDecimal, so the value is the
// same. False for any other text, which ParsePlainDecimal reads digit by digit. Written
// into the caller: a track's points ask it twice each.
[[gnu::always_inline]] inline bool ParseCoordinateText(std::string_view text, double& value) {
    static_assert(std::endian::native == std::endian::little, "a text's first byte is a word's lowest");
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr std::uint64_t kScales[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    constexpr std::uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u;
    constexpr std::uint64_t ZEROS = 0x3030303030303030u;  // the digit '0' in each byte
    const std::size_t size = text.size();
    if (size - 8 > 8) return false;
    std::uint64_t head, tail;
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + size - 8, 8);
    // The first point is the lowest byte marked (a byte after it may be marked falsely).
    const std::uint64_t points = head ^ (ONES * '.');
    const std::uint64_t marked = (points - ONES) & ~points & HIGHS;
    if (!marked) return false;
    const auto point = static_cast<std::size_t>(std::countr_zero(marked)) / 8;
    const std::size_t sign = (head & 0xFF) == '-';
    const std::size_t places = size - point - 1;
    if (point <= sign || places - 1 >= 8) return false;
    // The whole digits, moved up to the top bytes of a word, with '0's below them in place
    // of the sign and whatever came before; the fraction's likewise, at the top of the text's
    // last eight bytes.
    const std::uint64_t whole =
        ((head << (8 * (8 - point))) & (~std::uint64_t{0} << (8 * (8 - point + sign)))) |
        (ZEROS & ~(~std::uint64_t{0} << (8 * (8 - point + sign))));
    const std::uint64_t kept = ~std::uint64_t{0} << (8 * (8 - places));
    const std::uint64_t fraction = (tail & kept) | (ZEROS & ~kept);
    if (!number_detail::EightDigits(whole) || !number_detail::EightDigits(fraction)) return false;
    const std::uint64_t digits =
        number_detail::EightDigitsValue(whole) * kScales[places] + number_detail::EightDigitsValue(fraction);
    const double magnitude = static_cast<double>(digits) / kPowers[places];
    value = sign ? -magnitude : magnitude;
    return true;
}

// ParsePlainDecimal of a text that need not end in a NUL: the same texts, the same values.
inline std::optional<double> ParsePlainDecimal(std::string_view text) {
    if (double value; ParseCoordinateText(text, value)) return value;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // Unsigned, so that a run of more digits than are kept wraps harmlessly before it is
    // refused.
    std::uint64_t digits = 0;
    const char* const first = p;
    for (unsigned digit; p < end && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
        digits = digits * 10 + digit;
    std::size_t count = static_cast<std::size_t>(p - first), fraction = 0;
    if (p < end && *p == '.') {
        const char* const point = ++p;
        // A track point's fraction of one to eight digits that ends the text, as one word:
        // its last eight bytes, with those before the fraction made zeros. The same digits
        // give the same integer as one at a time below.
        const auto places = static_cast<std::size_t>(end - point);
        if (places - 1 < 8 && text.size() >= 8) {
            std::uint64_t word;
            std::memcpy(&word, end - 8, 8);
            const std::uint64_t kept = ~std::uint64_t{0} << (8 * (8 - places));
            word = (word & kept) | (0x3030303030303030u & ~kept);
            if (number_detail::EightDigits(word)) {
                static constexpr std::uint64_t kScales[] = {1,      10,      100,      1000,     10000,
                                                            100000, 1000000, 10000000, 100000000};
                digits = digits * kScales[places] + number_detail::EightDigitsValue(word);
                p = end;
            }
        }
        for (unsigned digit; p < end && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
            digits = digits * 10 + digit;
        fraction = static_cast<std::size_t>(p - point);
        count += fraction;
    }
    if (p != end || count == 0 || count > 15) return std::nullopt;
    const double magnitude = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -magnitude : magnitude;
}

// The whole text, blanks around it allowed, as a finite number; Malformed ("not a number")
// for any other text, "nan" and "inf" and a number past a double's range among them. The
// failure's words are short enough to be kept in it: a field that is no number allocates
// nothing.
inline Result<double> ParseNumber(std::string_view text) {
    const Failure notANumber{FailureKind::Malformed, "not a number"};
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return notANumber;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return notANumber;
    return value;
}

inline Result<double> ParseNumber(const char* text) {
    if (const std::optional<double> plain = ParsePlainDecimal(text)) return *plain;
    return ParseNumber(std::string_view(text));
}

// ParseNumber of a text that need not end in a NUL (and holds none).
inline Result<double> ParseNumberText(std::string_view text) {
    if (const std::optional<double> plain = ParsePlainDecimal(text)) return *plain;
    return ParseNumber(text);
}

// A place on the globe, in degrees.
struct LatLon {
    double lat = 0, lon = 0;
};

// The place two coordinates give, when both read as numbers on the globe; none when either
// does not (a point without a place is no failure of its file).
inline std::optional<LatLon> PlaceOf(double lat, double lon) {
    if (!(lat >= -90 && lat <= 90) || !(lon >= -180 && lon <= 180)) return std::nullopt;
    return LatLon{lat, lon};
}

inline std::optional<LatLon> PlaceOf(const Result<double>& lat, const Result<double>& lon) {
    if (!lat || !lon) return std::nullopt;
    return PlaceOf(*lat, *lon);
}
