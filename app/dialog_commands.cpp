// The menu commands that open a dialog of another part of the program, and the dialog
// convention they all follow.
#include "app/commands.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "stats/statistics.h"
#include "visuals/configure.h"
#include "years/years_dialog.h"

int RunDialog(HWND owner, LPCSTR templateName, DLGPROC proc) {
    DLGPROC instance = MakeProcInstance(proc, appInstance);
    const int result = DialogBox(appInstance, templateName, owner, instance);
    FreeProcInstance(instance);
    return result;
}

void ConfigureCommand(HWND window) {
    // A view window over a handful of runs has nothing to choose from.
    if (lastRun + 1 < 5) {
        ShowError(
            "Sorry, cannot use configure when there are less than five runs in database.  The configure "
            "dialog only becomes really useful when you have more than 20 runs in the database.");
        return;
    }
    RunDialog(window, "ConfigureGraph", CONFIGUREDIALOGPROC);
    InvalidateMain(window);
}

void StatisticsCommand(HWND window) {
    if (lastRun < 0) {
        ShowError("It is a bit tricky to display statistics when there are no running entries!");
        return;
    }
    RunDialog(window, "Statistics", STATISTICSDIALOGPROC);
}

void AllYearsCommand(HWND window) { RunDialog(window, "AllYears", ALLYEARSDIALOGPROC); }
