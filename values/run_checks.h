// What a storable run must be, beyond each field's own reading: a pace a person can run
// and likely meant, and a date that has been. The dialog asks about a run that is not
// (No being the answer Enter and Esc give), `flgtool add` refuses it unless told to keep
// it, and the CSV import keeps it and names it, so that an export comes back whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "values/run_date.h"

// A pace slower than this a mile (in seconds) is most likely a time typed as minutes and
// seconds, which reads as hours and minutes.
constexpr std::int32_t SLOWEST_LIKELY_PACE = 30 * 60;
// Nobody runs a mile in less (1:52 a kilometre): a faster pace is a slip of the distance
// or of the time.
constexpr std::int32_t FASTEST_POSSIBLE_PACE = 3 * 60;

// Whether a run of these seconds and miles (above 0) has a pace no slower than
// SLOWEST_LIKELY_PACE a mile.
bool PaceIsLikely(std::int32_t seconds, float miles);
// Whether a run of these seconds and miles (above 0) has a pace no faster than
// FASTEST_POSSIBLE_PACE a mile.
bool PaceIsPossible(std::int32_t seconds, float miles);

// The sentences of the questions, with the figures in words, in the runner's unit (perKm:
// the pace a kilometre):
// "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile."
std::string SlowPaceSentence(std::string_view time, std::int32_t seconds, float miles, bool perKm);
// "5000 miles in 20 minutes is a pace of 0 seconds a mile, faster than 3 minutes a mile."
std::string FastPaceSentence(std::int32_t seconds, float miles, bool perKm);
// "The date 12/31/2042 is 31 December 2042, after today."
std::string FutureDateSentence(const RunDate& date);
