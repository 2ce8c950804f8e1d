// The template of the All Years dialog: the years of a log over its records.
#include "res/dialogs.h"

// The templates are laid out by hand, one control a line, in dialog units.
// clang-format off
namespace {
const DialogItemTemplate kAllYears[] = {
    // The program lines the heads (103, 104) up with their lists' columns.
    {"STATIC", "", 103, 4, 4, 340, 8, SS_LEFT | SS_NOPREFIX},
    {"LISTBOX", "", 101, 4, 13, 372, 104, WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {"STATIC", "", 104, 4, 122, 340, 8, SS_LEFT | SS_NOPREFIX},
    {"LISTBOX", "", 102, 4, 131, 372, 52, WS_BORDER | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 165, 188, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
}  // namespace

const DialogTemplate ALLYEARS_TEMPLATE = {
    "ALLYEARS", "All Years", 10, 10, 380, 206, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0, kAllYears, IDOK};
