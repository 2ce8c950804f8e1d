// An activity made a run, or the reason it is not; and the limits of the runs the views
// can show.
#include "exchange/rules/activity_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "exchange/rules/run_limits.h"
#include "tests/exchange/exchange_support.h"

namespace {

// Each case copies the base activity, a 5000 m run of 1500 s starting 06:30 UTC, and changes one
// field. It then expects either a skip reason or the converted run.
TEST(ActivityRuns, ConversionsAndSkips) {
    // The converted date is expected to be that of the UTC start, 05/03/2024.
    MachineZone zone("UTC");
    Activity park;
    park.hasStart = true;
    park.start = Utc(2024, 5, 3, 6, 30, 0);
    park.metres = 5000;
    park.seconds = 1500;
    park.sport = "running";
    park.name = "Park \xE2\x86\x92 river";  // the arrow is not in Windows-1252
    // The seconds are rounded to the nearest whole, halves up, so 1499.5 gives 1500 and 0.5 gives
    // 1. 0.4 rounds to 0, which is no time. 3e9 exceeds the int32_t a run holds. 1e-300 metres
    // becomes zero miles in a float, while 1e300 exceeds any float.
    const struct {
        const char* what;
        std::function<void(Activity&)> change;
        const char* outcome;
        std::int32_t seconds;
        float miles;
    } cases[] = {
        {"as it is", [](Activity&) {}, "ok", 1500, 3.10685587f},  // 5000 / 1609.344
        {"1499.5 s", [](Activity& a) { a.seconds = 1499.5; }, "ok", 1500, 3.10685587f},
        {"half a second", [](Activity& a) { a.seconds = 0.5; }, "ok", 1, 3.10685587f},
        {"0.4 s", [](Activity& a) { a.seconds = 0.4; }, "no time", 0, 0},
        {"no time", [](Activity& a) { a.seconds = 0; }, "no time", 0, 0},
        {"a time below 0", [](Activity& a) { a.seconds = -5; }, "no time", 0, 0},
        {"a time of no number", [](Activity& a) { a.seconds = std::nan(""); }, "no time", 0, 0},
        {"more seconds than the table holds", [](Activity& a) { a.seconds = 3e9; }, "time too long", 0, 0},
        {"no distance", [](Activity& a) { a.metres = 0; }, "no distance", 0, 0},
        {"less than a float's least mile", [](Activity& a) { a.metres = 1e-300; }, "no distance", 0, 0},
        {"beyond a float", [](Activity& a) { a.metres = 1e300; }, "distance too long", 0, 0},
        {"no start", [](Activity& a) { a.hasStart = false; }, "no start time", 0, 0},
        {"cycling", [](Activity& a) { a.isRun = false, a.sport = "cycling"; }, "not a run (cycling)", 0, 0},
        {"no sport named", [](Activity& a) { a.isRun = false, a.sport = ""; }, "not a run (no sport)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Activity activity = park;
        c.change(activity);
        const SourceItem item = RunFromActivity(activity, 1);
        // An empty reason means the activity became a run.
        EXPECT_EQ(item.reason.empty() ? "ok" : item.reason, c.outcome);
        // A skipped item has no run worth checking.
        if (!item.reason.empty()) continue;
        EXPECT_EQ(item.run.date, "05/03/2024");
        EXPECT_EQ(item.run.seconds, c.seconds);
        EXPECT_EQ(item.run.miles, c.miles);
        EXPECT_EQ(item.run.kind, 0);
        // The notes are stored in Windows-1252, so the arrow the code page lacks becomes '?'.
        EXPECT_EQ(item.run.notes, "Park ? river");
        EXPECT_TRUE(item.hasStart);
        EXPECT_EQ(item.start, Utc(2024, 5, 3, 6, 30, 0));
    }
}

// LatestToday gives, as yyyymmdd, the date at UTC+14. 09:59:59 UTC plus 14 hours is still 23:59:59
// on 3 May, while 10:00 is already the 4th. The same step rolls 31 December into the next year and
// 28 February 2024 into the leap day.
TEST(RunLimits, TheLatestTodayIsFourteenHoursAheadOfUtc) {
    const struct {
        std::int64_t now;
        int latest;
    } cases[] = {
        {Utc(2024, 5, 3, 9, 59, 59), 20240503},
        {Utc(2024, 5, 3, 10, 0, 0), 20240504},
        {Utc(2024, 12, 31, 10, 0, 0), 20250101},
        {Utc(2024, 2, 28, 23, 0, 0), 20240229},
    };
    for (const auto& c : cases) EXPECT_EQ(LatestToday(static_cast<std::time_t>(c.now)), c.latest) << c.now;
}

// With 3 May 2024 as the latest date, any later date is refused as future. 359999 seconds is
// 99:59:59, the longest time the views show, so 360000 is refused. An empty reason means the run
// can be shown.
TEST(RunLimits, WhatTheViewsCannotShow) {
    const struct {
        const char* date;
        std::int32_t seconds;
        const char* outcome;
    } cases[] = {
        {"05/03/2024", 1500, ""},
        {"05/04/2024", 1500, "date in the future"},
        {"01/01/2025", 1500, "date in the future"},
        {"05/03/2024", 359999, ""},  // 99:59:59
        {"05/03/2024", 360000, "time too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.seconds));
        RunRecord run;
        run.date = c.date;
        run.miles = 3;
        run.seconds = c.seconds;
        EXPECT_EQ(OutOfView(run, 20240503).Reason(), c.outcome);
    }
}

}  // namespace
