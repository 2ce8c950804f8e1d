// Runs as a spreadsheet: the table written as CSV, and CSV files read back into runs.
#pragma once

#include <string>
#include <string_view>

#include "exchange/rules/run_record.h"

// The header line and one line per run of the whole table, in table order, each ending
// with CRLF: date,miles,kilometres,seconds,time,kind,notes.
std::string RunsCsv();
// The rows of a CSV file whose header names its columns (date, a distance, a time; kind
// and notes optional), each a run or the reason it is skipped ("line 4: ...").
SourceRuns ReadCsvRuns(std::string_view text);
