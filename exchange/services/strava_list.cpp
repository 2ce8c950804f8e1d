// Reading Strava's activities.csv: its header, read once for every reader of tables, then each row.
#include "exchange/services/strava_list.h"

#include <string>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/numbers.h"
#include "exchange/services/csv_lists.h"
#include "exchange/services/list_dates.h"

namespace {

// Where the list's columns stand in its header. Elapsed Time and Distance stand twice.
struct Columns {
    int date = -1, name = -1, type = -1, file = -1;
    std::vector<int> elapsed, distance;
};

Columns Find(const CsvHeader& header) {
    Columns c;
    c.date = ColumnNamed(header, "Activity Date");
    c.name = ColumnNamed(header, "Activity Name");
    c.type = ColumnNamed(header, "Activity Type");
    c.file = ColumnNamed(header, "Filename");
    for (std::size_t i = 0; i < header.names.size(); ++i) {
        if (ascii::EqualsIgnoringCase(header.names[i], "Elapsed Time"))
            c.elapsed.push_back(static_cast<int>(i));
        if (ascii::EqualsIgnoringCase(header.names[i], "Distance")) c.distance.push_back(static_cast<int>(i));
    }
    return c;
}

bool Known(const Columns& c) { return c.date >= 0 && c.type >= 0; }

}  // namespace

Result<> ReadStravaList(const CsvHeader& header, CsvReader& csv, const ActivitySink& take) {
    const Columns c = Find(header);
    if (!header.read || !Known(c)) return Failure{FailureKind::OtherList, "not a Strava list of activities"};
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
        Activity a = ListEntry(csv, type, name, file);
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

bool ClaimsStravaList(const FileHead& head) {
    return head.header && head.header->read && Known(Find(*head.header));
}

Result<> ReadStravaFile(ClaimedFile& file) { return ReadStravaList(*file.header, *file.rows, file.take); }
