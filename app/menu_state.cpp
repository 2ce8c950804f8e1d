// The menu's state: each command's item enabled by the rule the menu's table gives it, and
// the check marks of the graph and of the display unit.
#include "app/menu_state.h"

#include "app/commands.h"
#include "state/display_unit.h"
#include "state/shell.h"

namespace {
// Checked for currentGraph 1, 2, 3 and 4.
constexpr UINT kGraphItem[] = {CMD_PACE_GRAPH, CMD_LAPSE_GRAPH, CMD_DISTANCE_GRAPH, CMD_YEARS_GRAPH};
constexpr int GRAPH_ITEMS = sizeof kGraphItem / sizeof kGraphItem[0];

bool Enabled(MenuRule rule, bool open) {
    switch (rule) {
        case MenuRule::NEEDS_DATABASE: return open;
        case MenuRule::NO_DATABASE: return !open;
        case MenuRule::ALWAYS: break;
    }
    return true;
}
}  // namespace

void UpdateMenuState(HWND window) {
    HMENU menu = GetMenu(window);
    const bool open = databaseOpen == 1;
    // Only the items that a state grays are touched; the others stay as the menu was built.
    for (const MainMenuItem& item : MAIN_MENU)
        if (item.rule != MenuRule::ALWAYS)
            EnableMenuItem(menu, item.id, MF_BYCOMMAND | (Enabled(item.rule, open) ? MF_ENABLED : MF_GRAYED));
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
    for (const MainMenuItem& item : MAIN_MENU)
        if (item.id == command) return Enabled(item.rule, open);
    return true;
}
