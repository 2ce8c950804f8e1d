// Runs from a spreadsheet: CSV files read into runs.
#pragma once

#include <string>
#include <string_view>

#include "exchange/rules/run_record.h"

// The rows of a CSV file whose header names its columns (date, a distance, a time; kind
// and notes optional), each a run or the reason it is skipped ("line 4: ...").
SourceRuns ReadCsvRuns(std::string_view text);
