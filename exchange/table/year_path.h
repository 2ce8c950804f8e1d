// Where the databases of an import per year go: a path pattern with "%Y" for the year.
#pragma once

#include <string>

// Whether pattern makes one database path per year: "%Y" exactly once, and no other '%'
// but "%%", which stands for a '%' of the path.
bool IsYearPattern(const std::string& pattern);
// The path of a year's database: pattern with its "%Y" made the year's four digits.
std::string YearPath(const std::string& pattern, int year);
// The pattern of the databases beside database (a path ending in .flg or not):
// "/home/r/log.flg" gives "/home/r/log-%Y.flg".
std::string YearPatternBeside(const std::string& database);
