// The check of a typed run. The field formats themselves (the time by its separators, the
// distance with its unit) are the run fields' own (db/fields.h); this is where they meet
// the forms of date, the order of the checks, and the question a slow pace raises.
#include "exchange/rules/typed_run.h"

#include <cmath>

#include "db/ascii.h"
#include "db/fields.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/run_date.h"

namespace {

// Only this many characters of a typed date or time take part, as in the dialog's fields.
constexpr std::size_t TYPED_FIELD_LENGTH = 10;

// Whether text is digits and the separator at the given places, as in "dd.dd.dddd".
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (shape[i] == 'd' ? !ascii::IsDigit(text[i]) : text[i] != shape[i]) return false;
    return true;
}

int Number(std::string_view text, std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// The dialog's date: the fields where its hint puts them, a day that exists.
bool ReadDialogDate(std::string_view text, std::string& date) {
    const std::string typed(text.substr(0, TYPED_FIELD_LENGTH));
    if (!CheckDateText(typed.c_str())) return false;
    const int month = ReadFieldInt(typed.c_str(), 0), day = ReadFieldInt(typed.c_str(), 3),
              year = ReadFieldInt(typed.c_str(), 6);
    if (!DayExists(year, month, day)) return false;
    date = typed;
    NormaliseDate(date.data());
    return true;
}

// "45 hours 30 minutes", "34 minutes 10 seconds", "1 hour": the parts that are not 0.
std::string Duration(std::int32_t seconds) {
    const std::int32_t parts[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    const char* const names[3] = {"hour", "minute", "second"};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (parts[i] == 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(parts[i]) + ' ' + names[i] + (parts[i] == 1 ? "" : "s");
    }
    return text.empty() ? "0 seconds" : text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool ReadRunDate(std::string_view text, std::string& date) {
    text = ascii::Trim(text);
    int year = 0, month = 0, day = 0;
    if (HasShape(text, "dddd-dd-dd")) {
        year = Number(text, 0, 4);
        month = Number(text, 5, 2);
        day = Number(text, 8, 2);
    } else if (HasShape(text, "dd/dd/dddd")) {
        month = Number(text, 0, 2);
        day = Number(text, 3, 2);
        year = Number(text, 6, 4);
    } else if (HasShape(text, "dd.dd.dddd")) {
        day = Number(text, 0, 2);
        month = Number(text, 3, 2);
        year = Number(text, 6, 4);
    } else {
        return false;
    }
    if (!DayExists(year, month, day)) return false;
    date = DateText(year, month, day);
    return true;
}

bool PaceIsLikely(std::int32_t seconds, float miles) {
    const std::int32_t pace = PaceSeconds(seconds, miles, false);
    return pace != NO_PACE_SECONDS && pace <= SLOWEST_LIKELY_PACE;
}

std::string SlowPaceSentence(std::string_view time, std::int32_t seconds, float miles) {
    const std::int32_t pace = PaceSeconds(seconds, miles, false);
    const std::string paceText = pace == NO_PACE_SECONDS || pace < 0
                                     ? "a pace too slow to count"
                                     : "a pace of " + Duration(pace) + " a mile";
    return "The time " + std::string(ascii::Trim(time)) + " is read as " + Duration(seconds) + ": " +
           paceText + ".";
}

TypedRunCheck CheckTypedRun(const TypedRun& typed, const TypedRunForms& forms, RunRecord& run) {
    TypedRunCheck check;
    auto refuse = [&check](TypedField field, std::string sentence) {
        check.refused = field;
        check.refusal = std::move(sentence);
        return check;
    };

    const bool dateRead = forms.dates == DateForms::Dialog ? ReadDialogDate(typed.date, run.date)
                                                           : ReadRunDate(typed.date, run.date);
    if (!dateRead)
        return refuse(TypedField::Date, "the date " + Quoted(typed.date) +
                                            " is refused: give an existing day as YYYY-MM-DD, MM/DD/YYYY or "
                                            "DD.MM.YYYY");

    run.miles = ReadDistance(typed.distance, forms.milesWhenNoUnit);
    if (!(run.miles > 0) || !std::isfinite(run.miles))
        return refuse(TypedField::Distance,
                      "the distance " + Quoted(typed.distance) +
                          " is refused: give a number above 0 (5.5 or 5,5), then km or mi");

    if (typed.seconds) {
        run.seconds = *typed.seconds > 0 ? *typed.seconds : 0;
    } else {
        const std::string_view time = ascii::Trim(typed.time);
        run.seconds = time.size() > TYPED_FIELD_LENGTH ? 0 : ParseHms(std::string(time).c_str());
    }
    if (run.seconds <= 0)
        return refuse(TypedField::Time,
                      "the time " + Quoted(typed.time) +
                          " is refused: give hours:minutes or hours:minutes:seconds above 0 "
                          "(0:34 is 34 minutes, 1:05:00 an hour and 5 minutes)");

    if (typed.kind.empty() || typed.kind == "practice")
        run.kind = 0;
    else if (typed.kind == "competition")
        run.kind = 1;
    else
        return refuse(TypedField::Kind,
                      "the kind " + Quoted(typed.kind) + " is refused: give practice or competition");
    run.notes = NotesFromUtf8(typed.notes);

    // Only a time written with separators can be misread; a count of seconds is what it
    // says (a run kept after the question comes back from an export as one).
    if (!typed.seconds && !PaceIsLikely(run.seconds, run.miles)) {
        check.slowPace = true;
        check.paceSentence = SlowPaceSentence(typed.time, run.seconds, run.miles);
    }
    return check;
}
