// Reading Runkeeper's cardioActivities.csv: its header, read once for every reader of tables, then each row.
#include "exchange/services/runkeeper_list.h"

#include <string>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/numbers.h"
#include "exchange/services/csv_lists.h"
#include "exchange/services/list_dates.h"
#include "values/distance.h"

namespace {

// Where the list's columns stand in its header, and the distance's unit.
struct Columns {
    // -1 marks a column the header lacks. File, notes and route may stay so; Known requires the
    // other four.
    int date = -1, type = -1, distance = -1, duration = -1, file = -1, notes = -1, route = -1;
    // This stays 0 when neither distance column is named, and Known then turns the header away
    // before it is used.
    double metresPerUnit = 0;
};

Columns Find(const CsvHeader& header) {
    Columns c;
    c.date = ColumnNamed(header, "Date");
    c.type = ColumnNamed(header, "Type");
    c.duration = ColumnNamed(header, "Duration");
    c.file = ColumnNamed(header, "GPX File");
    c.notes = ColumnNamed(header, "Notes");
    c.route = ColumnNamed(header, "Route Name");
    // Whichever of the two the header names first.
    const int miles = ColumnNamed(header, "Distance (mi)"), km = ColumnNamed(header, "Distance (km)");
    // With "Distance (mi)" at column 4 and "Distance (km)" at 7, miles < km, so this line takes
    // miles and the next is skipped.
    if (miles >= 0 && (km < 0 || miles < km)) c.distance = miles, c.metresPerUnit = METRES_PER_MILE;
    if (km >= 0 && (miles < 0 || km < miles)) c.distance = km, c.metresPerUnit = 1000.0;
    return c;
}

bool Known(const Columns& c) { return c.date >= 0 && c.type >= 0 && c.duration >= 0 && c.distance >= 0; }

// "45:30" (minutes and seconds) or "1:02:03" (hours too), as the list writes its times, in
// seconds; Malformed for any other text.
Result<double> ReadDuration(std::string_view text) {
    const Failure notADuration{FailureKind::Malformed, "not a duration"};
    text = ascii::Trim(text);
    double total = 0;
    int fields = 0;
    while (!text.empty()) {
        const std::size_t colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        // A field has at most nine digits, so each value is below a billion and exact in a double.
        if (part.empty() || part.size() > 9) return notADuration;
        double value = 0;
        for (char c : part) {
            if (!ascii::IsDigit(c)) return notADuration;
            value = value * 10 + (c - '0');
        }
        // Only the first field may pass 59.
        if (fields > 0 && value > 59) return notADuration;
        // "1:02:03" runs 1, then 62, then 3723; "45:30" gives 2730.
        total = total * 60 + value;
        ++fields;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
        // A trailing colon, as in "45:", is Malformed.
        if (text.empty()) return notADuration;
    }
    // A single field such as "45", or four fields, is Malformed.
    if (fields < 2 || fields > 3) return notADuration;
    return total;
}

}  // namespace

Result<> ReadRunkeeperList(const CsvHeader& header, CsvReader& csv, const ActivitySink& take) {
    const Columns c = Find(header);
    if (!header.read || !Known(c))
        return Failure{FailureKind::OtherList, "not a Runkeeper list of activities"};
    KeepColumns(csv, {c.date, c.type, c.distance, c.duration, c.file, c.notes, c.route});
    std::string date, type, distance, duration, file, notes, route;
    for (;;) {
        // Every field is cleared before each row, so a short row does not keep the last row's
        // values.
        for (std::string* field : {&date, &type, &distance, &duration, &file, &notes, &route}) field->clear();
        const bool more = csv.Next([&](std::size_t column, std::string_view field) {
            const int i = static_cast<int>(column);
            if (i == c.date) date = field;
            if (i == c.type) type = field;
            if (i == c.distance) distance = field;
            if (i == c.duration) duration = field;
            if (i == c.file) file = field;
            if (i == c.notes) notes = field;
            if (i == c.route) route = field;
        });
        if (!more) break;
        Activity a = ListEntry(csv, type, notes, file);
        if (a.name.empty()) a.name = ascii::Trim(route);
        // A date that does not read leaves hasStart false; the row is handed on all the same.
        if (const Result<std::int64_t> start = ParseLocalTime(date)) {
            a.start = *start;
            a.hasStart = true;
            a.hasOffset = true;
            a.offset = 0;
        }
        // A distance that does not read, or is not above zero, leaves metres as ListEntry set it.
        if (const Result<double> value = ParseNumber(distance); value && *value > 0)
            a.metres = *value * c.metresPerUnit;
        if (const Result<double> value = ReadDuration(duration); value && *value > 0) a.seconds = *value;
        // When take returns false, reading stops, and the list still counts as read.
        if (!take(a)) break;
    }
    return {};
}

bool ClaimsRunkeeperList(const FileHead& head) {
    // This is the same test ReadRunkeeperList makes, so a claimed file is not then refused for its
    // header.
    return head.header && head.header->read && Known(Find(*head.header));
}

Result<> ReadRunkeeperFile(ClaimedFile& file) {
    // The header and rows are used without a check, so both must be set for the file.
    return ReadRunkeeperList(*file.header, *file.rows, file.take);
}
