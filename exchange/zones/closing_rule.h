// The closing rule of a zone's file: the POSIX TZ string at the end of a TZif file of
// version 2 or later ("CET-1CEST,M3.5.0,M10.5.0/3"), which gives the zone's offset after
// its last transition. A file made small ("zic -b slim", as some systems ship them) lists
// transitions only until the rule takes over, so the rule is needed for any run since.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "values/result.h"

struct ClosingRule {
    // A day of the year on which daylight saving time starts or ends, and the local time.
    struct Change {
        char form;      // 'J': day 1..365, 29 February never counted; 'D': day 0..365; 'M': month, week, day
        int month = 0;  // 'M': 1..12
        int week = 0;   // 'M': 1..5, 5 the last of the month
        int day = 0;    // 'J', 'D': the day; 'M': the day of the week, 0 Sunday
        std::int32_t time = 7200;  // seconds after midnight, local; may be negative or past a day
    };
    std::int32_t standard = 0;  // offsets from UTC, seconds east of it
    bool daylightSaving = false;
    std::int32_t daylight = 0;
    Change start{}, end{};
};

// The rule of the text between the file's last two newlines; Malformed when it is not one
// this reader understands whole (a zone with daylight saving time but no rule of its dates).
Result<ClosingRule> ReadClosingRule(std::string_view text);

// The offset the rule gives at instant (seconds since 1970 UTC).
std::int32_t ClosingRuleOffset(const ClosingRule& rule, std::int64_t instant);
