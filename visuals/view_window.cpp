// The view window: the stretch of the run table that the starred commands work on.
#include "visuals/view_window.h"

#include "state/run_table.h"

// The settings come from the configure dialog or straight from a file, and runs may have
// been deleted since, so the rule's window is clamped to the used entries 0..lastRun. A
// count below 1 (possible only from a file) gives no runs at all.
ViewWindow GetViewWindow() {
    const ViewWindow none{0, -1};
    const int last = lastRun < MAX_RUNS ? lastRun : MAX_RUNS - 1;
    if (last < 0) return none;
    if (viewSettings.viewAll) return {0, static_cast<std::int16_t>(last)};

    const int count = viewSettings.viewCount;
    if (count < 1) return none;
    int first = viewSettings.fromBeginning ? 0 : last - count + 1;
    int end = viewSettings.fromBeginning ? count - 1 : last;
    if (first < 0) first = 0;
    if (end > last) end = last;
    return {static_cast<std::int16_t>(first), static_cast<std::int16_t>(end)};
}
