// Templates of the run-entry dialogs: entering a run, the month calendar, choosing one of a
// day's runs and confirming a deletion.
#include "res/dialogs.h"

// The templates are laid out by hand, one control a line, in dialog units.
// clang-format off
namespace {
// Shorthand styles, so each template line names what a control is in a word. They sit in the
// unnamed namespace, so they are seen only in this file.
constexpr DWORD FRAME = SS_BLACKFRAME;
constexpr DWORD ICON = SS_ICON;
constexpr DWORD PUSH = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD EDIT = ES_LEFT | WS_BORDER | WS_TABSTOP;
// An auto radio button checks itself and clears the others of its group when clicked. So where a
// group starts and ends (WS_GROUP) decides which buttons exclude each other.
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
constexpr DWORD GROUPBOX = BS_GROUPBOX;

const DialogItemTemplate kEnterData[] = {
    {"EDIT", "", 101, 13, 20, 42, 12, EDIT | WS_GROUP},
    {"STATIC", "Date of run:", -1, 14, 10, 39, 8, SS_LEFT | WS_GROUP},
    {"EDIT", "", 102, 77, 20, 42, 12, EDIT | WS_GROUP},
    {"STATIC", "Distance:", -1, 83, 10, 35, 8, SS_LEFT | WS_GROUP},
    {"BUTTON", "&Miles", 103, 76, 36, 28, 12, RADIO | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "&Kilometres", 104, 76, 48, 46, 12, RADIO},
    {"STATIC", "", -1, 71, 7, 55, 57, FRAME | WS_GROUP},
    {"STATIC", "", -1, 6, 7, 56, 57, FRAME},
    {"STATIC", "", -1, 136, 7, 57, 57, FRAME},
    {"EDIT", "", 105, 142, 21, 44, 12, EDIT | WS_GROUP},
    {"STATIC", "Time:", -1, 152, 11, 23, 8, SS_LEFT | WS_GROUP},
    {"STATIC", "HH:MM.SS", -1, 146, 41, 38, 8, SS_LEFT},
    {"STATIC", "MM/DD/YYYY", -1, 11, 41, 46, 8, SS_LEFT},
    {"BUTTON", "&Practice", 106, 76, 72, 44, 12, RADIO | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "&Competition", 107, 130, 72, 53, 12, RADIO},
    {"STATIC", "", -1, 63, 69, 129, 18, FRAME | WS_GROUP},
    {"EDIT", "", 108, 63, 99, 128, 22, EDIT | ES_MULTILINE | WS_GROUP},
    {"BUTTON", "I'm done", 109, 8, 69, 46, 22, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Nevermind", 110, 8, 95, 46, 24, PUSH | WS_GROUP},
    {"STATIC", "Notes:", -1, 112, 89, 25, 8, SS_LEFT | WS_GROUP},
};

// The day grid: row r, column c is button 101 + 7r + c at 7 + 28c, 25 + 15r. The days are
// one group with one tab stop, so Tab reaches the grid once and the arrow keys move in it;
// each day tells the calendar when it gets the focus.
#define DAY(r, c)                                                                                 \
    {"BUTTON", "", 101 + 7 * (r) + (c), 7 + 28 * (c), 25 + 15 * (r), 28, 14,                      \
     BS_PUSHBUTTON | BS_NOTIFY | ((r) == 0 && (c) == 0 ? WS_GROUP | WS_TABSTOP : 0)}
// One grid row of seven days. Six rows give ids 101 to 142 (101 + 7·5 + 6). For example, row 2,
// column 3 is button 118 at x 91, y 55. These ids stay below the 190s and 200s used by the
// calendar's other controls.
#define WEEK(r)                                                                                   \
    DAY(r, 0), DAY(r, 1), DAY(r, 2), DAY(r, 3), DAY(r, 4), DAY(r, 5), DAY(r, 6)
// Ids 201 to 205 are the readouts under "Run #", "Mileage", "Pace", "Time" and "Notes". The six
// "Mi" boxes (206 to 211) sit beside the six grid rows, with y running 27 to 100 against the rows'
// 25 to 100. 200 is the month title between the arrow buttons 190 and 191. The grid's 42 buttons
// come between the arrows and the right-hand frame in item order, which is also tab order.
const DialogItemTemplate kCalendar[] = {
    {"STATIC", "  Sun        Mon       Tues     Wed     Thurs      Fri        Sat", -1, 6, 16, 190, 8, SS_LEFT},
    {"STATIC", "Month", 200, 53, 3, 93, 10, SS_CENTER | WS_BORDER},
    {"BUTTON", "<", 190, 33, 1, 17, 14, PUSH},
    {"BUTTON", ">", 191, 149, 1, 17, 14, PUSH},
    WEEK(0), WEEK(1), WEEK(2), WEEK(3), WEEK(4), WEEK(5),
    {"STATIC", "", -1, 209, 22, 34, 94, FRAME},
    {"STATIC", "Weekly Mileages", 212, 206, 4, 42, 18, SS_CENTER},
    {"STATIC", "Mi", 206, 215, 27, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", 207, 215, 42, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", 208, 215, 57, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", 209, 215, 72, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", 210, 215, 86, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", 211, 215, 100, 22, 11, SS_LEFT | WS_BORDER},
    {"BUTTON", "Run #", -1, 5, 115, 28, 22, GROUPBOX},
    {"STATIC", "", 201, 8, 125, 22, 10, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Mileage", 213, 37, 115, 34, 22, GROUPBOX},
    {"STATIC", "", 202, 41, 125, 24, 10, SS_LEFT},
    {"BUTTON", "Pace", -1, 75, 115, 36, 22, GROUPBOX},
    {"STATIC", "", 203, 77, 125, 31, 10, SS_LEFT},
    {"BUTTON", "Time", -1, 115, 115, 36, 22, GROUPBOX},
    {"STATIC", "", 204, 118, 125, 31, 10, SS_LEFT},
    {"BUTTON", "Notes", -1, 154, 115, 89, 60, GROUPBOX},
    {"STATIC", "", 205, 157, 124, 83, 46, SS_LEFT},
    {"STATIC", "", -1, 6, 144, 144, 30, FRAME},
    {"STATIC", "RIGHT_HAND", -1, 12, 152, 16, 16, ICON},
    {"BUTTON", "OK", 194, 39, 147, 26, 12, PUSH},
    {"BUTTON", "Edit...", 192, 73, 147, 27, 12, PUSH},
    {"BUTTON", "Delete...", 193, 108, 147, 37, 12, PUSH},
    {"BUTTON", "New Run...", 195, 52, 161, 66, 11, PUSH},
};
#undef WEEK
#undef DAY

// Holds the list 101 and the buttons Continue (102) and Nevermind (103). 103 is also the id the
// template names after this table.
const DialogItemTemplate kPickData[] = {
    {"LISTBOX", "Date and Notes", 101, 3, 29, 169, 31, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "Continue...", 102, 4, 64, 44, 22, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Nevermind", 103, 122, 65, 47, 21, PUSH},
    {"STATIC", "right_hand", -1, 86, 68, 16, 16, ICON},
    {"STATIC", "left_hand", -1, 63, 68, 16, 16, ICON},
    {"STATIC", "", -1, 56, 64, 55, 23, FRAME},
    // The program lines the heads up with the list's columns (104).
    {"STATIC", "Mileage   Time    Prac/Comp  Notes", 104, 5, 20, 158, 8, SS_LEFT},
    {"STATIC", "There is more than one run on the day you selected.  Please select one:", -1, 4, 1, 166, 16,
     SS_CENTER},
};

// Item order is tab order, so "Yup" (102) comes before "No way!!" (101) although it sits lower.
// "No way!!" is the default push button, and its id 101 is the one the template names after the
// table. The group box 103 holds the question text.
const DialogItemTemplate kDeleteOk[] = {
    {"BUTTON", "Yup", 102, 9, 72, 50, 15, PUSH},
    {"BUTTON", "No way!!", 101, 9, 32, 51, 18, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Question", -1, 25, 51, 16, 16, ICON},
    {"STATIC", "Question", -1, 6, 54, 16, 16, ICON},
    {"STATIC", "Question", -1, 43, 54, 16, 16, ICON},
    {"BUTTON", "Delete this date?", 103, 1, 2, 68, 26, GROUPBOX},
};

// Declared after the item tables and before the templates, the only place it is used in this file.
constexpr DWORD MODAL_WITH_CAPTION = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
}  // namespace

// The only template here with DS_SETFONT, and so the only one that names a face and size
// ("System", 10). The others pass nullptr and 0.
const DialogTemplate ENTERDATA_TEMPLATE = {
    "ENTERDATA", "Enter run data", 20, 20, 200, 127, MODAL_WITH_CAPTION | DS_SETFONT, "System", 10, kEnterData,
    110};
// Has no caption, and shows itself when created through WS_VISIBLE. Its trailing string is given
// as it stands.
const DialogTemplate CALENDAR_TEMPLATE = {
    "CALENDAR", nullptr, 10, 10, 248, 179, WS_POPUP | WS_VISIBLE | WS_BORDER | DS_MODALFRAME, nullptr, 0,
    kCalendar, 194, "Calendar"};
// Modal with a caption. Its trailing id 103 is the Nevermind button.
const DialogTemplate PICKDATA_TEMPLATE = {
    "PICKDATA", "Which run?", 30, 30, 175, 90, MODAL_WITH_CAPTION, nullptr, 0, kPickData, 103};
// Trailing id 101 is "No way!!", the default button.
const DialogTemplate DELETEOK_TEMPLATE = {
    "DELETEOK", "Confirm", 60, 40, 70, 91, MODAL_WITH_CAPTION, nullptr, 0, kDeleteOk, 101};
