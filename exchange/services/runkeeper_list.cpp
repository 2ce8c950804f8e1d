// Reading Runkeeper's cardioActivities.csv with the CSV reader: the header once, then each row.
#include "exchange/services/runkeeper_list.h"

#include <optional>
#include <string>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/numbers.h"
#include "exchange/services/list_dates.h"
#include "values/distance.h"

namespace {

// No real header has so many columns; one is read no further.
constexpr std::size_t HEADER_COLUMNS = 4096;

struct Columns {
    int date = -1, type = -1, distance = -1, duration = -1, file = -1, notes = -1, route = -1;
    double metresPerUnit = 0;
};

// The columns the first line names; none when the text has no line at all.
std::optional<Columns> ReadHeader(CsvReader& csv) {
    Columns c;
    csv.KeepOnly(std::vector<bool>(HEADER_COLUMNS, true));
    const bool any = csv.Next([&](std::size_t column, std::string_view field) {
        const int i = static_cast<int>(column);
        const std::string_view name = ascii::Trim(field);
        auto is = [name](std::string_view known) { return ascii::EqualsIgnoringCase(name, known); };
        auto claim = [i](int& slot) {
            if (slot < 0) slot = i;
        };
        if (is("Date")) claim(c.date);
        if (is("Type")) claim(c.type);
        if (is("Duration")) claim(c.duration);
        if (is("GPX File")) claim(c.file);
        if (is("Notes")) claim(c.notes);
        if (is("Route Name")) claim(c.route);
        if (c.distance < 0 && (is("Distance (mi)") || is("Distance (km)"))) {
            c.distance = i;
            c.metresPerUnit = is("Distance (mi)") ? METRES_PER_MILE : 1000.0;
        }
    });
    if (!any) return std::nullopt;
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
        if (part.empty() || part.size() > 9) return notADuration;
        double value = 0;
        for (char c : part) {
            if (!ascii::IsDigit(c)) return notADuration;
            value = value * 10 + (c - '0');
        }
        // Only the first field may pass 59.
        if (fields > 0 && value > 59) return notADuration;
        total = total * 60 + value;
        ++fields;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
        if (text.empty()) return notADuration;
    }
    if (fields < 2 || fields > 3) return notADuration;
    return total;
}

}  // namespace

bool IsRunkeeperList(std::string_view text) {
    CsvReader csv(text);
    const std::optional<Columns> c = ReadHeader(csv);
    return c && Known(*c);
}

Result<> ReadRunkeeperList(std::string_view text, const ActivitySink& take) {
    CsvReader csv(text);
    const std::optional<Columns> header = ReadHeader(csv);
    if (!header || !Known(*header))
        return Failure{FailureKind::OtherList, "not a Runkeeper list of activities"};
    const Columns& c = *header;
    std::vector<bool> kept;
    for (int column : {c.date, c.type, c.distance, c.duration, c.file, c.notes, c.route})
        if (column >= 0) {
            if (kept.size() <= static_cast<std::size_t>(column)) kept.resize(column + 1);
            kept[column] = true;
        }
    csv.KeepOnly(kept);
    std::string date, type, distance, duration, file, notes, route;
    for (;;) {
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
        Activity a;
        a.fromList = true;
        a.label = "line " + std::to_string(csv.Line());
        a.sport = ascii::ToLower(ascii::Trim(type));
        a.isRun = a.sport.find("run") != std::string::npos;
        a.name = ascii::Trim(notes);
        if (a.name.empty()) a.name = ascii::Trim(route);
        a.reference = ascii::Trim(file);
        if (const Result<std::int64_t> start = ParseLocalTime(date)) {
            a.start = *start;
            a.hasStart = true;
            a.hasOffset = true;
            a.offset = 0;
        }
        if (const Result<double> value = ParseNumber(distance); value && *value > 0)
            a.metres = *value * c.metresPerUnit;
        if (const Result<double> value = ReadDuration(duration); value && *value > 0) a.seconds = *value;
        if (!take(a)) break;
    }
    return {};
}
