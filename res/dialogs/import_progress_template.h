// The progress of an import, described once: the name of its text, which its procedure
// (app/import_progress.cpp) uses, and its template in dialog units, which res/dialogs.cpp
// lists. Modeless, over the disabled main window while an import reads its files.
#pragma once

#include "res/dialogs/template_parts.h"

namespace import_progress_dialog {
constexpr int PROGRESS_TEXT = 101;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "", PROGRESS_TEXT, 8, 9, 164, 9, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Cancel", IDCANCEL, 65, 26, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "IMPORTPROGRESS", "Import Runs", 40, 40, 180, 48, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, nullptr, 0,
    layout::ITEMS};
// clang-format on
}  // namespace import_progress_dialog
