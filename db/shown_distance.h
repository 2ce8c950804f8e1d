// A run's distance and pace as the views show them: in the session's display unit.
#pragma once

#include <cstdint>

// The kilometres every view shows of a stored distance (ShownKilometres, values/distance.h).
double MilesToKilometres(float miles);
// The distance in the display unit: the stored miles as they are, or their kilometres as
// every view shows them.
double ShownDistance(float miles);
// Whole seconds per mile, exactly as PaceSeconds gives them, or per kilometre as
// SecondsPerKilometre gives them. NO_PACE_SECONDS for a run without a pace.
std::int32_t ShownPaceSeconds(std::int32_t seconds, float miles);
