// Reading Strava's activities.csv with the CSV reader: the header once, then each row.
#include "exchange/services/strava_list.h"

#include <string>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/numbers.h"
#include "exchange/services/list_dates.h"

namespace {

// No real header has so many columns; one is read no further.
constexpr std::size_t HEADER_COLUMNS = 4096;

struct Columns {
    int date = -1, name = -1, type = -1, file = -1;
    std::vector<int> elapsed, distance;
};

Columns ReadHeader(CsvReader& csv, bool& any) {
    Columns c;
    any = csv.Next([&](std::size_t column, std::string_view field) {
        if (column >= HEADER_COLUMNS) return;
        const int i = static_cast<int>(column);
        const std::string_view name = ascii::Trim(field);
        auto is = [name](std::string_view known) { return ascii::EqualsIgnoringCase(name, known); };
        if (is("Activity Date") && c.date < 0) c.date = i;
        if (is("Activity Name") && c.name < 0) c.name = i;
        if (is("Activity Type") && c.type < 0) c.type = i;
        if (is("Filename") && c.file < 0) c.file = i;
        if (is("Elapsed Time")) c.elapsed.push_back(i);
        if (is("Distance")) c.distance.push_back(i);
    });
    return c;
}

}  // namespace

bool IsStravaList(std::string_view text) {
    CsvReader csv(text);
    bool any = false;
    const Columns c = ReadHeader(csv, any);
    return any && c.date >= 0 && c.type >= 0;
}

Result<> ReadStravaList(std::string_view text, const ActivitySink& take) {
    CsvReader csv(text);
    bool any = false;
    const Columns c = ReadHeader(csv, any);
    if (!any || c.date < 0 || c.type < 0) return Failure{"not a Strava list of activities"};
    // The distance in metres when the list holds it twice; seconds either way.
    const int distance = c.distance.empty() ? -1 : c.distance.back();
    const double distanceUnit = c.distance.size() >= 2 ? 1.0 : 1000.0;
    std::vector<bool> kept;
    for (int column : {c.date, c.name, c.type, c.file, distance})
        if (column >= 0) {
            if (kept.size() <= static_cast<std::size_t>(column)) kept.resize(column + 1);
            kept[column] = true;
        }
    for (int column : c.elapsed) {
        if (kept.size() <= static_cast<std::size_t>(column)) kept.resize(column + 1);
        kept[column] = true;
    }
    csv.KeepOnly(kept);
    std::string date, name, type, file, metres;
    std::vector<std::string> elapsed(c.elapsed.size());
    for (;;) {
        date.clear(), name.clear(), type.clear(), file.clear(), metres.clear();
        for (std::string& e : elapsed) e.clear();
        const bool more = csv.Next([&](std::size_t column, std::string_view field) {
            const int i = static_cast<int>(column);
            if (i == c.date) date = field;
            if (i == c.name) name = field;
            if (i == c.type) type = field;
            if (i == c.file) file = field;
            if (i == distance) metres = field;
            for (std::size_t e = 0; e < c.elapsed.size(); ++e)
                if (i == c.elapsed[e]) elapsed[e] = field;
        });
        if (!more) break;
        Activity a;
        a.fromList = true;
        a.label = "line " + std::to_string(csv.Line());
        a.sport = ascii::ToLower(ascii::Trim(type));
        a.isRun = a.sport.find("run") != std::string::npos;
        a.name = ascii::Trim(name);
        a.reference = ascii::Trim(file);
        a.hasStart = ParseStravaTime(date, a.start);
        double value = 0;
        if (ParseNumber(metres, value) && value > 0) a.metres = value * distanceUnit;
        // The first time that reads: Strava writes both in seconds.
        for (const std::string& e : elapsed)
            if (ParseNumber(e, value) && value > 0) {
                a.seconds = value;
                break;
            }
        if (!take(a)) break;
    }
    return {};
}
