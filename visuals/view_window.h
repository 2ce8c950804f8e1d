// The stretch of the run table that the starred commands work on.
#pragma once

#include <cstdint>

struct ViewWindow {
    std::int16_t first;
    std::int16_t last;  // inclusive; last < first means no runs
};
// Always inside 0..lastRun (empty when the table is), whatever the stored settings hold:
// the rule's window is clamped to the used entries, and a viewCount below 1 (only a file can
// hold one) gives no runs.
ViewWindow GetViewWindow();
