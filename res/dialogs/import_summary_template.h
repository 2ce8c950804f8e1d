// The summary of an import, described once: the names of its controls, which its procedure
// (app/exchange_commands.cpp) uses, and its template in dialog units, which res/dialogs.cpp
// lists. A line of counts, then the skipped runs and the files that could not be read, one
// a line.
#pragma once

#include "res/dialogs/template_parts.h"

namespace import_summary_dialog {
constexpr int COUNTS_TEXT = 101;
constexpr int SKIPPED_LIST = 102;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "", COUNTS_TEXT, 6, 6, 288, 9, SS_LEFT},
    {"LISTBOX", "", SKIPPED_LIST, 6, 18, 288, 112, WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 125, 136, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "IMPORTSUMMARY", "Import Runs", 20, 20, 300, 156, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0,
    layout::ITEMS, IDOK};
// clang-format on
}  // namespace import_summary_dialog
