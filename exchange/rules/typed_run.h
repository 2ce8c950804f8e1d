// A run typed as text, checked and converted by the one rule that the enter-run dialog,
// `flgtool add` and the CSV import share, so that the three take, convert and refuse the
// same runs: the date in its forms, the distance with its unit, the time read by its
// separators, the kind, and the verdict on the pace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/rules/run_record.h"

// A date as a file or a command line writes it: "YYYY-MM-DD", "MM/DD/YYYY" or
// "DD.MM.YYYY" (dots: day first, as every dotted date is written), blanks around it
// allowed; nothing else. It must name a real day of the years 1000 to 3000. Gives
// "MM/DD/YYYY".
bool ReadRunDate(std::string_view text, std::string& date);

// The forms of date a caller takes.
enum class DateForms {
    // The enter-run dialog's, as its hint shows: "MM/DD/YYYY" with the fields where they
    // stand and '.', '-', ',' or '\' also separating; stored with '/' (the text as typed
    // otherwise).
    Dialog,
    // A file's or a command line's: ReadRunDate.
    Written,
};

struct TypedRunForms {
    DateForms dates = DateForms::Written;
    // The unit of a distance typed without one: miles, or kilometres.
    bool milesWhenNoUnit = true;
};

struct TypedRun {
    std::string date;
    std::string distance;  // ReadDistance (db/fields.h): "5,5", "10 km", "6.2mi"
    // The time as typed (ParseHms, db/fields.h: "0:34:10", "1:05", "00:41.07"); or, where
    // a file gives it as a count of seconds, empty with `seconds` set.
    std::string time;
    std::string kind;   // "practice" (or empty) or "competition"
    std::string notes;  // UTF-8
    std::optional<std::int32_t> seconds;
};

enum class TypedField { None, Date, Distance, Time, Kind };

// A pace slower than this a mile (in seconds) is asked about: it is most likely a time
// typed as minutes and seconds, which reads as hours and minutes.
constexpr std::int32_t SLOWEST_LIKELY_PACE = 30 * 60;

struct TypedRunCheck {
    // The first field refused, in the dialog's order (date, distance, time, kind), with a
    // sentence that names it for a command line; None when every field passed.
    TypedField refused = TypedField::None;
    std::string refusal;
    // Every field passed, but the time, as typed, gives a pace slower than
    // SLOWEST_LIKELY_PACE a mile (or too slow to count); a count of seconds never does.
    // The run is stored only when the user keeps it. `paceSentence` says
    // how the time was read: "The time 45:30 is read as 45 hours 30 minutes: a pace of
    // 9 hours 6 minutes a mile."
    bool slowPace = false;
    std::string paceSentence;
};

// Checks the typed run and, as far as it passed, fills run (its notes become
// Windows-1252).
TypedRunCheck CheckTypedRun(const TypedRun& typed, const TypedRunForms& forms, RunRecord& run);

// Whether a run of these seconds and miles (above 0) has a pace no slower than
// SLOWEST_LIKELY_PACE a mile.
bool PaceIsLikely(std::int32_t seconds, float miles);
// The sentence of TypedRunCheck::paceSentence for a time as typed, its seconds and the
// miles of the run.
std::string SlowPaceSentence(std::string_view time, std::int32_t seconds, float miles);
