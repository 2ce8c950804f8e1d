// The legal notice, described once: the name of its button, which its procedure
// (app/small_dialogs.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace legalese_dialog {
constexpr int AGREE_BUTTON = 101;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC",
     "Footlog 1.00 is free software. You may use it, copy it and give copies to others, at home or at "
     "work, without paying anything.",
     -1, 6, 5, 209, 25, SS_LEFT},
    {"STATIC",
     "You may change Footlog and share changed copies, as long as these terms go with every copy and "
     "the changes are marked as yours.",
     -1, 6, 31, 209, 24, SS_LEFT},
    {"STATIC",
     "Footlog comes with no warranty of any kind. It is offered as it is, in the hope that it is "
     "useful, but without any promise that it suits a purpose or is free of faults.",
     -1, 6, 58, 211, 34, SS_LEFT},
    {"STATIC",
     "Keep copies of your database files. The authors are not liable for lost runs, lost files or any "
     "other harm that comes from using Footlog.",
     -1, 6, 94, 211, 32, SS_LEFT},
    {"STATIC", "By pressing \"I Agree\" you accept these terms. Happy running!", -1, 10, 131, 217, 16, SS_LEFT},
    {"BUTTON", "I Agree", AGREE_BUTTON, 86, 150, 50, 14, PUSH},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "LEGALESE", "LEGALESE", 18, 18, 230, 165, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0, layout::ITEMS,
    AGREE_BUTTON};
// clang-format on
}  // namespace legalese_dialog
