// The limits of the runs the views can show.
#include "exchange/rules/run_limits.h"

#include "values/run_date.h"

std::string OutOfView(const RunRecord& run, int latestToday) {
    if (IsInFuture(DateKey(run.date), latestToday)) return "date in the future";
    if (run.seconds > LONGEST_RUN_SECONDS) return "time too long";
    return "";
}
