// The dialog that enters or edits a run, described once: the names of its controls, which
// its procedure (entry/enter_data.cpp) uses, and its template in dialog units, which
// res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace enter_data_dialog {
constexpr int ID_DATE = 101, ID_DISTANCE = 102, ID_MILES = 103, ID_KILOMETRES = 104, ID_TIME = 105;
constexpr int ID_PRACTICE = 106, ID_COMPETITION = 107, ID_NOTES = 108, ID_DONE = 109, ID_NEVERMIND = 110;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"EDIT", "", ID_DATE, 13, 20, 42, 12, EDIT | WS_GROUP},
    {"STATIC", "Date of run:", -1, 14, 10, 39, 8, SS_LEFT | WS_GROUP},
    // A distance scrolls, so that a number of many digits keeps its unit ("12.34567 km").
    {"EDIT", "", ID_DISTANCE, 77, 20, 42, 12, EDIT | ES_AUTOHSCROLL | WS_GROUP},
    {"STATIC", "Distance:", -1, 83, 10, 35, 8, SS_LEFT | WS_GROUP},
    {"BUTTON", "&Miles", ID_MILES, 76, 36, 28, 12, RADIO | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "&Kilometres", ID_KILOMETRES, 76, 48, 46, 12, RADIO},
    {"STATIC", "", -1, 71, 7, 55, 57, FRAME | WS_GROUP},
    {"STATIC", "", -1, 6, 7, 56, 57, FRAME},
    {"STATIC", "", -1, 136, 7, 57, 57, FRAME},
    {"EDIT", "", ID_TIME, 142, 21, 44, 12, EDIT | WS_GROUP},
    {"STATIC", "Time:", -1, 152, 11, 23, 8, SS_LEFT | WS_GROUP},
    {"STATIC", "HH:MM.SS", -1, 146, 41, 38, 8, SS_LEFT},
    {"STATIC", "MM/DD/YYYY", -1, 11, 41, 46, 8, SS_LEFT},
    {"BUTTON", "&Practice", ID_PRACTICE, 76, 72, 44, 12, RADIO | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "&Competition", ID_COMPETITION, 130, 72, 53, 12, RADIO},
    {"STATIC", "", -1, 63, 69, 129, 18, FRAME | WS_GROUP},
    {"EDIT", "", ID_NOTES, 63, 99, 128, 22, EDIT | ES_MULTILINE | WS_GROUP},
    {"BUTTON", "I'm done", ID_DONE, 8, 69, 46, 22, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Nevermind", ID_NEVERMIND, 8, 95, 46, 24, PUSH | WS_GROUP},
    {"STATIC", "Notes:", -1, 112, 89, 25, 8, SS_LEFT | WS_GROUP},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "ENTERDATA", "Enter run data", 20, 20, 200, 127, layout::MODAL_WITH_CAPTION | DS_SETFONT, "System", 10,
    layout::ITEMS, ID_NEVERMIND};
// clang-format on
}  // namespace enter_data_dialog
