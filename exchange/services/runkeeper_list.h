// Runkeeper's own list of a runner's activities, cardioActivities.csv in the export: one row
// an activity, with its `Date` as the runner's clock showed it ("2023-09-06 12:00:00"), its
// `Type` ("Running", "Walking"), `Distance (mi)` or `Distance (km)`, its moving time as
// `Duration` ("45:30", "1:02:03") and the `GPX File` of a tracked activity.
#pragma once

#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/file_reader.h"
#include "exchange/readers/result.h"
#include "exchange/services/csv_lists.h"

// Hands each row on as an activity of the list (label "line N", the file in reference). The
// start is the clock's time with no zone: it is kept as read, with an offset of 0, so that
// the run lands on the day the runner saw.
Result<> ReadRunkeeperList(const CsvHeader& header, CsvReader& rows, const ActivitySink& take);
// The same for the whole text of a list.
inline Result<> ReadRunkeeperList(std::string_view text, const ActivitySink& take) {
    return ReadCsvList(text, ReadRunkeeperList, take);
}

// In the table of readers: a .csv file whose header is the list's, naming "Date", "Type",
// "Duration" and a distance in miles or kilometres.
bool ClaimsRunkeeperList(const FileHead& head);
Result<> ReadRunkeeperFile(ClaimedFile& file);
