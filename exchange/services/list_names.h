// The services' lists known by their names in an export to hold no activities, which the
// import passes over. Which reader reads a list is the table of readers' to say
// (exchange/readers/reader_table.h).
#pragma once

#include <string_view>

#include "db/ascii.h"

// The lists of the services' exports that name distances but hold no activities: counted
// with the other lists, not named one by one (Google Fit's daily totals, one file a day;
// Garmin's daily summaries).
inline bool IsKnownOtherList(std::string_view path) {
    for (std::string_view folder :
         {"/Daily activity metrics/", "/DI-Connect-Aggregator/", "/DI-Connect-Wellness/"})
        if (path.find(folder) != std::string_view::npos) return true;
    return ascii::EndsWithIgnoringCase(path, "Daily activity metrics.csv");
}
