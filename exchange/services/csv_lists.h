// What the services' CSV lists of activities share (Strava's activities.csv, Runkeeper's
// cardioActivities.csv): a list is claimed by its header's names, its rows are read for the
// columns it names only, and each row begins as an entry of the list labelled by its line.
#pragma once

#include <initializer_list>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/result.h"

// Where the first column of the header named name (case ignored) stands; -1 for none.
int ColumnNamed(const CsvHeader& header, std::string_view name);
// From now on the rows hand on only these columns (-1 for one the header does not name).
void KeepColumns(CsvReader& rows, std::initializer_list<int> columns);
// The entry the row just read begins as: one of a list, labelled "line N", its sport the
// type in lower case (a run when it says so: "Run", "Trail Run", "Running"), its name and
// the file of the export it names.
Activity ListEntry(const CsvReader& rows, std::string_view type, std::string_view name,
                   std::string_view file);
// The whole text of a list, read with reader when its header is the list's: the header,
// then the rows from the same CsvReader.
using CsvListReader = Result<> (*)(const CsvHeader& header, CsvReader& rows, const ActivitySink& take);
Result<> ReadCsvList(std::string_view text, CsvListReader reader, const ActivitySink& take);
