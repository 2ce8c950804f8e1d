// Reading runs from CSV. Numbers are read with from_chars, so the user's locale never
// turns a decimal point into a comma.
#include "exchange/rules/csv_runs.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "db/ansi_text.h"
#include "db/ascii.h"
#include "db/fields.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/readers/numbers.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/typed_run.h"

namespace {

constexpr double KM_PER_MILE_EXACT = 1.609344;
// No spreadsheet has so many columns; a header is read no further.
constexpr std::size_t HEADER_COLUMNS = 4096;

std::string Lower(std::string_view text) {
    return ascii::ToLower(ascii::Trim(text));
}

// Where each known column stands in the header.
struct Columns {
    int date = -1, miles = -1, kilometres = -1, seconds = -1, time = -1, kind = -1, notes = -1;
};

std::string HeaderFailure(const Columns& c) {
    if (c.date < 0) return "the header names no date column";
    if (c.miles < 0 && c.kilometres < 0)
        return "the header names no distance column (miles, kilometres or km)";
    if (c.seconds < 0 && c.time < 0) return "the header names no time column (seconds or time)";
    return "";
}

// Takes the header's name of column i: the first column of a name counts, a second one
// of the same name is passed over.
void ReadHeaderName(Columns& c, int i, std::string_view text) {
    const std::string_view name = ascii::Trim(text);
    auto is = [name](std::string_view known) { return ascii::EqualsIgnoringCase(name, known); };
    auto claim = [i](int& column) {
        if (column < 0) column = i;
    };
    if (is("date")) claim(c.date);
    if (is("miles")) claim(c.miles);
    if (is("kilometres") || is("kilometers") || is("km")) claim(c.kilometres);
    if (is("seconds")) claim(c.seconds);
    if (is("time")) claim(c.time);
    if (is("kind")) claim(c.kind);
    if (is("notes")) claim(c.notes);
}

// "H:MM:SS" or "MM:SS" (minutes as many as there are), in whole seconds above 0.
std::optional<std::int32_t> ReadClock(std::string_view text) {
    std::int64_t parts[3] = {};
    int count = 0;
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    while (true) {
        if (count == 3) return std::nullopt;
        const std::size_t begin = pos;
        while (pos < text.size() && ascii::IsDigit(text[pos]) && pos - begin < 10)
            ++pos;
        if (pos == begin) return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + begin, text.data() + pos, parts[count]);
        (void)end;
        if (error != std::errc{}) return std::nullopt;
        // Minutes and seconds after the first field have two digits and stay below 60.
        if (count > 0 && (pos - begin != 2 || parts[count] > 59)) return std::nullopt;
        ++count;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            continue;
        }
        break;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos != text.size() || count < 2) return std::nullopt;
    const std::int64_t total =
        count == 3 ? parts[0] * 3600 + parts[1] * 60 + parts[2] : parts[0] * 60 + parts[1];
    if (total <= 0 || total > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(total);
}

// The refused value as the report shows it: quoted, and cut after 40 bytes (at the start
// of a UTF-8 character) so that a runaway field does not flood the report.
std::string Shown(const std::string& value) {
    std::size_t length = value.size();
    if (length > 40) {
        length = 40;
        while (length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) --length;
        return "\"" + value.substr(0, length) + "...\"";
    }
    return "\"" + value + "\"";
}

// Checks one row in the order of the enter-run dialog: date, distance, time; then kind.
// Gives the reason of a refusal and the refused value as its detail.
std::string ReadRow(const Columns& c, const std::vector<std::string>& fields, RunRecord& run,
                    std::string& detail) {
    auto field = [&](int column) -> std::string {
        return column >= 0 && column < static_cast<int>(fields.size()) ? fields[column] : std::string();
    };
    const std::string date = field(c.date);
    if (!ReadRunDate(date, run.date)) {
        detail = Shown(date);
        return "date refused";
    }

    double miles = 0;
    const std::string distance = field(c.miles >= 0 ? c.miles : c.kilometres);
    const bool read = ParseNumber(distance, miles);
    if (c.miles < 0) miles /= KM_PER_MILE_EXACT;
    if (!read || !(miles > 0) || miles > FLT_MAX || !(static_cast<float>(miles) > 0)) {
        detail = Shown(distance);
        return "distance refused";
    }
    run.miles = static_cast<float>(miles);

    if (c.seconds >= 0) {
        const std::string text = field(c.seconds);
        double seconds = 0;
        if (!ParseNumber(text, seconds) || seconds != std::floor(seconds) || seconds < 1 ||
            seconds > INT32_MAX) {
            detail = Shown(text);
            return "seconds refused";
        }
        run.seconds = static_cast<std::int32_t>(seconds);
    } else {
        const std::string text = field(c.time);
        const auto seconds = ReadClock(text);
        if (!seconds) {
            detail = Shown(text);
            return "time refused";
        }
        run.seconds = *seconds;
    }

    const std::string kind = Lower(field(c.kind));
    if (kind == "competition" || kind == "1") {
        run.kind = 1;
    } else if (kind.empty() || kind == "practice" || kind == "0") {
        run.kind = 0;
    } else {
        detail = Shown(field(c.kind));
        return "kind refused";
    }
    run.notes = NotesFromUtf8(field(c.notes));
    return "";
}

}  // namespace

Result<> ReadCsvRuns(CsvReader& reader, const ItemSink& take) {
    // The header's names are looked at one at a time, and only those of its first
    // HEADER_COLUMNS columns: a header of millions of columns is passed over, not held.
    reader.KeepOnly(std::vector<bool>(HEADER_COLUMNS, true));
    Columns columns;
    const bool headed = reader.Next([&](std::size_t column, std::string_view name) {
        if (column <= static_cast<std::size_t>(INT32_MAX)) ReadHeaderName(columns, static_cast<int>(column), name);
    });
    if (!headed) return Failure{"no header line"};
    if (const std::string failure = HeaderFailure(columns); !failure.empty()) return Failure{failure};
    // The rows keep only the fields of the known columns.
    std::vector<bool> kept;
    for (int column : {columns.date, columns.miles, columns.kilometres, columns.seconds, columns.time,
                       columns.kind, columns.notes}) {
        if (column < 0) continue;
        if (kept.size() <= static_cast<std::size_t>(column)) kept.resize(column + 1);
        kept[column] = true;
    }
    reader.KeepOnly(kept);
    std::vector<std::string> fields(kept.size());
    for (;;) {
        for (std::string& field : fields) field.clear();
        if (!reader.Next([&](std::size_t column, std::string_view text) { fields[column] = text; })) break;
        SourceItem item;
        item.label = "line " + std::to_string(reader.Line());
        if (reader.Unclosed()) {
            item.reason = "quoted field not closed";
        } else {
            item.reason = ReadRow(columns, fields, item.run, item.detail);
            item.date = item.run.date;
        }
        if (!take(std::move(item))) break;
    }
    return {};
}
