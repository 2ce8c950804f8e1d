// The calendar date of a run: where the activity started, in the zone the file gives, else
// in the zone of its first position, else in the machine's local zone (TZ).
#pragma once

#include <string>

#include "exchange/readers/activity.h"
#include "values/run_date.h"

// The date of the activity's start; Refused, "no start time" when it has none, "date out of
// range" when the date lies outside the years 1000 to 3000 that a run's date may have.
Result<RunDate> ActivityDate(const Activity& activity);

// The key (year * 10000 + month * 100 + day) of a run's date text as stored, read by the one
// reader of a stored date; -1, the key of the runs without a date, for a text of another
// length than ten.
inline int DayKey(const std::string& date) {
    const Result<int> key = StoredDate::Read(date).Key();
    return key ? *key : -1;
}
