// The calendar date of a run: where the activity started, in the zone the file gives, else
// in the zone of its first position, else in the machine's local zone (TZ).
#pragma once

#include <string>

#include "exchange/readers/activity.h"
#include "values/run_date.h"

// "MM/DD/YYYY" of the activity's start; false when it has no start or the date lies
// outside the years 1000 to 3000 that a run's date may have.
bool ActivityDate(const Activity& activity, std::string& date);
