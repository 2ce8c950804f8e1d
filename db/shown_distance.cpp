// Distances and paces in the display unit. Miles go through the field rules unchanged, so
// a view in miles shows the very figures it always showed.
#include "db/shown_distance.h"

#include <cmath>

#include "db/fields.h"
#include "state/display_unit.h"

double MilesToKilometres(float miles) { return static_cast<double>(miles) * KM_PER_MILE; }

double ShownDistance(float miles) {
    return displayUnit == DISPLAY_KILOMETRES ? MilesToKilometres(miles) : static_cast<double>(miles);
}

std::int32_t ShownPaceSeconds(std::int32_t seconds, float miles) {
    if (displayUnit != DISPLAY_KILOMETRES) return PaceSeconds(seconds, miles, false);
    if (!(miles > 0)) return NO_PACE_SECONDS;
    const double pace = seconds / MilesToKilometres(miles);
    // A distance so short that the pace passes every count of seconds has no pace.
    if (!(pace > INT32_MIN && pace < 2147483648.0)) return NO_PACE_SECONDS;
    return static_cast<std::int32_t>(pace);
}
