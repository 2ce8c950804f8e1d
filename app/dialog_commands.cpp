// The menu commands that open a dialog of another part of the program once the state allows
// it; a dialog that opens whatever the state is opened by the window's dispatch directly.
#include "app/commands.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "stats/statistics.h"
#include "visuals/configure.h"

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
