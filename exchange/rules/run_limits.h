// What a run must be for the views to show it: a calendar, a list and graphs of the runs
// that were, each time within the list's "HH:MM.SS". An imported run beyond either is
// skipped rather than stored where no view can show it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "exchange/rules/run_record.h"
#include "values/result.h"
#include "values/run_date.h"

// 99:59:59, the longest time the views show.
constexpr std::int32_t LONGEST_RUN_SECONDS = 99 * 3600 + 59 * 60 + 59;

// The latestToday of rows that are the runner's own (a table of runs): a row dated in the
// future is kept, and the report names it, so that an export comes back whole.
constexpr int NO_DATE_LIMIT = 99999999;
// Done when the views can show the run, else why not: "date in the future" for a date
// after latestToday, "time too long" for more than 99:59:59.
Result<> OutOfView(const RunRecord& run, int latestToday);
