// The services' own lists of activities, by their names in an export: Apple Health's
// export.xml, Garmin Connect's <user>_<n>_summarizedActivities.json. Strava's
// activities.csv needs no name of its own: it is a CSV file, known by its header.
#pragma once

#include <string_view>

#include "db/ascii.h"

// The name of a file (its last part) as one of the lists the walk must take.
inline bool IsServiceListName(std::string_view name) {
    return ascii::EqualsIgnoringCase(name, "export.xml") ||
           ascii::EndsWithIgnoringCase(name, "summarizedactivities.json");
}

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
