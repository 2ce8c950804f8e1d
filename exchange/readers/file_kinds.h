// What the report says of a file that could hold runs (JSON, CSV, XML, FIT, GPX, TCX, each
// maybe compressed) but is of no shape Footlog reads: named, never passed over in silence,
// since a service's export of a shape not known yet would otherwise lose its runs unseen.
#pragma once

#include "values/result.h"

constexpr char NOT_A_FORMAT[] = "not a format Footlog reads";

// What a reader says of a document it knows to be one of a service's lists of something
// other than activities (a profile, a clinical record): passed over with the lists found
// beside the runs, and named only when the user named it.
constexpr char OTHER_LIST[] = "a list of no activities";

// Those two failures, of the kinds code decides on.
inline Failure NotAFormat() { return Failure{FailureKind::NotAFormat, NOT_A_FORMAT}; }
inline Failure OtherList() { return Failure{FailureKind::OtherList, OTHER_LIST}; }
