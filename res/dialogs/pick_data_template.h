// The dialog that chooses one of a day's runs, described once: the names of its controls,
// which its procedure (entry/pick_data.cpp) uses, and its template in dialog units, which
// res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace pick_data_dialog {
constexpr int ID_LIST = 101, ID_CONTINUE = 102, ID_NEVERMIND = 103;
// The procedure lines the heads up with the list's columns.
constexpr int ID_HEADS = 104;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"LISTBOX", "Date and Notes", ID_LIST, 3, 29, 169, 31, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "Continue...", ID_CONTINUE, 4, 64, 44, 22, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Nevermind", ID_NEVERMIND, 122, 65, 47, 21, PUSH},
    {"STATIC", "right_hand", -1, 86, 68, 16, 16, ICON},
    {"STATIC", "left_hand", -1, 63, 68, 16, 16, ICON},
    {"STATIC", "", -1, 56, 64, 55, 23, FRAME},
    {"STATIC", "Mileage   Time    Prac/Comp  Notes", ID_HEADS, 5, 20, 158, 8, SS_LEFT},
    {"STATIC", "There is more than one run on the day you selected.  Please select one:", -1, 4, 1, 166, 16,
     SS_CENTER},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "PICKDATA", "Which run?", 30, 30, 175, 90, layout::MODAL_WITH_CAPTION, nullptr, 0, layout::ITEMS, ID_NEVERMIND};
// clang-format on
}  // namespace pick_data_dialog
