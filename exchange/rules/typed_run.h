// A run typed as text, checked and converted by the one rule that the enter-run dialog,
// `flgtool add` and the CSV import share, so that the three take, convert and refuse the
// same runs. Each field is read by its value's own parse (values/); this is where they
// meet: the order of the checks, and the questions a run that is unlikely raises.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/rules/run_record.h"
#include "values/run_checks.h"
#include "values/run_date.h"

// How a time of two fields ("45:30") is read.
enum class TwoFieldTimes {
    // As hours and minutes: a person typing it is asked when the pace is unlikely.
    HoursMinutes,
    // By the pace it gives: a file cannot be asked, and a spreadsheet of race results
    // writes minutes and seconds.
    ByPace,
};

struct TypedRunForms {
    // The unit of a distance typed without one, and of the questions' paces: miles, or
    // kilometres.
    bool milesWhenNoUnit = true;
    TwoFieldTimes twoFieldTimes = TwoFieldTimes::HoursMinutes;
    // Today, as LatestToday gives it: a later date is in the future.
    int latestToday = LatestToday(std::time(nullptr));
};

struct TypedRun {
    std::string date;      // RunDate::Parse: "2024-05-03", "05/03/2024", "03.05.2024"
    std::string distance;  // ParseDistance (values/distance.h): "5,5", "10 km", "6.2mi"
    // The time as typed (ParseTypedTime, values/run_time.h: "0:34:10", "1:05",
    // "00:41.07"); or, where a file gives it as a count of seconds, empty with `seconds` set.
    std::string time;
    std::string kind;   // "practice" (or empty) or "competition"
    std::string notes;  // UTF-8
    std::optional<std::int32_t> seconds;
};

enum class TypedField { None, Date, Distance, Time, Kind };

// How a time of two fields was read by its pace.
enum class TwoFieldReading { None, MinutesSeconds, HoursMinutes };

struct TypedRunCheck {
    // The first field refused, in the dialog's order (date, distance, time, kind), with a
    // sentence that names it for a command line; None when every field passed.
    TypedField refused = TypedField::None;
    std::string refusal;
    // Every field passed, but the run is unlikely; it is stored only when the user keeps
    // it. Each sentence says why, with the figures in words (values/run_checks.h).
    // A date after today:
    bool future = false;
    std::string futureSentence;
    // A pace faster than FASTEST_POSSIBLE_PACE a mile:
    bool fastPace = false;
    std::string fastSentence;
    // A time as typed that gives a pace slower than SLOWEST_LIKELY_PACE a mile (or too
    // slow to count); a count of seconds never does:
    bool slowPace = false;
    std::string paceSentence;
    // A time of two fields read by its pace: "minutes:seconds" or "hours:minutes"; when
    // it was refused for fitting both or neither, both readings ("2 hours as hours:minutes,
    // 2 minutes as minutes:seconds").
    std::string twoFieldReading;
    // The reading taken, for code to count: None when no time was read by its pace.
    TwoFieldReading twoFieldRead = TwoFieldReading::None;
};

// Checks the typed run and, as far as it passed, fills run (its notes become
// Windows-1252).
TypedRunCheck CheckTypedRun(const TypedRun& typed, const TypedRunForms& forms, RunRecord& run);

// The verdicts on a run's figures as they stand, after its fields passed: the future date,
// a pace too fast, and (for a time typed with separators, `time` not empty) too slow.
void CheckRunFigures(const RunRecord& run, std::string_view time, const TypedRunForms& forms,
                     TypedRunCheck& check);
