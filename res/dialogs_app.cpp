// Templates of the shell's small dialogs: About, the quit check, the legal notice, and the
// dialogs of an import: its progress, the years of runs that do not fit, its summary.
#include "res/dialogs.h"

// The templates are laid out by hand, one control a line, in dialog units.
// clang-format off
namespace {
constexpr DWORD FRAME = SS_BLACKFRAME;
constexpr DWORD ICON = SS_ICON;
constexpr DWORD PUSH = BS_PUSHBUTTON | WS_TABSTOP;

const DialogItemTemplate kAbout[] = {
    {"STATIC", "", -1, 39, 12, 78, 16, FRAME},
    {"STATIC", "", -1, 37, 10, 82, 20, FRAME},
    {"STATIC", "Footlog 1.00", -1, 47, 16, 61, 9, SS_CENTER},
    {"STATIC", "DefaultIcon", -1, 12, 12, 0, 0, ICON},
    {"STATIC", "DefaultIcon", -1, 132, 13, 0, 0, ICON},
    {"STATIC", "", -1, 6, 36, 148, 45, SS_BLACKRECT},  // the logo is painted over it
    // The button row follows the logo as closely as the logo follows the title.
    {"BUTTON", "&Back to running", 101, 22, 88, 114, 19, PUSH},
    {"STATIC", "QUESTION", -1, 3, 89, 0, 0, ICON},
    {"STATIC", "QUESTION", -1, 139, 89, 0, 0, ICON},
};

const DialogItemTemplate kQuitCheck[] = {
    {"STATIC", "Running database is still active!", -1, 47, 2, 119, 8, SS_CENTER},
    {"STATIC", "Are you sure you wish to quit?", -1, 47, 10, 119, 8, SS_CENTER},
    {"STATIC", "", -1, 47, 1, 119, 19, FRAME},
    {"STATIC", "QUESTION", -1, 12, 2, 0, 0, ICON},
    {"STATIC", "QUESTION", -1, 183, 2, 0, 0, ICON},
    {"BUTTON", "Yes, quit!", 101, 6, 30, 50, 14, PUSH},
    {"STATIC", "QUESTION", -1, 58, 29, 0, 0, ICON},
    {"BUTTON", "No, stay!", 102, 78, 30, 43, 14, PUSH},
    {"STATIC", "QUESTION", -1, 124, 29, 0, 0, ICON},
    {"BUTTON", "Save then quit", 103, 146, 30, 60, 14, PUSH},
    {"STATIC", "", -1, 2, 22, 209, 30, FRAME},
};

const DialogItemTemplate kLegalese[] = {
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
    {"BUTTON", "I Agree", 101, 86, 150, 50, 14, PUSH},
};
// A line of counts, then the skipped runs and the files that could not be read, one a line.
const DialogItemTemplate kImportSummary[] = {
    {"STATIC", "", 101, 6, 6, 288, 9, SS_LEFT},
    {"LISTBOX", "", 102, 6, 18, 288, 112, WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 125, 136, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// Modeless, over the disabled main window while an import reads its files.
const DialogItemTemplate kImportProgress[] = {
    {"STATIC", "", 101, 8, 9, 164, 9, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Cancel", IDCANCEL, 65, 26, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// The years found, and the three ways on: one year into this database, one database per
// year beside it, or nothing.
const DialogItemTemplate kImportYears[] = {
    {"STATIC", "", 101, 8, 6, 224, 18, SS_LEFT | SS_NOPREFIX},
    {"STATIC", "&Years found:", -1, 8, 30, 84, 8, SS_LEFT},
    {"LISTBOX", "", 102, 8, 40, 84, 104, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "&Import the chosen year", 103, 100, 40, 132, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "The year chosen in the list goes into this database.", -1, 100, 57, 132, 17, SS_LEFT},
    {"BUTTON", "One database &per year", 104, 100, 78, 132, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "", 105, 100, 95, 132, 33, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Cancel", IDCANCEL, 100, 130, 132, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
}  // namespace

const DialogTemplate ABOUTBOX_TEMPLATE = {
    "ABOUTBOX", "Footlog Running Log", 26, 28, 160, 121, WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    nullptr, 0, kAbout, 101};
const DialogTemplate QUITCHECK_TEMPLATE = {
    "QUITCHECK", nullptr, 18, 33, 215, 55, WS_POPUP | WS_SYSMENU | DS_MODALFRAME, nullptr, 0, kQuitCheck,
    102, "Running database is still active! Are you sure you wish to quit?"};
const DialogTemplate LEGALESE_TEMPLATE = {
    "LEGALESE", "LEGALESE", 18, 18, 230, 165, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0, kLegalese, 101};
const DialogTemplate IMPORTSUMMARY_TEMPLATE = {
    "IMPORTSUMMARY", "Import Runs", 20, 20, 300, 156, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0,
    kImportSummary, IDOK};
const DialogTemplate IMPORTPROGRESS_TEMPLATE = {
    "IMPORTPROGRESS", "Import Runs", 40, 40, 180, 48, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, nullptr, 0,
    kImportProgress};
const DialogTemplate IMPORTYEARS_TEMPLATE = {
    "IMPORTYEARS", "Import Runs", 20, 20, 240, 152, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0, kImportYears};
