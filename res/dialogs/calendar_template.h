// The month calendar, described once: the names of its controls, which its procedure
// (entry/calendar.cpp) uses, and its template in dialog units, which res/dialogs.cpp lists.
#pragma once

#include "res/dialogs/template_parts.h"

namespace calendar_dialog {
// The day grid: row r, column c is button FIRST_DAY_BUTTON + 7r + c.
constexpr int FIRST_DAY_BUTTON = 101;
constexpr int ID_PREVIOUS = 190, ID_NEXT = 191, ID_EDIT = 192, ID_DELETE = 193, ID_OK = 194, ID_NEW_RUN = 195;
constexpr int ID_TITLE = 200, ID_RUN_NUMBER = 201, ID_MILEAGE = 202, ID_PACE = 203, ID_TIME = 204,
              ID_NOTES = 205;
constexpr int ID_FIRST_WEEK = 206;  // 206..211, the weekly distances from the top
constexpr int ID_WEEKLY_HEAD = 212, ID_DISTANCE_GROUP = 213;

// The templates are laid out by hand, one control a line.
// clang-format off
namespace layout {
using namespace template_parts;
// The day grid: row r, column c at 7 + 28c, 25 + 15r. The days are one group with one tab
// stop, so Tab reaches the grid once and the arrow keys move in it; each day tells the
// calendar when it gets the focus.
#define DAY(r, c)                                                                                 \
    {"BUTTON", "", FIRST_DAY_BUTTON + 7 * (r) + (c), 7 + 28 * (c), 25 + 15 * (r), 28, 14,         \
     BS_PUSHBUTTON | BS_NOTIFY | ((r) == 0 && (c) == 0 ? WS_GROUP | WS_TABSTOP : 0)}
#define WEEK(r)                                                                                   \
    DAY(r, 0), DAY(r, 1), DAY(r, 2), DAY(r, 3), DAY(r, 4), DAY(r, 5), DAY(r, 6)
inline constexpr DialogItemTemplate ITEMS[] = {
    {"STATIC", "  Sun        Mon       Tues     Wed     Thurs      Fri        Sat", -1, 6, 16, 190, 8, SS_LEFT},
    {"STATIC", "Month", ID_TITLE, 53, 3, 93, 10, SS_CENTER | WS_BORDER},
    {"BUTTON", "<", ID_PREVIOUS, 33, 1, 17, 14, PUSH},
    {"BUTTON", ">", ID_NEXT, 149, 1, 17, 14, PUSH},
    WEEK(0), WEEK(1), WEEK(2), WEEK(3), WEEK(4), WEEK(5),
    {"STATIC", "", -1, 209, 22, 34, 94, FRAME},
    {"STATIC", "Weekly Mileages", ID_WEEKLY_HEAD, 206, 4, 42, 18, SS_CENTER},
    {"STATIC", "Mi", ID_FIRST_WEEK, 215, 27, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", ID_FIRST_WEEK + 1, 215, 42, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", ID_FIRST_WEEK + 2, 215, 57, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", ID_FIRST_WEEK + 3, 215, 72, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", ID_FIRST_WEEK + 4, 215, 86, 22, 11, SS_LEFT | WS_BORDER},
    {"STATIC", "Mi", ID_FIRST_WEEK + 5, 215, 100, 22, 11, SS_LEFT | WS_BORDER},
    {"BUTTON", "Run #", -1, 5, 115, 28, 22, GROUPBOX},
    {"STATIC", "", ID_RUN_NUMBER, 8, 125, 22, 10, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Mileage", ID_DISTANCE_GROUP, 37, 115, 34, 22, GROUPBOX},
    {"STATIC", "", ID_MILEAGE, 41, 125, 24, 10, SS_LEFT},
    {"BUTTON", "Pace", -1, 75, 115, 36, 22, GROUPBOX},
    {"STATIC", "", ID_PACE, 77, 125, 31, 10, SS_LEFT},
    {"BUTTON", "Time", -1, 115, 115, 36, 22, GROUPBOX},
    {"STATIC", "", ID_TIME, 118, 125, 31, 10, SS_LEFT},
    {"BUTTON", "Notes", -1, 154, 115, 89, 60, GROUPBOX},
    {"STATIC", "", ID_NOTES, 157, 124, 83, 46, SS_LEFT},
    {"STATIC", "", -1, 6, 144, 144, 30, FRAME},
    {"STATIC", "RIGHT_HAND", -1, 12, 152, 16, 16, ICON},
    {"BUTTON", "OK", ID_OK, 39, 147, 26, 12, PUSH},
    {"BUTTON", "Edit...", ID_EDIT, 73, 147, 27, 12, PUSH},
    {"BUTTON", "Delete...", ID_DELETE, 108, 147, 37, 12, PUSH},
    {"BUTTON", "New Run...", ID_NEW_RUN, 52, 161, 66, 11, PUSH},
};
#undef WEEK
#undef DAY
}  // namespace layout

inline constexpr DialogTemplate TEMPLATE = {
    "CALENDAR", nullptr, 10, 10, 248, 179, WS_POPUP | WS_VISIBLE | WS_BORDER | DS_MODALFRAME, nullptr, 0,
    layout::ITEMS, ID_OK, "Calendar"};
// clang-format on
}  // namespace calendar_dialog
