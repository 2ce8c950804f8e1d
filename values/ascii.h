#pragma once
// Character classes and case of ASCII text, the same on every desktop: the C library's
// isdigit, isspace and tolower follow the locale, and file formats and typed runs must not.
#include <string>
#include <string_view>

namespace ascii {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Space, tab and the line and page ends, as isspace gives them in the "C" locale.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = ToLower(c);
    return lower;
}

// The text without the blanks at either end.
constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the two texts are equal when case is ignored.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

// Whether text ends with ending (given in lower case), case ignored.
constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           EqualsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace ascii
