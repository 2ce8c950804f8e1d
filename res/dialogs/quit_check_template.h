// The quit check, described once: the names of its buttons, which its procedure
// (app/small_dialogs.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace quit_check_dialog {
constexpr int QUIT_BUTTON = 101;  // "Yes, quit!"
constexpr int STAY_BUTTON = 102;  // "No, stay!"
constexpr int SAVE_BUTTON = 103;  // "Save then quit"

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "Running database is still active!", -1, 47, 2, 119, 8, SS_CENTER},
    {"STATIC", "Are you sure you wish to quit?", -1, 47, 10, 119, 8, SS_CENTER},
    {"STATIC", "", -1, 47, 1, 119, 19, FRAME},
    {"STATIC", "QUESTION", -1, 12, 2, 0, 0, ICON},
    {"STATIC", "QUESTION", -1, 183, 2, 0, 0, ICON},
    {"BUTTON", "Yes, quit!", QUIT_BUTTON, 6, 30, 50, 14, PUSH},
    {"STATIC", "QUESTION", -1, 58, 29, 0, 0, ICON},
    {"BUTTON", "No, stay!", STAY_BUTTON, 78, 30, 43, 14, PUSH},
    {"STATIC", "QUESTION", -1, 124, 29, 0, 0, ICON},
    {"BUTTON", "Save then quit", SAVE_BUTTON, 146, 30, 60, 14, PUSH},
    {"STATIC", "", -1, 2, 22, 209, 30, FRAME},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "QUITCHECK", nullptr, 18, 33, 215, 55, WS_POPUP | WS_SYSMENU | DS_MODALFRAME, nullptr, 0, layout::ITEMS,
    STAY_BUTTON, "Running database is still active! Are you sure you wish to quit?"};
// clang-format on
}  // namespace quit_check_dialog
