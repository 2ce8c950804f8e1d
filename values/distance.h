// A run's distance: stored in miles as a single float, typed in miles or kilometres, and
// shown as miles or as the one kilometre figure every view shows.
#pragma once

#include <string_view>

#include "values/result.h"

// The international mile is exactly 1.609344 km; the two factors are reciprocal, so a
// distance typed in kilometres shows again in kilometres as typed.
constexpr double KM_PER_MILE = 1.609344;
constexpr double MILES_PER_KM = 1 / KM_PER_MILE;
constexpr double METRES_PER_MILE = 1609.344;
// No run is longer: a longer distance is a slip (metres typed as kilometres, a column of
// metres) that would ruin every total and graph.
constexpr float LONGEST_RUN_MILES = 1000;

// A typed distance as miles: a number with a decimal point or comma ("5,5" is 5.5), then
// after any blanks an optional unit in any case: km, k, kilometre(s), kilometer(s) or mi,
// mile(s); without one the number is in miles when `milesWhenNoUnit`, else in
// kilometres. Refused: anything else ("10kmh", "10 m", "-3", "1e3"), 0, and more than
// LONGEST_RUN_MILES.
Result<float> ParseDistance(std::string_view text, bool milesWhenNoUnit);
// The miles of kilometres as a number typed: the kilometres rounded to single precision,
// their miles worked in double and rounded once (10 km is 6.2137117 miles).
float MilesOfTypedKilometres(float kilometres);
// The miles of a recorded distance in metres, in double precision.
double MilesOfMetres(double metres);

// The kilometres of stored miles in full: the float widened to double, times 1.609344.
// For paces and for the export's column, which keep every digit.
double KilometresOf(float miles);
// The kilometres a view shows: KilometresOf rounded half up to the hundredth (42.195 km
// shows 42.20 in the list, the calendar, the statistics, the Edit dialog, the graphs and
// print alike). A total is converted once, from its miles.
double ShownKilometres(float miles);

// Three significant digits as %.3g; buffer of at least 16 bytes.
void FormatDistance(float miles, char* buffer);
// The distance as stored, for the user to see and change: two decimals at most, without
// trailing zeros (13.13, 13.1, 5). A distance whose text would not fit the 9 characters
// of the distance field, or that two decimals would show as 0, is written as
// FormatDistance writes it. Buffer of at least 16 bytes.
void FormatStoredDistance(float miles, char* buffer);
// The text of the Edit dialog's distance field in its unit: FormatStoredDistance of the
// miles, or of the shown kilometres. Buffer of at least 16 bytes.
void FormatEditedDistance(float miles, bool inMiles, char* buffer);
