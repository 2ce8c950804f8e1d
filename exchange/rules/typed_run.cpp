// The check of a typed run: the fields in the dialog's order, each read by its value's
// parse, then the questions of a run that is unlikely.
#include "exchange/rules/typed_run.h"

#include "exchange/rules/activity_runs.h"
#include "values/ascii.h"
#include "values/distance.h"
#include "values/run_time.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

struct PaceReading {
    std::int32_t seconds;
    TwoFieldReading reading;
};

// The seconds of a time of two fields read by its pace: as minutes and seconds when hours
// and minutes would be slower than SLOWEST_LIKELY_PACE a mile and minutes and seconds is
// a pace one can run; as hours and minutes in the opposite case; none when both readings
// fit or neither does.
std::optional<PaceReading> ReadByPace(const TypedTime& time, float miles) {
    const bool hoursMinutes = PaceIsLikely(time.seconds, miles) && PaceIsPossible(time.seconds, miles);
    const bool minutesSeconds = time.minutesSeconds > 0 && PaceIsLikely(time.minutesSeconds, miles) &&
                                PaceIsPossible(time.minutesSeconds, miles);
    if (hoursMinutes == minutesSeconds) return std::nullopt;
    if (minutesSeconds) return PaceReading{time.minutesSeconds, TwoFieldReading::MinutesSeconds};
    return PaceReading{time.seconds, TwoFieldReading::HoursMinutes};
}

}  // namespace

void CheckRunFigures(const RunRecord& run, std::string_view time, const TypedRunForms& forms,
                     TypedRunCheck& check) {
    const bool perKm = !forms.milesWhenNoUnit;
    // The run's date as stored, "MM/DD/YYYY": its typed form was read once, into it.
    if (const Result<RunDate> date = StoredDate::Read(run.date).Date();
        date && IsInFuture(date->Key(), forms.latestToday)) {
        check.future = true;
        check.futureSentence = FutureDateSentence(*date);
    }
    if (!PaceIsPossible(run.seconds, run.miles)) {
        check.fastPace = true;
        check.fastSentence = FastPaceSentence(run.seconds, run.miles, perKm);
    }
    // Only a time written with separators can be misread; a count of seconds is what it
    // says (a run kept after the question comes back from an export as one).
    if (!time.empty() && !PaceIsLikely(run.seconds, run.miles)) {
        check.slowPace = true;
        check.paceSentence = SlowPaceSentence(time, run.seconds, run.miles, perKm);
    }
}

TypedRunCheck CheckTypedRun(const TypedRun& typed, const TypedRunForms& forms, RunRecord& run) {
    TypedRunCheck check;
    auto refuse = [&check](TypedField field, std::string sentence) {
        check.refused = field;
        check.refusal = std::move(sentence);
        return check;
    };

    const Result<RunDate> date = RunDate::Parse(typed.date);
    if (!date)
        return refuse(TypedField::Date, "the date " + Quoted(typed.date) +
                                            " is refused: give an existing day as YYYY-MM-DD, MM/DD/YYYY or "
                                            "DD.MM.YYYY");
    run.date = date->Text();

    const Result<float> miles = ParseDistance(typed.distance, forms.milesWhenNoUnit);
    if (!miles)
        return refuse(
            TypedField::Distance,
            "the distance " + Quoted(typed.distance) +
                " is refused: give a number above 0 and up to 1000 miles (5.5 or 5,5), then km or mi");
    run.miles = *miles;

    if (typed.seconds) {
        run.seconds = *typed.seconds > 0 ? *typed.seconds : 0;
    } else if (const Result<TypedTime> time = ParseTypedTime(typed.time)) {
        run.seconds = time->seconds;
        if (time->fields == 2 && forms.twoFieldTimes == TwoFieldTimes::ByPace) {
            const std::optional<PaceReading> read = ReadByPace(*time, run.miles);
            if (read) {
                run.seconds = read->seconds;
                check.twoFieldRead = read->reading;
                check.twoFieldReading =
                    read->reading == TwoFieldReading::MinutesSeconds ? "minutes:seconds" : "hours:minutes";
            } else {
                check.twoFieldReading = DurationWords(time->seconds) + " as hours:minutes, " +
                                        DurationWords(time->minutesSeconds) + " as minutes:seconds";
                return refuse(TypedField::Time, "the time " + Quoted(typed.time) + " is refused: " +
                                                    check.twoFieldReading + ", and neither pace is likely");
            }
        }
    } else {
        run.seconds = 0;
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

    CheckRunFigures(run, typed.seconds ? std::string_view() : std::string_view(typed.time), forms, check);
    return check;
}
