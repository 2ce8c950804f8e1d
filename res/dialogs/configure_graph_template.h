// The Configure dialog, described once: the names of its controls, which its procedure
// (visuals/configure.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace configure_dialog {
constexpr int ID_DONE = 105;
constexpr int ID_COUNT_BAR = 107;
constexpr int ID_FROM_BEGINNING = 108;
constexpr int ID_FROM_END = 109;
constexpr int ID_VIEW_ALL = 110;
constexpr int ID_COUNT_READOUT = 111;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"BUTTON", "I'm Done", ID_DONE, 32, 90, 66, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "", -1, 5, 86, 98, 23, FRAME},
    {"STATIC", "Number of entries to view", -1, 12, 8, 90, 8, SS_LEFT},
    {"STATIC", "", -1, 5, 6, 100, 71, FRAME},
    {"STATIC", "", ID_COUNT_READOUT, 43, 21, 24, 9, SS_CENTER | WS_BORDER},
    {"SCROLLBAR", "", ID_COUNT_BAR, 11, 37, 87, 9, SBS_HORZ | WS_TABSTOP},
    {"BUTTON", "...from &beginning", ID_FROM_BEGINNING, 14, 49, 88, 12, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "...from &End", ID_FROM_END, 14, 61, 75, 12, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "View &ALL", ID_VIEW_ALL, 116, 19, 43, 12, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"STATIC", "", -1, 111, 10, 47, 29, FRAME},
    {"STATIC", "NOTE: These settings will ONLY affect menu options marked with an asterisk (*).", -1, 112, 45,
     47, 56, SS_LEFT},
    {"STATIC", "RIGHT_HAND", -1, 11, 89, 16, 16, ICON},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "CONFIGUREGRAPH", "Configure...", 8, 36, 165, 112, layout::MODAL_WITH_CAPTION | WS_SYSMENU, nullptr, 0,
    layout::ITEMS};
// clang-format on
}  // namespace configure_dialog
