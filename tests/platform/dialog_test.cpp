// Modal dialogs: the result of EndDialog, the dialog manager's keys, the first focus, and
// what a dialog without its steps does in a scripted test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include "dialog_fixture.h"
#include "platform/layer.h"
#include "platform/user/window_internal.h"

using namespace fixture;
using scripted::Step;

namespace {

class Dialogs : public testing::Test {
protected:
    void SetUp() override { Register(); }
    // Returns the control ids of the WM_COMMANDs in the order received. For example, Esc and then
    // a click on OTHER give {IDCANCEL, 111}.
    static std::vector<int> Commands() {
        std::vector<int> ids;
        for (const Received& r : Only(WM_COMMAND)) ids.push_back(LOWORD(r.wParam));
        return ids;
    }
};

// Used after Esc or the close button to show that neither ends the dialog on its own.
Step StillOpen() {
    return scripted::Inspect([](HWND dialog) {
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_TRUE(layer::WidgetOf(dialog)->isVisible());
    });
}

// Moves the focus through the control's Qt widget rather than through SetFocus.
Step FocusOn(int id) {
    return scripted::Inspect([id](HWND dialog) { layer::WidgetOf(GetDlgItem(dialog, id))->setFocus(); });
}

// The window manager puts the window's icon and its buttons beside the caption (openbox does
// so even for a dialog that asks for none). A dialog too narrow for that and its caption is
// widened, so the caption is shown whole, not cut to "C… m"; its client keeps the template's
// size in the middle. A dialog wide enough keeps its width.
TEST_F(Dialogs, ADialogIsWideEnoughForItsCaption) {
    // The caption is measured with the application font in bold.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    struct Case {
        const char* name;
        int templateWidth, templateHeight;
        bool widened;
    } cases[] = {{"NARROW", 70, 91, true}, {"TESTDIALOG", 210, 120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted::ScriptDialog(
            c.name, {scripted::Inspect([&c, &title](HWND dialog) {
                         QWidget* frame = layer::WidgetOf(dialog);
                         // The client must equal the template's size converted to pixels with the
                         // dialog's own base units, whether or not the frame was widened.
                         const QSize client =
                             layer::DialogUnitsToPixels({0, 0, c.templateWidth, c.templateHeight},
                                                        layer::DialogBaseUnits(dialog->unitsFont))
                                 .size();
                         RECT rect;
                         GetClientRect(dialog, &rect);
                         EXPECT_EQ(QSize(rect.right, rect.bottom), client);
                         // The client sits centred in the frame. For example, a 200-pixel frame
                         // around a 140-pixel client puts it at x = (200 - 140) / 2 = 30.
                         const int left = dialog->paintTarget->mapTo(frame, QPoint(0, 0)).x();
                         EXPECT_EQ(left, (frame->width() - client.width()) / 2);
                         if (!c.widened) {
                             EXPECT_EQ(frame->width(), client.width());
                             return;
                         }
                         // An icon and three buttons as wide as the bar is high.
                         const int bar = title.height();
                         EXPECT_GE(frame->width(), title.horizontalAdvance(frame->windowTitle()) + 4 * bar);
                     }),
                     scripted::Click(DONE)});
        EXPECT_EQ(DialogBox(nullptr, c.name, nullptr, TESTPROC), 7);
    }
}

TEST_F(Dialogs, EndDialogGivesTheResultAndKeysReachTheProcedure) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int result;
        std::vector<int> commands;
    } cases[] = {
        {"click the default button", {scripted::Click(DONE)}, 7, {DONE}},
        {"click the other button", {scripted::Click(OTHER)}, 8, {OTHER}},
        {"Enter presses the default button", {scripted::PressEnter()}, 7, {DONE}},
        {"Enter in an edit presses the default button",
         {FocusOn(WIDE_EDIT), scripted::PressEnter()},
         7,
         {DONE}},
        {"Enter on a focused push button presses it", {FocusOn(OTHER), scripted::PressEnter()}, 8, {OTHER}},
        {"Esc sends IDCANCEL and closes nothing",
         {scripted::PressEscape(), StillOpen(), scripted::Click(OTHER)},
         8,
         {IDCANCEL, OTHER}},
        {"the close button sends IDCANCEL and closes nothing",
         {scripted::Inspect([](HWND dialog) { layer::WidgetOf(dialog)->close(); }), StillOpen(),
          scripted::Click(DONE)},
         7,
         {IDCANCEL, DONE}},
    };
    // The mixed-case names must still find "TESTDIALOG". The log is cleared for each case, but the
    // list of opened dialogs is not.
    for (auto& c : cases) {
        Log().clear();
        scripted::ScriptDialog("testdialog", c.steps);
        EXPECT_EQ(DialogBox(nullptr, "TestDialog", nullptr, TESTPROC), c.result) << c.what;
        EXPECT_EQ(Commands(), c.commands) << c.what;
        EXPECT_TRUE(scripted::Failures().empty()) << c.what;
    }
    // One entry per DialogBox call across all seven cases.
    EXPECT_EQ(scripted::OpenedDialogs().size(), std::size(cases));
}

