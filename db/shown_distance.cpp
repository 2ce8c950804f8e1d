// Distances and paces in the display unit. Miles go through the field rules unchanged, so
// a view in miles shows the very figures it always showed.
#include "db/shown_distance.h"

#include "state/display_unit.h"
#include "values/distance.h"
#include "values/run_time.h"

double MilesToKilometres(float miles) { return ShownKilometres(miles); }

double ShownDistance(float miles) {
    return displayUnit == DISPLAY_KILOMETRES ? ShownKilometres(miles) : static_cast<double>(miles);
}

std::int32_t ShownPaceSeconds(std::int32_t seconds, float miles) {
    if (displayUnit != DISPLAY_KILOMETRES) return PaceSeconds(seconds, miles, false);
    return SecondsPerKilometre(seconds, miles);
}
