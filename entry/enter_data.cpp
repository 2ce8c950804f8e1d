// The dialog in which a run is entered or changed: the controls of its model
// (entry/enter_model.h). It shows the model's texts, refuses impossible runs with a beep
// and the failing field selected, asks the model's questions, and stores the run in the
// table.
#include "entry/enter_data.h"

#include <cstring>
#include <ctime>
#include <string>

#include "db/block_text.h"
#include "entry/calendar.h"
#include "entry/enter_model.h"
#include "res/dialogs/enter_data_template.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "values/run_date.h"

namespace {
using namespace enter_data_dialog;

// Only these many characters of each field take part; the buffers hold them and a NUL.
// A distance is read whole, its unit and all ("12.34567 km"): a text longer than its
// buffer is refused rather than cut to a number the user did not type.
constexpr int DATE_CHARS = 10, DISTANCE_CHARS = 254, TIME_CHARS = 10, NOTES_CHARS = 254;

// The one open dialog's model.
EnterRunModel model;

// The unit the dialog opens with: the one the views show.
bool OpensInMiles() { return displayUnit != DISPLAY_KILOMETRES; }

// A text of editedRun, copied from blocks that may lack a NUL: no more than they hold.
template <std::size_t N>
std::string Held(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

void ShowEditedRun(HWND dialog) {
    RunRecord run;
    run.date = Held(editedRun.date);
    run.notes = Held(editedRun.notes);
    run.miles = editedRun.miles;
    run.seconds = editedRun.seconds;
    run.kind = editedRun.kind;
    const ShownRun shown = OpenEdit(model, run, OpensInMiles());
    SetDlgItemText(dialog, ID_NOTES, shown.notes.c_str());
    SetDlgItemText(dialog, ID_DATE, shown.date.c_str());
    SetDlgItemText(dialog, ID_DISTANCE, shown.distance.c_str());
    CheckRadioButton(dialog, ID_PRACTICE, ID_COMPETITION, model.runKind ? ID_COMPETITION : ID_PRACTICE);
    SetDlgItemText(dialog, ID_TIME, shown.time.c_str());
}

int FieldId(EnterField field) {
    switch (field) {
        case EnterField::Date: return ID_DATE;
        case EnterField::Distance: return ID_DISTANCE;
        default: return ID_TIME;
    }
}

// Puts the user on the field to correct, its whole text selected to be typed over.
void SelectField(HWND dialog, int id) {
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
}

// The text of a field, at most `chars` characters of it.
std::string FieldText(HWND dialog, int id, int chars) {
    char text[NOTES_CHARS + 2];
    GetDlgItemText(dialog, id, text, chars + 1);
    return text;
}

// The whole text of a field of at most `chars` characters; TooLarge when it holds more.
Result<std::string> WholeFieldText(HWND dialog, int id, int chars) {
    char held[NOTES_CHARS + 2];
    GetDlgItemText(dialog, id, held, chars + 2);
    std::string text = held;
    if (text.size() > static_cast<std::size_t>(chars)) return Failure{FailureKind::TooLarge, "too long"};
    return text;
}

// The entry that receives the run: the edited one, or a new last entry with two fresh
// blocks. Fails when there is none, and the user has been told why (a run edited that is
// no longer in the table needs no words: the dialog only stays open).
Result<int> TargetEntry() {
    if (selectedRun != -1) {
        if (selectedRun >= 0 && selectedRun <= lastRun) return static_cast<int>(selectedRun);
        return Failure{FailureKind::Refused, "no such run"};
    }
    if (lastRun + 1 >= MAX_RUNS) {
        ShowError("The database is full: it holds 1000 runs, the most Footlog can keep.");
        return Failure{FailureKind::TooLarge, "database full"};
    }
    const HGLOBAL dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
    const HGLOBAL notesBlock = dateBlock == NULL_HGLOBAL ? NULL_HGLOBAL : GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
    if (notesBlock == NULL_HGLOBAL) {
        if (dateBlock != NULL_HGLOBAL) GlobalFree(dateBlock);
        ShowError("Not Enough memory available.");
        return Failure{FailureKind::NoMemory, "no memory"};
    }
    // The new entry joins the table only when it is complete (StoreRun), so that a repaint
    // during the error box or the store never meets a half-made run.
    RunTable[lastRun + 1].dateBlock = dateBlock;
    RunTable[lastRun + 1].notesBlock = notesBlock;
    return lastRun + 1;
}

BOOL StoreRun(HWND dialog) {
    const Result<std::string> distance = WholeFieldText(dialog, ID_DISTANCE, DISTANCE_CHARS);
    if (!distance) {
        MessageBeep(0);
        SelectField(dialog, ID_DISTANCE);
        return TRUE;
    }
    const EnteredFields fields{FieldText(dialog, ID_DATE, DATE_CHARS), *distance,
                               FieldText(dialog, ID_TIME, TIME_CHARS),
                               FieldText(dialog, ID_NOTES, NOTES_CHARS)};
    const EnterDecision decision = DecideEnteredRun(model, fields, LatestToday(std::time(nullptr)));
    if (decision.refused != EnterField::None) {
        MessageBeep(0);
        SelectField(dialog, FieldId(decision.refused));
        return TRUE;
    }
    // A date after today or a pace nobody runs is most likely a slip (2042 for 2024, a
    // time of minutes typed as hours); each is asked about in words that say how it was
    // read, and No is the answer Enter and Esc give.
    for (const EnterQuestion& question : decision.questions) {
        if (MessageBox(dialog, question.text.c_str(), "Footlog",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            continue;
        SelectField(dialog, FieldId(question.field));
        return TRUE;
    }
    const Result<int> target = TargetEntry();
    if (!target) return TRUE;
    const RunRecord& run = decision.run;
    RunEntry& entry = RunTable[*target];
    SetBlockText(entry.dateBlock, run.date.c_str());
    SetBlockText(entry.notesBlock, run.notes.c_str());
    entry.miles = run.miles;
    entry.seconds = run.seconds;
    entry.kind = run.kind;
    if (*target > lastRun) lastRun = static_cast<std::int16_t>(*target);
    EndDialog(dialog, 1);
    return TRUE;
}
}  // namespace

int chosenMilesUnit = -1;  // none chosen yet this session

BOOL ENTERDATAPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // A new run starts in the unit last chosen this session, else in the one the
            // views show; an edited run is shown in the views' unit.
            CheckRadioButton(dialog, ID_PRACTICE, ID_COMPETITION, ID_PRACTICE);
            if (selectedRun != -1) {
                ShowEditedRun(dialog);
            } else {
                OpenNewRun(model, chosenMilesUnit >= 0 ? chosenMilesUnit == 1 : OpensInMiles());
                // The calendar's day, selected, so that typing another date replaces it.
                SetDlgItemText(dialog, ID_DATE, newRunDate);
                SendDlgItemMessage(dialog, ID_DATE, EM_SETSEL, 0, -1);
            }
            CheckRadioButton(dialog, ID_MILES, ID_KILOMETRES, model.milesUnit ? ID_MILES : ID_KILOMETRES);
            return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ID_MILES:
                    model.milesUnit = true;
                    chosenMilesUnit = 1;
                    return TRUE;
                case ID_KILOMETRES:
                    model.milesUnit = false;
                    chosenMilesUnit = 0;
                    return TRUE;
                case ID_PRACTICE: model.runKind = 0; return TRUE;
                case ID_COMPETITION: model.runKind = 1; return TRUE;
                case ID_NEVERMIND: EndDialog(dialog, 0); return TRUE;
                case ID_DONE: return StoreRun(dialog);
            }
            return FALSE;
    }
    return FALSE;
}