TEST_F(Dialogs, EnterWithoutADefaultButtonOrFocusedButtonSendsIdOk) {
    // NOCAPTION has no default push button either, so Enter has neither a default nor a focused
    // button and falls back to IDOK, which the hook ends with 5.
    initDialogResult = FALSE;  // no control gets the focus
    before = [](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL& result) {
        if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return false;
        result = EndDialog(dialog, 5);
        return true;
    };
    scripted::ScriptDialog("NOCAPTION", {scripted::PressEnter()});
    EXPECT_EQ(DialogBox(nullptr, "NoCaption", nullptr, TESTPROC), 5);
}

TEST_F(Dialogs, ADialogLeftOpenByItsStepsEndsWithMinusOneAndAFailure) {
    // Escape sends IDCANCEL, which TESTPROC ignores. The dialog is still open when the steps run
    // out, so DialogBox returns -1 and records one failure that names the template.
    scripted::ScriptDialog("TESTDIALOG", {scripted::PressEscape()});
    EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), -1);
    ASSERT_EQ(scripted::Failures().size(), 1u);
    EXPECT_NE(scripted::Failures()[0].find("TESTDIALOG"), std::string::npos);
}

TEST_F(Dialogs, StepsLeftWhenTheDialogEndsAreAFailure) {
    // DONE ends the dialog with 7 before Click(OTHER) can run, and that leftover step counts as
    // one failure.
    scripted::ScriptDialog("TESTDIALOG", {scripted::Click(DONE), scripted::Click(OTHER)});
    EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), 7);
    EXPECT_EQ(scripted::Failures().size(), 1u);
}

TEST_F(Dialogs, AnUnknownTemplateOpensNothing) {
    // An unknown name gives -1 or a null handle without ever calling the procedure, so the log
    // stays empty.
    EXPECT_EQ(DialogBox(nullptr, "NOSUCHDIALOG", nullptr, TESTPROC), -1);
    EXPECT_EQ(CreateDialog(nullptr, "NOSUCHDIALOG", nullptr, TESTPROC), nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(Dialogs, InitDialogComesFirstAndTheProcedureDecidesTheFirstFocus) {
    struct Case {
        BOOL init;
        int setFocus;  // the control the procedure gives the focus in WM_INITDIALOG, or 0
        int focused;   // 0: no control
    } cases[] = {{TRUE, 0, LIMITED_EDIT}, {FALSE, 0, 0}, {FALSE, OTHER, OTHER}};
    for (const Case& c : cases) {
        Log().clear();
        initDialogResult = c.init;
        before = [&c](HWND dialog, UINT message, WPARAM, LPARAM, BOOL& result) {
            if (message != WM_INITDIALOG || !c.setFocus) return false;
            SetFocus(GetDlgItem(dialog, c.setFocus));
            // The result is FALSE in every case that reaches here, telling the dialog manager to
            // leave the focus where the procedure put it.
            result = c.init;
            return true;
        };
        scripted::ScriptDialog("TESTDIALOG", {scripted::Inspect([&c](HWND dialog) {
                                                  HWND focus = GetFocus();
                                                  if (c.focused)
                                                      EXPECT_EQ(focus, GetDlgItem(dialog, c.focused));
                                                  else
                                                      EXPECT_TRUE(focus == nullptr || focus == dialog);
                                              }),
                                              scripted::Click(DONE)});
        DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC);
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().front().message, WM_INITDIALOG);
        // DialogBox passes no init parameter, so lParam is 0.
        EXPECT_EQ(Log().front().lParam, 0);
    }
}

