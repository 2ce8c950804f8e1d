// A run typed as text, checked and converted as the enter-run dialog does it: for
// `flgtool add` and for the date column of a CSV file.
#pragma once

#include <string>
#include <string_view>

#include "exchange/rules/run_record.h"

// A date as the dialog takes it ("MM/DD/YYYY"; '.', '-', ',' and '\' also separate) or as
// "YYYY-MM-DD". It must name a real day of the years 1000 to 3000. Gives "MM/DD/YYYY".
bool ReadRunDate(std::string_view text, std::string& date);

struct TypedRun {
    std::string date;
    std::string distance;  // a number, then "mi" or "km" (miles when neither)
    std::string time;      // "HH:MM.SS" or "H:MM:SS"
    std::string kind;      // "practice" (or empty) or "competition"
    std::string notes;     // UTF-8
};

// Empty when the run passed, with the run filled in; otherwise the message that names
// the refused field.
std::string CheckTypedRun(const TypedRun& typed, RunRecord& run);
