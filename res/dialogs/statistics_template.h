// The Statistics dialog, described once: the names of its controls, which its procedure
// (stats/statistics_dialog.cpp) uses, and its template in dialog units, which res/dialogs.cpp
// lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace statistics_dialog {
constexpr int FIRST_READOUT = 101;  // 101..113, in the order of the figures
constexpr int FIGURE_ROWS = 13;
constexpr int DONE_BUTTON = 200;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
#define ROW(label, y, labelWidth, row, readoutWidth)                                   \
    {"STATIC", label, -1, 2, y, labelWidth, 8, SS_LEFT},                              \
    {                                                                                  \
        "STATIC", "0", FIRST_READOUT + (row), 124, (y) - 1, readoutWidth, 8, SS_LEFT   \
    }
inline constexpr DialogItemTemplate ITEMS[] = {
    ROW("Total runs", 3, 113, 0, 31),
    ROW("Total miles run", 13, 112, 1, 34),
    ROW("Total KMS run", 23, 115, 2, 34),
    ROW("Longest miles run", 33, 111, 3, 36),
    ROW("Longest KMS run", 43, 111, 4, 33),
    ROW("Length of average run (miles)", 53, 114, 5, 29),
    ROW("Length of average run (KMS)", 63, 112, 6, 35),
    ROW("Best practice pace per mile", 73, 108, 7, 36),
    ROW("Best practice pace per KMS", 83, 108, 8, 32),
    ROW("Best competition pace per mile", 93, 106, 9, 33),
    ROW("Best competition pace per KM", 103, 110, 10, 30),
    ROW("Average pace per mile", 113, 111, 11, 33),
    ROW("Average pace per KM", 123, 95, 12, 33),
    {"STATIC", "", -1, 119, 3, 1, 127, FRAME},
    {"STATIC", "", -1, 5, 133, 159, 20, FRAME},
    {"BUTTON", "Ok, I'm done", DONE_BUTTON, 55, 136, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
#undef ROW
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "STATISTICS", "Statistics", 37, 28, 167, 154, layout::MODAL_WITH_CAPTION, nullptr, 0, layout::ITEMS, DONE_BUTTON};
// clang-format on
}  // namespace statistics_dialog
