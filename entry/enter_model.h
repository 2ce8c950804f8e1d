// The enter-run dialog's state and its decisions, apart from the dialog's controls: the
// unit and kind chosen, what an edit showed, and what "I'm done" makes of the typed
// fields (the field to correct, the questions to ask, the run to store). The dialog
// procedure only moves texts between the controls and this model, beeps and asks.
#pragma once

#include <string>
#include <vector>

#include "exchange/rules/run_record.h"

struct EnterRunModel {
    bool milesUnit = true;  // the distance is in miles, else in kilometres
    int runKind = 0;        // 0 practice, 1 competition
    bool editing = false;
    // An edit's run as it was, and the distance text the edit showed in the unit it
    // opened with: taken back unchanged in that unit it stands for the miles as they
    // were, not for its rounded value, so fixing a run's notes never changes its distance.
    RunRecord edited;
    std::string shownDistance;
    bool shownInMiles = true;
};

// The texts of the dialog's fields, each already cut to the characters that take part.
struct EnteredFields {
    std::string date, distance, time, notes;
};

// The fields an edit shows of its run, in the model's unit.
struct ShownRun {
    std::string date, distance, time, notes;
};

// A new run: the unit as given (the one chosen last this session, or the views'), practice.
void OpenNewRun(EnterRunModel& model, bool milesUnit);
// An edit of run: its kind, the unit as given; gives the texts to show.
ShownRun OpenEdit(EnterRunModel& model, const RunRecord& run, bool milesUnit);

enum class EnterField { None, Date, Distance, Time };

// A question to ask before the run is stored; No (the default) puts the user on `field`.
struct EnterQuestion {
    EnterField field;
    std::string text;
};

struct EnterDecision {
    EnterField refused = EnterField::None;  // the first field to correct
    std::vector<EnterQuestion> questions;   // in order; each must be answered Yes
    RunRecord run;                          // to store, when nothing was refused
};

// What "I'm done" makes of the fields. latestToday: today, as LatestToday gives it.
EnterDecision DecideEnteredRun(const EnterRunModel& model, const EnteredFields& fields, int latestToday);
