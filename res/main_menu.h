// The main window's menu, described once: its command numbers and the table the menu is
// built from, each item with its text, mnemonic and the state that enables it. The window
// dispatches on these numbers and grays its items by the same table.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kernel/resource.h"

// Command numbers of the menu "MainMenu".
enum MenuCommand : UINT {
    CMD_OPEN = 101,
    CMD_CLOSE = 102,
    CMD_EXIT = 103,
    CMD_CALENDAR = 105,
    CMD_HELP_INDEX = 107,
    CMD_ABOUT = 108,
    CMD_SAVE = 109,
    CMD_SAVE_AS = 110,
    CMD_DISTANCE_GRAPH = 111,
    CMD_LAPSE_GRAPH = 112,
    CMD_PACE_GRAPH = 113,
    CMD_BROWSE = 114,
    CMD_CONFIGURE = 115,
    CMD_STATISTICS = 116,
    CMD_PRINT_GRAPH = 117,
    CMD_PRINT_STATISTICS = 118,
    CMD_PRINT_LIST = 119,
    CMD_HELP_ON_HELP = 120,
    CMD_LEGALESE = 122,
    CMD_IMPORT_RUNS = 123,
    CMD_EXPORT_RUNS = 124,
    CMD_MILES = 125,
    CMD_KILOMETRES = 126,
    CMD_IMPORT_FOLDER = 127,
    CMD_ALL_YEARS = 140,
    CMD_YEARS_GRAPH = 141,
    CMD_PRINT_YEARS = 142,
};

// When a command's item is enabled.
enum class MenuRule : std::uint8_t {
    ALWAYS,          // whatever the state
    NEEDS_DATABASE,  // grayed until a database is open
    NO_DATABASE,     // grayed while a database is open
};

// One line of the menu: a popup, a separator or a command, as the menu resource has them
// (MenuItemTemplate), and for a command the rule that enables it.
struct MainMenuItem {
    UINT flags;
    UINT id;
    LPCSTR text;
    MenuRule rule = MenuRule::ALWAYS;
};

// The menu in resource order. Stars mark the commands that work on the view window.
// clang-format off
inline constexpr MainMenuItem MAIN_MENU[] = {
    {MF_POPUP, 0, "&File"},
    {0, CMD_OPEN, "&Open...", MenuRule::NO_DATABASE},
    {0, CMD_CLOSE, "&Close", MenuRule::NEEDS_DATABASE},
    {0, CMD_SAVE, "&Save", MenuRule::NEEDS_DATABASE},
    {0, CMD_SAVE_AS, "Save &As...", MenuRule::NEEDS_DATABASE},
    {0, CMD_IMPORT_RUNS, "&Import Runs...", MenuRule::NEEDS_DATABASE},
    {0, CMD_IMPORT_FOLDER, "Import Fol&der...", MenuRule::NEEDS_DATABASE},
    {0, CMD_EXPORT_RUNS, "&Export Runs...", MenuRule::NEEDS_DATABASE},
    {MF_POPUP, 0, "&Print"},
    {0, CMD_PRINT_GRAPH, "&Main visual*...", MenuRule::NEEDS_DATABASE},
    {0, CMD_PRINT_STATISTICS, "&Statistics*...", MenuRule::NEEDS_DATABASE},
    {0, CMD_PRINT_LIST, "&Database list*...", MenuRule::NEEDS_DATABASE},
    {MF_END, CMD_PRINT_YEARS, "&All Years", MenuRule::NEEDS_DATABASE},
    {MF_SEPARATOR, 0, nullptr},
    {0, CMD_EXIT, "E&xit"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, CMD_ABOUT, "About &FOOTLOG..."},
    {MF_POPUP, 0, "&Data"},
    {0, CMD_CALENDAR, "&Calendar...", MenuRule::NEEDS_DATABASE},
    {0, CMD_BROWSE, "&Browse*...", MenuRule::NEEDS_DATABASE},
    {0, CMD_STATISTICS, "&Statistics*...", MenuRule::NEEDS_DATABASE},
    {MF_END, CMD_ALL_YEARS, "&All Years...", MenuRule::NEEDS_DATABASE},
    {MF_POPUP, 0, "&Visuals*"},
    {0, CMD_PACE_GRAPH, "&Pace graph*"},
    {0, CMD_DISTANCE_GRAPH, "&Distance graph*"},
    {0, CMD_LAPSE_GRAPH, "&Training lapse graph*"},
    {0, CMD_YEARS_GRAPH, "&Years Graph"},
    {MF_SEPARATOR, 0, nullptr},
    {MFT_RADIOCHECK, CMD_MILES, "&Miles"},
    {MFT_RADIOCHECK, CMD_KILOMETRES, "&Kilometres"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, CMD_CONFIGURE, "C&onfigure...", MenuRule::NEEDS_DATABASE},
    {MF_POPUP | MF_HELP | MF_END, 0, "&Help"},
    {0, CMD_HELP_INDEX, "&On-Line Documentation"},
    {0, CMD_HELP_ON_HELP, "&Help on Help"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, CMD_LEGALESE, "&Legalese"},
};
// clang-format on
