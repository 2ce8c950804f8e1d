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
    if (!any || c.date < 0 || c.type < 0)
        return Failure{FailureKind::OtherList, "not a Strava list of activities"};
    // The distance in metres when the list holds it twice; seconds either way.
    const int distance = c.distance.empty() ? -1 : c.distance.back();
    const double distanceUnit = c.distance.size() >= 2 ? 1.0 : 1000.0;
    // What each column is, found once here: a row's field is then placed by its column
    // alone, however many columns the header repeats.
    enum Role : unsigned char { NONE, DATE, NAME, TYPE, FILE, DISTANCE, ELAPSED };
    std::vector<unsigned char> roles;
    auto mark = [&](int column, Role role) {
        if (column < 0) return;
        if (roles.size() <= static_cast<std::size_t>(column)) roles.resize(column + 1, NONE);
        if (roles[column] == NONE) roles[column] = role;
    };
    mark(c.date, DATE), mark(c.name, NAME), mark(c.type, TYPE), mark(c.file, FILE), mark(distance, DISTANCE);
    for (int column : c.elapsed) mark(column, ELAPSED);
    std::vector<bool> kept(roles.size());
    for (std::size_t i = 0; i < roles.size(); ++i) kept[i] = roles[i] != NONE;
    csv.KeepOnly(kept);
    std::string date, name, type, file, metres;
    for (;;) {
        date.clear(), name.clear(), type.clear(), file.clear(), metres.clear();
        // The first time that reads: Strava writes both in seconds.
        double seconds = 0;
        const bool more = csv.Next([&](std::size_t column, std::string_view field) {
            if (column >= roles.size()) return;
            switch (roles[column]) {
                case DATE: date = field; break;
                case NAME: name = field; break;
                case TYPE: type = field; break;
                case FILE: file = field; break;
                case DISTANCE: metres = field; break;
                case ELAPSED:
                    if (seconds > 0) break;
                    if (const Result<double> value = ParseNumber(field); value && *value > 0)
                        seconds = *value;
                    break;
                default: break;
            }
        });
        if (!more) break;
        Activity a;
        a.fromList = true;
        a.label = "line " + std::to_string(csv.Line());
        a.sport = ascii::ToLower(ascii::Trim(type));
        a.isRun = a.sport.find("run") != std::string::npos;
        a.name = ascii::Trim(name);
        a.reference = ascii::Trim(file);
        if (const Result<std::int64_t> start = ParseStravaTime(date)) {
            a.hasStart = true;
            a.start = *start;
        }
        if (const Result<double> value = ParseNumber(metres); value && *value > 0)
            a.metres = *value * distanceUnit;
        a.seconds = seconds;
        // A quote never closed took the rest of the list into this row's field: say so, as
        // for any CSV file, rather than read what is left of the row.
        if (csv.Unclosed()) a.refused = "quoted field not closed";
        if (!take(a)) break;
    }
    return {};
}
