// The checks of the enter-run dialog, for runs that arrive as text: a date that exists, a
// distance above 0 (kilometres become miles with 0.621, as typed ones always have), a time
// above 0 read as the dialog reads it.
#include "exchange/rules/typed_run.h"

#include <cmath>

#include "db/fields.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/run_date.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(text[i])) return false;
    return true;
}

int Number(std::string_view text, std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool ReadRunDate(std::string_view text, std::string& date) {
    text = Trim(text);
    int year = 0, month = 0, day = 0;
    if (IsIsoDate(text)) {
        year = Number(text, 0, 4);
        month = Number(text, 5, 2);
        day = Number(text, 8, 2);
    } else {
        // The dialog looks at no more than 10 characters; a longer text is not a date.
        if (text.size() > 10) return false;
        const std::string typed(text);
        if (!CheckDateText(typed.c_str())) return false;
        month = ReadFieldInt(typed.c_str(), 0);
        day = ReadFieldInt(typed.c_str(), 3);
        year = ReadFieldInt(typed.c_str(), 6);
    }
    if (!DayExists(year, month, day)) return false;
    date = DateText(year, month, day);
    return true;
}

std::string CheckTypedRun(const TypedRun& typed, RunRecord& run) {
    if (!ReadRunDate(typed.date, run.date))
        return "the date \"" + typed.date + "\" is refused: give an existing day as MM/DD/YYYY or YYYY-MM-DD";

    std::string_view distance = Trim(typed.distance);
    bool miles = true;
    if (distance.ends_with("km")) {
        miles = false;
        distance.remove_suffix(2);
    } else if (distance.ends_with("mi")) {
        distance.remove_suffix(2);
    }
    const std::string number(Trim(distance));
    run.miles = ReadDistance(number.c_str(), miles);
    // The dialog reads no more than 9 characters; more would be cut off unseen.
    if (number.size() > 9 || !(run.miles > 0) || !std::isfinite(run.miles))
        return "the distance \"" + typed.distance + "\" is refused: give a number above 0, then mi or km";

    // "H:MM:SS" is the dialog's "HH:MM.SS" with a one-digit hour: the fields must stand at
    // positions 0, 3 and 6.
    std::string time(Trim(typed.time));
    if (time.size() == 7 && IsDigit(time[0]) && !IsDigit(time[1])) time = "0" + time;
    run.seconds = time.size() > 10 ? 0 : ParseHms(time.c_str());
    if (run.seconds <= 0)
        return "the time \"" + typed.time + "\" is refused: give HH:MM.SS or H:MM:SS above 0";

    if (typed.kind.empty() || typed.kind == "practice")
        run.kind = 0;
    else if (typed.kind == "competition")
        run.kind = 1;
    else
        return "the kind \"" + typed.kind + "\" is refused: give practice or competition";
    run.notes = NotesFromUtf8(typed.notes);
    return "";
}
