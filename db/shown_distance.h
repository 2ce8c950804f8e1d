// A run's distance and pace as the views show them: in the session's display unit.
#pragma once

#include <cstdint>

// The kilometres of a stored distance: its float miles widened to double, times 1.609344
// (the international mile), in double precision.
double MilesToKilometres(float miles);
// The distance in the display unit: the stored miles as they are, or their kilometres.
double ShownDistance(float miles);
// Whole seconds per mile, exactly as PaceSeconds gives them, or per kilometre: the seconds
// divided by the kilometres in double precision, truncated. NO_PACE_SECONDS for a run
// without a pace (no distance, or a pace past every whole number of seconds).
std::int32_t ShownPaceSeconds(std::int32_t seconds, float miles);
