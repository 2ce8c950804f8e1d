// The limits of the runs the views can show.
#include "exchange/rules/run_limits.h"

#include "exchange/rules/run_date.h"

Result<> OutOfView(const RunRecord& run, int latestToday) {
    if (IsInFuture(DayKey(run.date), latestToday)) return Failure{FailureKind::Refused, "date in the future"};
    if (run.seconds > LONGEST_RUN_SECONDS) return Failure{FailureKind::Refused, "time too long"};
    return {};
}