// The button drawn as the default is the one Enter presses: the focused push button, else
// the template's default push button.
TEST_F(Dialogs, TheButtonDrawnAsDefaultIsTheOneEnterPresses) {
    struct Case {
        const char* what;
        int focus;    // 0: the first focus of the dialog
        int drawn;    // the button drawn as the default
        int pressed;  // the result of Enter
    } cases[] = {
        {"an edit has the focus", 0, DONE, 7},
        {"a push button has the focus", OTHER, OTHER, 8},
        {"the focus back on an edit", WIDE_EDIT, DONE, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Step> steps;
        // The third case moves the focus to OTHER and then back to WIDE_EDIT, so the default look
        // must return to DONE.
        if (c.focus == WIDE_EDIT) steps.push_back(FocusOn(OTHER));
        if (c.focus) steps.push_back(FocusOn(c.focus));
        steps.push_back(scripted::Inspect([&c](HWND dialog) {
            for (int id : {DONE, OTHER})
                EXPECT_EQ(scripted::DrawnAsDefault(GetDlgItem(dialog, id)), id == c.drawn) << id;
        }));
        steps.push_back(scripted::PressEnter());
        scripted::ScriptDialog("TESTDIALOG", steps);
        EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), c.pressed);
        EXPECT_TRUE(scripted::Failures().empty());
    }
}

TEST_F(Dialogs, TheOwnerTakesNoInputWhileTheDialogIsOpen) {
    HWND outer = nullptr;
    // The first MILES click opens a nested NOCAPTION dialog owned by the outer one, from inside
    // the outer procedure. The !outer check keeps later clicks from opening another.
    before = [&outer](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
        if (message == WM_COMMAND && LOWORD(wParam) == MILES && !outer) {
            outer = dialog;
            scripted::ScriptDialog("NOCAPTION", {scripted::Inspect([dialog](HWND inner) {
                                                     // While the inner dialog runs, its owner must be
                                                     // disabled.
                                                     EXPECT_FALSE(IsWindowEnabled(dialog));
                                                     EXPECT_EQ(GetParent(inner), dialog);
                                                 }),
                                                 scripted::Click(101)});
            // The inner dialog's button 101 is left unhandled, so it ends with -1 and the one
            // failure expected below.
            EXPECT_EQ(DialogBox(nullptr, "NOCAPTION", dialog, TESTPROC), -1);
        }
        // Returning false lets TESTPROC go on handling the outer dialog's commands, so DONE still
        // ends it with 7.
        return false;
    };
    // The inner dialog's button 101 is not handled, so it stays open until its steps end.
    scripted::ScriptDialog(
        "TESTDIALOG",
        {scripted::Click(MILES), scripted::Inspect([](HWND dialog) { EXPECT_TRUE(IsWindowEnabled(dialog)); }),
         scripted::Click(DONE)});
    EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), 7);
    EXPECT_EQ(scripted::Failures().size(), 1u);  // the inner dialog left open
}

TEST_F(Dialogs, EndDialogInsideInitDialogNeverShowsTheDialog) {
    before = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL& result) {
        if (message != WM_INITDIALOG) return false;
        // Ending the dialog during WM_INITDIALOG must return 3 without painting, and without
        // recording a failure for the missing script.
        EndDialog(dialog, 3);
        result = TRUE;
        return true;
    };
    EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), 3);
    EXPECT_TRUE(Only(WM_PAINT).empty());
    EXPECT_TRUE(scripted::Failures().empty());
}

TEST_F(Dialogs, TheProcedureSeesWmDestroyAndTheHandleDiesWithTheDialog) {
    HWND seen = nullptr;
    scripted::ScriptDialog(
        "TESTDIALOG", {scripted::Inspect([&seen](HWND dialog) { seen = dialog; }), scripted::Click(DONE)});
    DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC);
    // Once DialogBox returns, the handle seen while the dialog was open is no longer a window.
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(Log().back().message, WM_DESTROY);
}

}  // namespace
