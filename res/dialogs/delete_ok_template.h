// The dialog that confirms a deletion, described once: the names of its controls, which its
// procedure (entry/confirm_delete.cpp) uses, and its template in dialog units, which
// res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace delete_ok_dialog {
constexpr int ID_KEEP = 101, ID_DELETE = 102;
// The group box whose caption asks the question.
constexpr int ID_QUESTION = 103;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"BUTTON", "Yup", ID_DELETE, 9, 72, 50, 15, PUSH},
    {"BUTTON", "No way!!", ID_KEEP, 9, 32, 51, 18, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Question", -1, 25, 51, 16, 16, ICON},
    {"STATIC", "Question", -1, 6, 54, 16, 16, ICON},
    {"STATIC", "Question", -1, 43, 54, 16, 16, ICON},
    {"BUTTON", "Delete this date?", ID_QUESTION, 1, 2, 68, 26, GROUPBOX},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "DELETEOK", "Confirm", 60, 40, 70, 91, layout::MODAL_WITH_CAPTION, nullptr, 0, layout::ITEMS, ID_KEEP};
// clang-format on
}  // namespace delete_ok_dialog
