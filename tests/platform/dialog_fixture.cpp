// The test dialog's templates and procedure.
#include "dialog_fixture.h"

namespace fixture {

// Laid out by hand, one control a line, in dialog units.
// clang-format off
namespace {

// Shortens the rows below; only controls that carry it are reached by Tab, and in each run of auto
// radio buttons only the first carries it.
constexpr DWORD TAB = WS_TABSTOP;

// Each row gives the control class, its text, its id, x, y, width and height in dialog units, and
// its style. Statics that nothing addresses use id -1. WS_GROUP on QUIET and on REMEMBER starts a
// new group. The plain BS_RADIOBUTTON and BS_CHECKBOX rows are the ones the program checks itself.
const DialogItemTemplate kItems[] = {
    {"EDIT", "", LIMITED_EDIT, 10, 10, 42, 12, WS_BORDER | TAB},  // as wide as the date box
    {"EDIT", "", WIDE_EDIT, 60, 10, 60, 12, WS_BORDER | TAB | ES_AUTOHSCROLL},
    {"BUTTON", "&Miles", MILES, 10, 30, 40, 12, BS_AUTORADIOBUTTON | TAB},
    {"BUTTON", "&Kilometers", KILOMETERS, 10, 42, 50, 12, BS_AUTORADIOBUTTON},
    {"STATIC", "", -1, 5, 28, 60, 30, SS_BLACKFRAME},
    {"BUTTON", "&Practice", PRACTICE, 70, 30, 44, 12, BS_AUTORADIOBUTTON | TAB},
    {"BUTTON", "&Competition", COMPETITION, 70, 42, 53, 12, BS_AUTORADIOBUTTON},
    {"BUTTON", "View &ALL", VIEW_ALL, 130, 30, 43, 12, BS_AUTOCHECKBOX | TAB},
    {"LISTBOX", "", LIST, 10, 60, 100, 30, LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
    {"SCROLLBAR", "", SCROLL, 120, 60, 80, 9, SBS_HORZ},
    {"BUTTON", "I'm done", DONE, 10, 100, 46, 14, BS_DEFPUSHBUTTON | TAB},
    {"BUTTON", "Nevermind", OTHER, 60, 100, 46, 14, BS_PUSHBUTTON | TAB},
    {"EDIT", "", NOTES, 120, 75, 80, 22, ES_MULTILINE | WS_BORDER | TAB},
    {"STATIC", "Label", LABEL, 120, 100, 60, 8, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Group", GROUP, 115, 70, 90, 45, BS_GROUPBOX},
    {"STATIC", "&Notes:", -1, 120, 67, 30, 8, SS_LEFT},
    {"EDIT", "", NOTES_TWO, 150, 66, 50, 10, WS_BORDER | TAB | ES_AUTOHSCROLL},
    {"BUTTON", "&Quiet", QUIET, 125, 14, 38, 10, BS_RADIOBUTTON | TAB | WS_GROUP},
    {"BUTTON", "&Loud", LOUD, 165, 14, 38, 10, BS_RADIOBUTTON},
    {"BUTTON", "&Remember", REMEMBER, 130, 44, 60, 10, BS_CHECKBOX | TAB | WS_GROUP},
};

// The 210 by 120 size is the one dialog_test expects this dialog's client to keep, with no
// widening for its caption.
const DialogTemplate kTestDialog = {"TESTDIALOG", "Test dialog", 10, 10, 210, 120,
                                    WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU, nullptr, 0, kItems};

// Shared by kNoCaption and kModeless. TESTPROC handles neither 101 nor 102, so clicking them
// leaves the dialog open unless a test's hook ends it.
const DialogItemTemplate kPlainItems[] = {
    {"STATIC", "Running database is still active!", -1, 4, 2, 119, 8, SS_CENTER},
    {"BUTTON", "Yes, quit!", 101, 6, 30, 50, 14, BS_PUSHBUTTON | TAB},
    {"BUTTON", "No, stay!", 102, 78, 30, 43, 14, BS_PUSHBUTTON | TAB},
};
// With a null caption the dialog is expected to open frameless, with a border.
const DialogTemplate kNoCaption = {"NOCAPTION", nullptr, 18, 33, 130, 55, WS_POPUP | WS_SYSMENU | DS_MODALFRAME,
                                   nullptr, 0, kPlainItems};
// WS_VISIBLE makes CreateDialog show the dialog at once, without a ShowWindow call.
const DialogTemplate kModeless = {"MODELESS", nullptr, 18, 53, 130, 55, WS_POPUP | WS_VISIBLE | WS_DLGFRAME,
                                  nullptr, 0, kPlainItems};

// As narrow as the delete confirmation, whose caption is short but not as short as the
// dialog is narrow once the window manager has put its buttons beside it.
const DialogItemTemplate kNarrowItems[] = {
    {"BUTTON", "Yup", DONE, 9, 72, 50, 15, BS_PUSHBUTTON | TAB},
};
// The 70 units are too narrow for the caption plus the window manager's buttons, so the
// dialog_test case expects the frame to widen.
const DialogTemplate kNarrow = {"NARROW", "Confirm", 60, 40, 70, 91, WS_POPUP | WS_CAPTION | DS_MODALFRAME, nullptr, 0,
                                kNarrowItems};

}  // namespace
// clang-format on

std::function<bool(HWND, UINT, WPARAM, LPARAM, BOOL&)> before;
// TESTPROC returns this for WM_INITDIALOG. With TRUE the first focus goes to the first tab stop
// (LIMITED_EDIT). With FALSE no control gets it unless the procedure sets it.
BOOL initDialogResult = TRUE;

// A function-local static is built on first use, so it exists before any test runs; Register
// clears it for each test.
std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Copies the matching entries in the order they were received; the result is empty if none match.
std::vector<Received> Only(UINT message) {
    std::vector<Received> out;
    for (const Received& r : Log())
        if (r.message == message) out.push_back(r);
    return out;
}

// Every message is logged before the hook runs, so Log also holds the messages a test's hook
// handles.
BOOL TESTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back({message, wParam, lParam});
    BOOL result = FALSE;
    // result starts FALSE, so a hook that returns true without setting it reports the message as
    // not handled.
    if (before && before(dialog, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_INITDIALOG: return initDialogResult;
        case WM_COMMAND:
            // For example, a WM_COMMAND whose low word is 110 ends the dialog with 7, and the
            // procedure returns EndDialog's BOOL as the handled flag.
            if (LOWORD(wParam) == DONE) return EndDialog(dialog, 7);
            if (LOWORD(wParam) == OTHER) return EndDialog(dialog, 8);
            return FALSE;
        default: return FALSE;
    }
}

// Called from each test's SetUp, so a hook, an init result or log entries left by an earlier test
// can't leak into the next one.
void Register() {
    scripted::AddTestDialog(kTestDialog);
    scripted::AddTestDialog(kNoCaption);
    scripted::AddTestDialog(kModeless);
    scripted::AddTestDialog(kNarrow);
    Log().clear();
    before = nullptr;
    initDialogResult = TRUE;
}

}  // namespace fixture
