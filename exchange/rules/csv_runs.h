// Runs from a spreadsheet: the rows of a CSV file whose header names its columns (date, a
// distance, a time; kind and notes optional), each checked as a typed run is.
#pragma once

#include "exchange/readers/csv.h"
#include "exchange/readers/result.h"
#include "exchange/rules/run_record.h"

// Takes the columns of the header (read from reader already), then hands each row to take
// as a run or the reason it is skipped ("line 4: ..."), until take returns false or the
// rows end. Gives what the report says once of the file (how its two-field times were
// read), empty for most; fails when the header names no date, distance or time column;
// then namesDistance (when given) says whether the header names a distance all the same,
// as a list that may hold runs does.
Result<std::string> ReadCsvRuns(const CsvHeader& header, CsvReader& reader, const ItemSink& take,
                                bool* namesDistance = nullptr);
