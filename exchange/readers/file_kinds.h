// What the report says of a file that could hold runs (JSON, CSV, XML, FIT, GPX, TCX, each
// maybe compressed) but is of no shape Footlog reads: named, never passed over in silence,
// since a service's export of a shape not known yet would otherwise lose its runs unseen.
#pragma once

constexpr char NOT_A_FORMAT[] = "not a format Footlog reads";

// What a reader says of a document it knows to be one of a service's lists of something
// other than activities (a profile, a clinical record): passed over with the lists found
// beside the runs, and named only when the user named it.
constexpr char OTHER_LIST[] = "a list of no activities";

// Until every reader reports a Failure of its own kind: the kind of a failure known only by
// its words. The few words code decides on are matched; every other reason reads as
// Malformed, which nothing decides on.
#include <string>
#include <string_view>

#include "exchange/readers/work_budget.h"
#include "values/result.h"

inline Failure FailureOfReason(std::string reason) {
    const std::string_view r = reason;
    FailureKind kind = FailureKind::Malformed;
    if (r == UNPACK_BUDGET_SPENT)
        kind = FailureKind::BudgetSpent;
    else if (r == IMPORT_CANCELLED)
        kind = FailureKind::Cancelled;
    else if (r == NOT_A_FORMAT)
        kind = FailureKind::NotAFormat;
    else if (r == OTHER_LIST)
        kind = FailureKind::OtherList;
    else if (r == "too large")
        kind = FailureKind::TooLarge;
    else if (r == "cut short")
        kind = FailureKind::CutShort;
    return Failure{kind, std::move(reason)};
}
