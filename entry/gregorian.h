// Calendar arithmetic of the Gregorian calendar: weekdays. Leap years, month lengths and
// the years a date may have are the date rules' own (values/run_date.h). The run table's
// own day numbers (StoredDate::DayNumber) deliberately ignore leap days; these functions
// are for showing and checking real dates.
#pragma once

#include <optional>

#include "values/run_date.h"

// Weekday (0 Sunday to 6 Saturday) of the given date, for the years 1000 to 3000; none
// for a year outside them or a month outside 1 to 12, which the calendar shows without
// weekdays.
std::optional<int> Weekday(int year, int month, int day);
