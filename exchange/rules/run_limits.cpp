// The limits of the runs the views can show.
#include "exchange/rules/run_limits.h"

#include "values/run_date.h"

Result<> OutOfView(const RunRecord& run, int latestToday) {
    if (IsInFuture(DateKey(run.date), latestToday))
        return Failure{FailureKind::Refused, "date in the future"};
    if (run.seconds > LONGEST_RUN_SECONDS) return Failure{FailureKind::Refused, "time too long"};
    return {};
}
