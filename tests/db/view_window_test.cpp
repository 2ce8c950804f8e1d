// The view window: the rule of the three view settings, clamped to the used entries
// whatever the settings hold.
#include "visuals/view_window.h"

#include <gtest/gtest.h>

#include "state/run_table.h"

TEST(ViewWindow, RuleThenClampedToTheUsedEntries) {
    struct Case {
        int lastRun;
        ViewSettings settings;
        int first, last;  // last < first: no runs
    };
    const Case cases[] = {
        {19, {0, 7, 1}, 0, 6},
        {19, {0, 7, 0}, 13, 19},
        {19, {1, 7, 1}, 0, 19},
        {19, {1, 7, 0}, 0, 19},
        {19, {0, 20, 0}, 0, 19},
        {19, {0, 1, 0}, 19, 19},
        {-1, {1, 1, 0}, 0, -1},  // the empty table
        {-1, {0, 5, 1}, 0, -1},
        {-1, {0, 5, 0}, 0, -1},
        // A count larger than the table (runs deleted since, or a file's own count).
        {4, {0, 9, 1}, 0, 4},
        {4, {0, 9, 0}, 0, 4},
        {4, {0, 32767, 0}, 0, 4},
        // A count below 1 can only come from a file: no runs.
        {4, {0, 0, 1}, 0, -1},
        {4, {0, 0, 0}, 0, -1},
        {4, {0, -32768, 0}, 0, -1},
        {999, {0, 1000, 0}, 0, 999},
        {999, {-3, 2, 5}, 0, 999},  // any nonzero flag is set
    };
    for (const Case& c : cases) {
        lastRun = static_cast<std::int16_t>(c.lastRun);
        viewSettings = c.settings;
        const ViewWindow w = GetViewWindow();
        SCOPED_TRACE(testing::Message() << "lastRun " << c.lastRun << " settings " << c.settings.viewAll
                                        << '/' << c.settings.viewCount << '/' << c.settings.fromBeginning);
        if (c.last < c.first) {
            EXPECT_LT(w.last, w.first);
        } else {
            EXPECT_EQ(w.first, c.first);
            EXPECT_EQ(w.last, c.last);
        }
    }
    lastRun = -1;
    viewSettings = {1, 1, 0};
}
