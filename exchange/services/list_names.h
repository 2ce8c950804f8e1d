// The services' lists known by their names in an export: those of no activities, which
// the import passes over, and the one too large to read whole. Which reader reads a list
// is the table of readers' to say (exchange/readers/reader_table.h).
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

// A list too large to hold (Apple's export.xml keeps every heart beat of years): read as
// a stream from where it lies, never whole.
inline bool IsStreamedListName(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return ascii::EqualsIgnoringCase(name, "export.xml");
}
