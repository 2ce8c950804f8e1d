// The calendar date of a run: where the activity started, in the zone the file gives, else
// in the zone of its first position, else in the machine's local zone (TZ).
#pragma once

#include <string>

#include "exchange/readers/activity.h"

// "MM/DD/YYYY" of the activity's start; false when it has no start or the date lies
// outside the years 1000 to 3000 that a run's date may have.
bool ActivityDate(const Activity& activity, std::string& date);
// The date text of a day, "MM/DD/YYYY".
std::string DateText(int year, int month, int day);
// Whether year, month and day name a real day of the years 1000 to 3000.
bool DayExists(int year, int month, int day);
// A date "MM/DD/YYYY" as year * 10000 + month * 100 + day, for comparing dates; -1 for a
// text of another length.
int DateKey(const std::string& date);
