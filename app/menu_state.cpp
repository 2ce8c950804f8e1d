// The menu state table: what needs an open database, and the check marks of the graph and
// of the display unit.
#include "app/menu_state.h"

#include "app/commands.h"
#include "state/display_unit.h"
#include "state/shell.h"

namespace {
// Grayed without a database, enabled with one.
constexpr UINT kNeedDatabase[] = {
    CMD_CLOSE,      CMD_SAVE,      CMD_SAVE_AS,     CMD_IMPORT_RUNS, CMD_IMPORT_FOLDER, CMD_EXPORT_RUNS,
    CMD_CALENDAR,   CMD_BROWSE,    CMD_STATISTICS,  CMD_CONFIGURE,   CMD_PRINT_GRAPH,   CMD_PRINT_STATISTICS,
    CMD_PRINT_LIST, CMD_ALL_YEARS, CMD_PRINT_YEARS,
};
// Checked for currentGraph 1, 2, 3 and 4.
constexpr UINT kGraphItem[] = {CMD_PACE_GRAPH, CMD_LAPSE_GRAPH, CMD_DISTANCE_GRAPH, CMD_YEARS_GRAPH};
constexpr int GRAPH_ITEMS = sizeof kGraphItem / sizeof kGraphItem[0];
}  // namespace

void UpdateMenuState(HWND window) {
    HMENU menu = GetMenu(window);
    const bool open = databaseOpen == 1;
    EnableMenuItem(menu, CMD_OPEN, MF_BYCOMMAND | (open ? MF_GRAYED : MF_ENABLED));
    for (UINT item : kNeedDatabase)
        EnableMenuItem(menu, item, MF_BYCOMMAND | (open ? MF_ENABLED : MF_GRAYED));
    // The unit is the session's, database or not: its mark always shows the choice.
    CheckMenuItem(menu, CMD_MILES, MF_BYCOMMAND | (displayUnit == DISPLAY_MILES ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, CMD_KILOMETRES,
                  MF_BYCOMMAND | (displayUnit == DISPLAY_KILOMETRES ? MF_CHECKED : MF_UNCHECKED));
    // Without a database the graph items keep their marks; the choice shows once one opens.
    if (!open) return;
    for (int graph = 1; graph <= GRAPH_ITEMS; ++graph) {
        EnableMenuItem(menu, kGraphItem[graph - 1], MF_BYCOMMAND | MF_ENABLED);
        CheckMenuItem(menu, kGraphItem[graph - 1],
                      MF_BYCOMMAND | (currentGraph == graph ? MF_CHECKED : MF_UNCHECKED));
    }
}

bool CommandAvailable(UINT command) {
    const bool open = databaseOpen == 1;
    if (command == CMD_OPEN) return !open;
    for (UINT item : kNeedDatabase)
        if (item == command) return open;
    return true;
}
