// The checks of a storable run and the words of the questions they raise.
#include "values/run_checks.h"

#include <cstdio>

#include "values/ascii.h"
#include "values/distance.h"
#include "values/run_time.h"

namespace {

// The unit words carry a leading blank so they join straight onto DurationWords' text, as in "9
// hours 6 minutes a mile".
std::string PerUnit(bool perKm) { return perKm ? " a kilometre" : " a mile"; }

}  // namespace

// Always judged per mile, whatever unit the runner uses. A run with no pace counts as unlikely.
// For example, 45:30 read as 163800 seconds over 5 miles is 32760 seconds a mile, well above 1800.
bool PaceIsLikely(std::int32_t seconds, float miles) {
    const std::int32_t pace = PaceSeconds(seconds, miles, false);
    return pace != NO_PACE_SECONDS && pace <= SLOWEST_LIKELY_PACE;
}

// Unlike PaceIsLikely, a run with no pace passes here, so only a pace under 180 seconds a mile
// fails. 5000 miles in 20 minutes works out to 0.
bool PaceIsPossible(std::int32_t seconds, float miles) {
    const std::int32_t pace = PaceSeconds(seconds, miles, false);
    return pace == NO_PACE_SECONDS || pace >= FASTEST_POSSIBLE_PACE;
}

std::string SlowPaceSentence(std::string_view time, std::int32_t seconds, float miles, bool perKm) {
    const std::int32_t pace = PaceSeconds(seconds, miles, perKm);
    // A missing pace, or a negative one from a negative time, is worded without a figure.
    const std::string paceText = pace == NO_PACE_SECONDS || pace < 0
                                     ? "a pace too slow to count"
                                     : "a pace of " + DurationWords(pace) + PerUnit(perKm);
    return "The time " + std::string(ascii::Trim(time)) + " is read as " + DurationWords(seconds) + ": " +
           paceText + ".";
}

std::string FastPaceSentence(std::int32_t seconds, float miles, bool perKm) {
    char distance[64];
    // Kilometres come from ShownKilometres, so the figure matches what every view shows, such as
    // 42.20. Miles print as stored, to two decimals.
    if (perKm)
        std::snprintf(distance, sizeof distance, "%.2f kilometres", ShownKilometres(miles));
    else
        std::snprintf(distance, sizeof distance, "%.2f miles", static_cast<double>(miles));
    const std::int32_t pace = PaceSeconds(seconds, miles, perKm);
    // 3:00 a mile is 1:51.85 a kilometre, which a runner reads as 1:52.
    const std::string fastest = perKm ? "1 minute 52 seconds a kilometre" : "3 minutes a mile";
    // A negative pace is worded as 0 seconds rather than as a negative figure.
    return std::string(distance) + " in " + DurationWords(seconds) + " is a pace of " +
           DurationWords(pace < 0 ? 0 : pace) + PerUnit(perKm) + ", faster than " + fastest + ".";
}

std::string FutureDateSentence(const RunDate& date) {
    // Pairs the stored "MM/DD/YYYY" text with the spelled-out day, so the runner sees which month
    // and day the digits were read as.
    return "The date " + date.Text() + " is " + date.Words() + ", after today.";
}
