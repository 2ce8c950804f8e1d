// Reading decimal numbers from file texts always with '.' as the decimal point, whatever
// the user's locale says (a desktop session may have set a German one), and never
// accepting "nan" or "inf", which would poison every sum they enter.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

// The whole text, blanks around it allowed, as a finite number.
inline bool ParseNumber(std::string_view text, double& value) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value);
}
