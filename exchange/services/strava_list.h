// Strava's own list of a runner's activities, activities.csv in the export: one row per
// activity, typed in by hand or uploaded, with the file it came from when there is one.
#pragma once

#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/file_reader.h"
#include "exchange/readers/result.h"
#include "exchange/services/csv_lists.h"

// Hands each row on as an activity of the list (label "line N", the file in reference).
// The header repeats "Elapsed Time" and "Distance": the first Distance is in the runner's
// own unit, the second in metres, so the second is taken when there are two; a list with
// only one is taken in kilometres, Strava's own unit.
Result<> ReadStravaList(const CsvHeader& header, CsvReader& rows, const ActivitySink& take);
// The same for the whole text of a list.
inline Result<> ReadStravaList(std::string_view text, const ActivitySink& take) {
    return ReadCsvList(text, ReadStravaList, take);
}

// In the table of readers: a .csv file whose header is the list's, naming "Activity Date"
// and "Activity Type" columns.
bool ClaimsStravaList(const FileHead& head);
Result<> ReadStravaFile(ClaimedFile& file);
