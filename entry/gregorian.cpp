// Gregorian calendar arithmetic, computed from the date itself so that every month from
// the year 1000 to 3000 has its real weekday, whatever the range of the system's clock.
#include "entry/gregorian.h"

std::optional<int> Weekday(int year, int month, int day) {
    if (year < FIRST_RUN_YEAR || year > LAST_RUN_YEAR || month < 1 || month > 12) return std::nullopt;
    // Count the days from 1 March of year 0 with March as the first month, so that the
    // leap day falls at the end of the counted year; that day was a Wednesday.
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    const long days = 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
    return static_cast<int>((days + 3) % 7);
}
