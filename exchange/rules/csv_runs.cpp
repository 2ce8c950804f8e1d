// Reading runs from CSV. Numbers are read with from_chars, so the user's locale never
// turns a decimal point into a comma.
#include "exchange/rules/csv_runs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exchange/readers/numbers.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/typed_run.h"
#include "values/ascii.h"
#include "values/distance.h"

namespace {

std::string Lower(std::string_view text) { return ascii::ToLower(ascii::Trim(text)); }

// Where each known column stands in the header.
struct Columns {
    int date = -1, miles = -1, kilometres = -1, seconds = -1, time = -1, kind = -1, notes = -1;
};

// Fails, Malformed, naming the column a header lacks.
Result<> CheckHeader(const Columns& c) {
    const auto lacks = [](const char* words) { return Failure{FailureKind::Malformed, words}; };
    if (c.date < 0) return lacks("the header names no date column");
    if (c.miles < 0 && c.kilometres < 0)
        return lacks("the header names no distance column (miles, kilometres or km)");
    if (c.seconds < 0 && c.time < 0) return lacks("the header names no time column (seconds or time)");
    return {};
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

bool IsBlank(const std::string& cell) { return ascii::Trim(cell).empty(); }

// Kilometres as a cell writes them, and half a unit of its last decimal: a figure written
// with three decimals stands for any distance within 0.0005 km of it.
struct WrittenKilometres {
    double km = 0, halfUnit = 0;
};

Result<WrittenKilometres> ReadKilometres(const std::string& cell) {
    std::string text(ascii::Trim(cell));
    const std::size_t point = text.find_first_of(".,");
    if (point != std::string::npos) text[point] = '.';
    WrittenKilometres written;
    written.km = TRY(ParseNumber(text));
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    written.halfUnit = 0.5 * std::pow(10.0, -static_cast<double>(std::min<std::size_t>(decimals, 9)));
    return written;
}

// Checks one row with the rule of the enter-run dialog: date, distance, time, kind, then
// the pace. Fails with the reason of a refusal, the refused value as its detail.
//
// A row may give its distance in miles, in kilometres or in both, and its time as seconds,
// as a time or both: an exported file fills both, a runner adding rows in a spreadsheet
// often only one. A blank cell leaves the figure to the other column. Where both are
// filled, the stored unit's (miles, seconds) is taken, so that an exported run comes back
// with the very same figures, and the other must agree with it: a row edited in one
// column and not in the other is skipped, since which figure the runner meant cannot be
// told.
//
// A row dated in the future or with a pace faster than anyone runs is kept, with a note
// for the report: the dialog would have asked, and such a run comes back from an export.
// How a time of two fields was read goes into `reading`.
Result<> ReadRow(const Columns& c, const std::vector<std::string>& fields, RunRecord& run,
                 std::string& detail, std::string& note, TwoFieldReading& reading) {
    auto field = [&](int column) -> std::string {
        return column >= 0 && column < static_cast<int>(fields.size()) ? fields[column] : std::string();
    };
    const bool inMiles = c.miles >= 0 && (c.kilometres < 0 || !IsBlank(field(c.miles)));
    const bool inSeconds = c.seconds >= 0 && (c.time < 0 || !IsBlank(field(c.seconds)));
    TypedRun typed;
    typed.date = field(c.date);
    typed.distance = field(inMiles ? c.miles : c.kilometres);
    if (inSeconds) {
        // A count of whole seconds; anything else stands as 0, which the check refuses.
        const Result<double> seconds = ParseNumber(field(c.seconds));
        const bool whole =
            seconds && *seconds == std::floor(*seconds) && *seconds >= 1 && *seconds <= INT32_MAX;
        typed.seconds = whole ? static_cast<std::int32_t>(*seconds) : 0;
    } else {
        typed.time = field(c.time);
    }
    const std::string kind = Lower(field(c.kind));
    typed.kind = kind == "1" ? "competition" : kind == "0" ? "practice" : kind;
    typed.notes = field(c.notes);

    const TypedRunForms forms{inMiles, TwoFieldTimes::ByPace};
    const TypedRunCheck check = CheckTypedRun(typed, forms, run);
    switch (check.refused) {
        case TypedField::Date:
            detail = Shown(typed.date);
            return Failure{FailureKind::Refused, "date refused"};
        case TypedField::Distance:
            detail = Shown(typed.distance);
            return Failure{FailureKind::Refused, inMiles || c.miles < 0
                                                     ? "distance refused"
                                                     : "distance refused (miles and kilometres blank)"};
        case TypedField::Time:
            if (inSeconds) {
                detail = Shown(field(c.seconds));
                return Failure{FailureKind::Refused, "seconds refused"};
            }
            detail = Shown(typed.time);
            if (!check.twoFieldReading.empty()) {
                detail += ": " + check.twoFieldReading;
                return Failure{FailureKind::Refused, "time fits neither reading"};
            }
            return Failure{FailureKind::Refused,
                           c.seconds < 0 ? "time refused" : "time refused (seconds and time blank)"};
        case TypedField::Kind:
            detail = Shown(field(c.kind));
            return Failure{FailureKind::Refused, "kind refused"};
        case TypedField::None: break;
    }
    if (inMiles && c.kilometres >= 0 && !IsBlank(field(c.kilometres))) {
        const std::string cell = field(c.kilometres);
        const Result<WrittenKilometres> written = ReadKilometres(cell);
        if (!written || std::fabs(KilometresOf(run.miles) - written->km) > written->halfUnit * (1 + 1e-9)) {
            detail = Shown(field(c.miles)) + " and " + Shown(cell);
            return Failure{FailureKind::Refused, "miles and kilometres disagree"};
        }
    }
    if (inSeconds && c.time >= 0 && !IsBlank(field(c.time))) {
        TypedRun asTyped = typed;
        asTyped.seconds.reset();
        asTyped.time = field(c.time);
        RunRecord fromTime;
        const TypedRunCheck timed = CheckTypedRun(asTyped, forms, fromTime);
        if (timed.refused != TypedField::None || fromTime.seconds != run.seconds) {
            detail = Shown(field(c.seconds)) + " and " + Shown(asTyped.time);
            return Failure{FailureKind::Refused, "seconds and time disagree"};
        }
    }
    // The dialog asks about such a pace; a file cannot be asked, so the row is skipped with
    // the likely cause.
    if (check.slowPace)
        return Failure{FailureKind::Refused, "pace slower than 30:00 a mile (is the time hours:minutes?)"};
    if (check.future) note = "kept: dated in the future";
    if (check.fastPace) note += std::string(note.empty() ? "kept: " : ", ") + "pace faster than 3:00 a mile";
    reading = check.twoFieldRead;
    return {};
}

// How the file's two-field times were read, said once: "two-field times read as
// minutes:seconds", or both ways with their counts.
std::string TwoFieldNote(int minutesSeconds, int hoursMinutes) {
    if (minutesSeconds == 0 && hoursMinutes == 0) return "";
    if (hoursMinutes == 0) return "two-field times read as minutes:seconds";
    if (minutesSeconds == 0) return "two-field times read as hours:minutes";
    return "two-field times read as minutes:seconds (" + std::to_string(minutesSeconds) +
           ") and as hours:minutes (" + std::to_string(hoursMinutes) + ")";
}

}  // namespace

Result<std::string> ReadCsvRuns(const CsvHeader& header, CsvReader& reader, const ItemSink& take,
                                bool* namesDistance) {
    Columns columns;
    for (std::size_t i = 0; i < header.names.size(); ++i)
        ReadHeaderName(columns, static_cast<int>(i), header.names[i]);
    if (namesDistance) *namesDistance = header.namesDistance || columns.miles >= 0 || columns.kilometres >= 0;
    if (!header.read) return Failure{FailureKind::Malformed, "no header line"};
    TRY(CheckHeader(columns));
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
    int minutesSeconds = 0, hoursMinutes = 0;
    for (;;) {
        for (std::string& field : fields) field.clear();
        if (!reader.Next([&](std::size_t column, std::string_view text) { fields[column] = text; })) break;
        SourceItem item;
        item.label = "line " + std::to_string(reader.Line());
        if (reader.Unclosed()) {
            item.reason = "quoted field not closed";
        } else {
            TwoFieldReading reading = TwoFieldReading::None;
            item.reason = ReadRow(columns, fields, item.run, item.detail, item.note, reading).Reason();
            item.date = item.run.date;
            if (reader.RecordReadAsWindows1252InUtf8())
                item.note += std::string(item.note.empty() ? "" : ", ") + "text read as Windows-1252";
            if (item.reason.empty() && reading == TwoFieldReading::MinutesSeconds) ++minutesSeconds;
            if (item.reason.empty() && reading == TwoFieldReading::HoursMinutes) ++hoursMinutes;
        }
        if (!take(std::move(item))) break;
    }
    return TwoFieldNote(minutesSeconds, hoursMinutes);
}
