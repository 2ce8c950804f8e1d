// The printing progress dialog, described once: the name of its button and its template in
// dialog units, which res/dialogs.cpp lists. Its procedure (print/print_job.cpp) takes every
// command, the button's, Enter's and Esc's, as the order to stop.
#pragma once

#include "res/dialogs/template_parts.h"

namespace print_dialog {
constexpr int ABORT_BUTTON = 101;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"BUTTON", "ABORT PRINTING", ABORT_BUTTON, 28, 44, 80, 13, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Printing...  Please wait a moment...", -1, 9, 14, 118, 10, SS_LEFT},
    {"STATIC", "", -1, 4, 10, 127, 16, FRAME},
    {"STATIC", "", -1, 2, 8, 131, 20, FRAME},
    {"STATIC", "EXCLAMATION", -1, 9, 43, 16, 16, ICON},
    {"STATIC", "EXCLAMATION", -1, 111, 43, 16, 16, ICON},
    {"STATIC", "", -1, 8, 37, 120, 25, FRAME},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "PRINTDIALOG", nullptr, 18, 53, 136, 64, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, nullptr, 0, layout::ITEMS};
// clang-format on
}  // namespace print_dialog
