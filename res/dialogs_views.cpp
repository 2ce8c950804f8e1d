// Templates of the dialogs that look at the view window: configure, statistics, browse,
// and the printing progress dialog.
#include "res/dialogs.h"

// The templates are laid out by hand, one control a line, in dialog units.
// clang-format off
namespace {
// Shorthand styles for this file's templates only, kept in the unnamed namespace.
constexpr DWORD FRAME = SS_BLACKFRAME;
constexpr DWORD ICON = SS_ICON;
constexpr DWORD MODAL_WITH_CAPTION = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

const DialogItemTemplate kConfigure[] = {
    {"BUTTON", "I'm Done", 105, 32, 90, 66, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "", -1, 5, 86, 98, 23, FRAME},
    {"STATIC", "Number of entries to view", -1, 12, 8, 90, 8, SS_LEFT},
    {"STATIC", "", -1, 5, 6, 100, 71, FRAME},
    {"STATIC", "", 111, 43, 21, 24, 9, SS_CENTER | WS_BORDER},
    {"SCROLLBAR", "", 107, 11, 37, 87, 9, SBS_HORZ | WS_TABSTOP},
    {"BUTTON", "...from &beginning", 108, 14, 49, 88, 12, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "...from &End", 109, 14, 61, 75, 12, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "View &ALL", 110, 116, 19, 43, 12, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"STATIC", "", -1, 111, 10, 47, 29, FRAME},
    {"STATIC", "NOTE: These settings will ONLY affect menu options marked with an asterisk (*).", -1, 112, 45,
     47, 56, SS_LEFT},
    {"STATIC", "RIGHT_HAND", -1, 11, 89, 16, 16, ICON},
};

// One figure per call: a label at x 2, then its readout at x 124, one unit higher, both 8 units
// tall. Rows step 10 units. For example, ROW("Total runs", 3, …, 101, 31) puts the label at y 3
// and readout 101 at y 2.
#define ROW(label, y, labelWidth, id, readoutWidth)                    \
    {"STATIC", label, -1, 2, y, labelWidth, 8, SS_LEFT},               \
    {                                                                  \
        "STATIC", "0", id, 124, (y) - 1, readoutWidth, 8, SS_LEFT      \
    }
// Thirteen rows give readouts 101 to 113, each starting as "0". The 1-unit-wide frame at x 119,
// 127 tall, is a vertical rule between the labels and the readouts. It spans rows y 3 to 130.
const DialogItemTemplate kStatistics[] = {
    ROW("Total runs", 3, 113, 101, 31),
    ROW("Total miles run", 13, 112, 102, 34),
    ROW("Total KMS run", 23, 115, 103, 34),
    ROW("Longest miles run", 33, 111, 104, 36),
    ROW("Longest KMS run", 43, 111, 105, 33),
    ROW("Length of average run (miles)", 53, 114, 106, 29),
    ROW("Length of average run (KMS)", 63, 112, 107, 35),
    ROW("Best practice pace per mile", 73, 108, 108, 36),
    ROW("Best practice pace per KMS", 83, 108, 109, 32),
    ROW("Best competition pace per mile", 93, 106, 110, 33),
    ROW("Best competition pace per KM", 103, 110, 111, 30),
    ROW("Average pace per mile", 113, 111, 112, 33),
    ROW("Average pace per KM", 123, 95, 113, 33),
    {"STATIC", "", -1, 119, 3, 1, 127, FRAME},
    {"STATIC", "", -1, 5, 133, 159, 20, FRAME},
    {"BUTTON", "Ok, I'm done", 200, 55, 136, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
#undef ROW

// The head line (103) sits over the list (101); 102, the default button, is the id the template
// names.
const DialogItemTemplate kBrowse[] = {
    // The program lines the heads up with the list's columns (103).
    {"STATIC", "Num      Date      Pace       Mileage     Time   Prac/Comp     Notes", 103, 4, 1, 260, 8, SS_LEFT},
    {"LISTBOX", "", 101, 3, 11, 292, 136, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "I'm done", 102, 130, 153, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// Two nested frames surround the message, and a third holds the abort button (101) between two
// icons.
const DialogItemTemplate kPrintDialog[] = {
    {"BUTTON", "ABORT PRINTING", 101, 28, 44, 80, 13, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Printing...  Please wait a moment...", -1, 9, 14, 118, 10, SS_LEFT},
    {"STATIC", "", -1, 4, 10, 127, 16, FRAME},
    {"STATIC", "", -1, 2, 8, 131, 20, FRAME},
    {"STATIC", "EXCLAMATION", -1, 9, 43, 16, 16, ICON},
    {"STATIC", "EXCLAMATION", -1, 111, 43, 16, 16, ICON},
    {"STATIC", "", -1, 8, 37, 120, 25, FRAME},
};
}  // namespace

// WS_SYSMENU adds a system menu to the caption. Unlike the other templates here, no id follows the
// item table.
const DialogTemplate CONFIGUREGRAPH_TEMPLATE = {
    "CONFIGUREGRAPH", "Configure...", 8, 36, 165, 112, MODAL_WITH_CAPTION | WS_SYSMENU, nullptr, 0, kConfigure};
const DialogTemplate STATISTICS_TEMPLATE = {
    "STATISTICS", "Statistics", 37, 28, 167, 154, MODAL_WITH_CAPTION, nullptr, 0, kStatistics, 200};
const DialogTemplate BROWSE_TEMPLATE = {
    "BROWSE", "Browse", 8, 19, 296, 169, MODAL_WITH_CAPTION | WS_THICKFRAME, nullptr, 0, kBrowse, 102};
// No caption; WS_VISIBLE shows it as soon as it is created.
const DialogTemplate PRINTDIALOG_TEMPLATE = {
    "PRINTDIALOG", nullptr, 18, 53, 136, 64, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, nullptr, 0, kPrintDialog};
