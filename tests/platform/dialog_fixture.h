// A small dialog for the layer's tests: one control of every kind the program's templates
// use, buttons that the program checks itself, and a dialog procedure that records what it
// receives.
#pragma once

#include <functional>
#include <vector>

#include "platform/kernel/resource.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"

namespace fixture {

enum : int {
    LIMITED_EDIT = 101,
    WIDE_EDIT = 102,
    MILES = 103,
    KILOMETERS = 104,
    PRACTICE = 105,
    COMPETITION = 106,
    VIEW_ALL = 107,
    LIST = 108,
    SCROLL = 109,
    DONE = 110,   // the default push button: ends the dialog with 7
    OTHER = 111,  // ends the dialog with 8
    NOTES = 112,
    LABEL = 113,
    GROUP = 114,
    NOTES_TWO = 115,  // after the static "&Notes:"
    QUIET = 116,      // radio buttons and a check box that the program checks itself
    LOUD = 117,
    REMEMBER = 118,
};

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything the test procedure received since the test began.
std::vector<Received>& Log();
std::vector<Received> Only(UINT message);
// Lets a test handle a message first; returning true stops the procedure's own handling.
extern std::function<bool(HWND, UINT, WPARAM, LPARAM, BOOL&)> before;
extern BOOL initDialogResult;

BOOL TESTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the templates "TESTDIALOG" (caption, every control), "NOCAPTION" (no caption,
// modal frame), "MODELESS" (visible, no default button) and "NARROW" (70 units wide, caption
// "Confirm", one button DONE), and resets the log.
void Register();

}  // namespace fixture
