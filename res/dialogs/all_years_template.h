// The All Years dialog, described once: the names of its controls, which its procedure
// (years/years_dialog.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace all_years_dialog {
constexpr int YEAR_LIST = 101;
constexpr int RECORD_LIST = 102;
// The procedure lines the heads up with their lists' columns.
constexpr int YEAR_HEADS = 103;
constexpr int RECORD_HEADS = 104;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "", YEAR_HEADS, 4, 4, 340, 8, SS_LEFT | SS_NOPREFIX},
    {"LISTBOX", "", YEAR_LIST, 4, 13, 372, 104, WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {"STATIC", "", RECORD_HEADS, 4, 122, 340, 8, SS_LEFT | SS_NOPREFIX},
    {"LISTBOX", "", RECORD_LIST, 4, 131, 372, 52, WS_BORDER | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 165, 188, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "ALLYEARS", "All Years", 10, 10, 380, 206, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0, layout::ITEMS, IDOK};
// clang-format on
}  // namespace all_years_dialog
