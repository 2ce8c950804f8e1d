// The year-path pattern of an import per year.
#include "exchange/table/year_path.h"

#include <cstdio>

// Reads '%' in pairs: "%Y" counts a year, "%%" is a literal percent, and any other pair or a
// trailing '%' rejects the pattern, so "%Y%Y" counts two and fails.
bool IsYearPattern(const std::string& pattern) {
    int years = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 == pattern.size()) return false;
        if (pattern[i + 1] == 'Y')
            ++years;
        else if (pattern[i + 1] != '%')
            return false;
        ++i;
    }
    return years == 1;
}

std::string YearPath(const std::string& pattern, int year) {
    char digits[16];
    // The year is padded to four digits, so 987 gives "0987".
    std::snprintf(digits, sizeof digits, "%04d", year);
    std::string path;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' starting no known pair is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'Y' || pattern[i + 1] == '%')) {
            path += pattern[i + 1] == 'Y' ? std::string(digits) : std::string("%");
            ++i;
            continue;
        }
        path += pattern[i];
    }
    return path;
}

std::string YearPatternBeside(const std::string& database) {
    std::string name = database;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // The extension is cut only when its dot comes after the last slash and is not the name's
    // first character, so ".flg" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) name.resize(dot);
    std::string pattern;
    // Each '%' of the path is doubled so that YearPath gives it back as a single '%'.
    for (char c : name) pattern += c == '%' ? std::string("%%") : std::string(1, c);
    return pattern + "-%Y.flg";
}
