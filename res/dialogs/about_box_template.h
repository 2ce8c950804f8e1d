// The About dialog, described once: the name of its button, which its procedure
// (app/small_dialogs.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace about_dialog {
constexpr int BACK_BUTTON = 101;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "", -1, 39, 12, 78, 16, FRAME},
    {"STATIC", "", -1, 37, 10, 82, 20, FRAME},
    {"STATIC", "Footlog 1.00", -1, 47, 16, 61, 9, SS_CENTER},
    {"STATIC", "DefaultIcon", -1, 12, 12, 0, 0, ICON},
    {"STATIC", "DefaultIcon", -1, 132, 13, 0, 0, ICON},
    {"STATIC", "", -1, 6, 36, 148, 45, SS_BLACKRECT},  // the logo is painted over it
    // The button row follows the logo as closely as the logo follows the title.
    {"BUTTON", "&Back to running", BACK_BUTTON, 22, 88, 114, 19, PUSH},
    {"STATIC", "QUESTION", -1, 3, 89, 0, 0, ICON},
    {"STATIC", "QUESTION", -1, 139, 89, 0, 0, ICON},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "ABOUTBOX", "Footlog Running Log", 26, 28, 160, 121, WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    nullptr, 0, layout::ITEMS, BACK_BUTTON};
// clang-format on
}  // namespace about_dialog
