// The years an import found, described once: the names of its controls, which its procedure
// (app/import_years.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
// The three ways on: one year into this database, one database per year beside it, or
// nothing.
#pragma once

#include "res/dialogs/template_parts.h"

namespace import_years_dialog {
constexpr int FOUND_TEXT = 101;
constexpr int YEAR_LIST = 102;
constexpr int ONE_YEAR_BUTTON = 103;
constexpr int PER_YEAR_BUTTON = 104;
constexpr int PER_YEAR_TEXT = 105;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "", FOUND_TEXT, 8, 6, 224, 18, SS_LEFT | SS_NOPREFIX},
    {"STATIC", "&Years found:", -1, 8, 30, 84, 8, SS_LEFT},
    {"LISTBOX", "", YEAR_LIST, 8, 40, 84, 104, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "&Import the chosen year", ONE_YEAR_BUTTON, 100, 40, 132, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "The year chosen in the list goes into this database.", -1, 100, 57, 132, 17, SS_LEFT},
    {"BUTTON", "One database &per year", PER_YEAR_BUTTON, 100, 78, 132, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "", PER_YEAR_TEXT, 100, 95, 132, 33, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Cancel", IDCANCEL, 100, 130, 132, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "IMPORTYEARS", "Import Runs", 20, 20, 240, 152, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0, layout::ITEMS};
// clang-format on
}  // namespace import_years_dialog
