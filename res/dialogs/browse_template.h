// The Browse dialog, described once: the names of its controls, which its procedure
// (stats/browse_dialog.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace browse_dialog {
constexpr int RUN_LIST = 101;
constexpr int DONE_BUTTON = 102;
// The procedure lines the heads up with the list's columns.
constexpr int HEADS = 103;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "Num      Date      Pace       Mileage     Time   Prac/Comp     Notes", HEADS, 4, 1, 260, 8, SS_LEFT},
    {"LISTBOX", "", RUN_LIST, 3, 11, 292, 136, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "I'm done", DONE_BUTTON, 130, 153, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "BROWSE", "Browse", 8, 19, 296, 169, layout::MODAL_WITH_CAPTION | WS_THICKFRAME, nullptr, 0, layout::ITEMS,
    DONE_BUTTON};
// clang-format on
}  // namespace browse_dialog
