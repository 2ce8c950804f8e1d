// The enter-run dialog's decisions. A run passes the one check of a typed run that
// flgtool add and the CSV import also use; where they refuse or name an unlikely run, the
// dialog asks, in the unit the dialog shows.
#include "entry/enter_model.h"

#include "exchange/rules/typed_run.h"
#include "values/distance.h"
#include "values/run_time.h"

void OpenNewRun(EnterRunModel& model, bool milesUnit) {
    model = {};
    model.milesUnit = milesUnit;
}

ShownRun OpenEdit(EnterRunModel& model, const RunRecord& run, bool milesUnit) {
    model = {};
    model.milesUnit = milesUnit;
    model.editing = true;
    model.edited = run;
    model.runKind = run.kind != 0 ? 1 : 0;
    char text[16];
    FormatEditedDistance(run.miles, milesUnit, text);
    model.shownDistance = text;
    model.shownInMiles = milesUnit;
    char time[16];
    FormatHms(run.seconds, time);
    return {run.date, model.shownDistance, time, run.notes};
}

EnterDecision DecideEnteredRun(const EnterRunModel& model, const EnteredFields& fields, int latestToday) {
    EnterDecision decision;
    const TypedRunForms forms{model.milesUnit, TwoFieldTimes::HoursMinutes, latestToday};
    // An edit's distance left as shown stands for the run's miles as they were, whatever
    // its text would read as now.
    const bool distanceAsShown =
        model.editing && model.milesUnit == model.shownInMiles && fields.distance == model.shownDistance;
    TypedRun typed;
    typed.date = fields.date;
    typed.distance = distanceAsShown ? "1" : fields.distance;
    typed.time = fields.time;
    typed.notes.clear();
    RunRecord& run = decision.run;
    TypedRunCheck check = CheckTypedRun(typed, forms, run);
    switch (check.refused) {
        case TypedField::Date: decision.refused = EnterField::Date; return decision;
        case TypedField::Distance: decision.refused = EnterField::Distance; return decision;
        case TypedField::Time: decision.refused = EnterField::Time; return decision;
        default: break;
    }
    if (distanceAsShown) {
        run.miles = model.edited.miles;
        check = {};
        CheckRunFigures(run, fields.time, forms, check);
    }
    run.notes = fields.notes;
    run.kind = static_cast<std::int16_t>(model.runKind);
    if (check.future)
        decision.questions.push_back({EnterField::Date, check.futureSentence + " Keep this date?"});
    if (check.fastPace)
        decision.questions.push_back({EnterField::Time, check.fastSentence + " Keep this time?"});
    if (check.slowPace)
        decision.questions.push_back({EnterField::Time, check.paceSentence + " Keep this time?"});
    return decision;
}
