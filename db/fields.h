// The texts and numbers of a run's fields: dates, times, distances and paces. Their rules
// live with a run's values (values/), the one place that reads, checks and shows them.
#pragma once

#include "values/distance.h"
#include "values/run_date.h"
#include "values/run_time.h"
