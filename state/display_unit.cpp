// The unit of the session's views and the desktop setting that chooses the first one.
#include "state/display_unit.h"

#include "platform/platform.h"

std::int16_t displayUnit = DISPLAY_MILES;

void TakeDesktopUnit() {
    char measure[2];
    // A desktop that does not answer keeps the unit as it was.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure) == 0) return;
    displayUnit = measure[0] == '0' ? DISPLAY_KILOMETRES : DISPLAY_MILES;
}
