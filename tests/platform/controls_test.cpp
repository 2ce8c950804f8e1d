// The controls of a dialog as the program and the user reach them: layout in dialog units,
// edits that take only what fits, radio groups, buttons activated every way a user can,
// list boxes, scroll bars, texts in the program's code page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "dialog_fixture.h"
#include "platform/user/window_internal.h"

using namespace fixture;
using scripted::Step;

namespace {

// Every test that needs the dialog goes through Run, which hands the scripted steps over and then
// shows the dialog modally. The steps run while the dialog is up, so each Inspect lambda sees live
// controls, and the Log it reads covers only what happened before it in that run.
class Controls : public testing::Test {
protected:
    // Register is called before each test, so every test starts from the same setup, whatever
    // order the tests run in.
    void SetUp() override { Register(); }
    // Runs the steps in the test dialog, then closes it with the default button.
    static void Run(std::vector<Step> steps) {
        // The DONE click is appended last so that the steps always run before the dialog closes.
        // Without it, DialogBox would not return to the test.
        steps.push_back(scripted::Click(DONE));
        scripted::ScriptDialog("TESTDIALOG", std::move(steps));
        // The return value checked here is the one the test procedure gives when DONE closes the
        // dialog. Any other value means the script ended some other way.
        EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), 7);
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // reached only when the failure list is not empty.
        EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures().front();
    }
    // GetDlgItemText always ends the buffer with a terminator, as
    // GetDlgItemTextStaysInsideTheBuffer checks. A text of 512 bytes or more comes back cut to
    // 511.
    static std::string Text(HWND dialog, int id) {
        char buffer[512];
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
};

// Each field is converted on its own and rounded to the nearest pixel: x and width by units times
// base width over 4, y and height by units times base height over 8. For example, 160 units at a
// base width of 8 gives 320 pixels, and 167 units at a base height of 16 gives 334.
TEST(DialogUnits, ConvertWithTheFontsBaseUnits) {
    struct Case {
        QRect units;
        QSizeF base;
        QRect pixels;
    } cases[] = {
        {{0, 0, 4, 8}, {8, 16}, {0, 0, 8, 16}},         {{26, 28, 160, 167}, {8, 16}, {52, 56, 320, 334}},
        {{1, 1, 1, 1}, {6, 13}, {2, 2, 2, 2}},           // 1.5 and 1.625 round to 2
        {{3, 5, 7, 3}, {7, 15}, {5, 9, 12, 6}},          // 5.25, 9.375, 12.25, 5.625
        {{42, 8, 42, 12}, {7.4, 14}, {78, 14, 78, 21}},  // fractional base units: 77.7, 21
    };
    // The x of the units goes into the failure message to tell the cases apart, since they share
    // no name.
    for (const Case& c : cases)
        EXPECT_EQ(layer::DialogUnitsToPixels(c.units, c.base), c.pixels) << c.units.x();
}

// The base width is the advance of the 52 letters divided by 52, kept fractional. The height is
// rounded up to whole pixels, so the two differ in how they round.
TEST(DialogUnits, BaseUnitsComeFromTheAverageLetterAndTheHeight) {
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    const QSizeF base = layer::DialogBaseUnits(font);
    const qreal letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_DOUBLE_EQ(base.width() * 52, letters);
    EXPECT_EQ(base.height(), std::ceil(metrics.height()));
}

// The base units are taken from the dialog handle's unitsFont, the same font the layout uses. Both
// the client size (210 by 120 units) and the NOTES rectangle then follow from DialogUnitsToPixels
// with no other offset.
TEST_F(Controls, TheDialogAndItsControlsStandWhereTheTemplateSays) {
    Run({scripted::Inspect([](HWND dialog) {
        const QSizeF base = layer::DialogBaseUnits(dialog->unitsFont);
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, layer::DialogUnitsToPixels({0, 0, 210, 120}, base).width());
        EXPECT_EQ(client.bottom, layer::DialogUnitsToPixels({0, 0, 210, 120}, base).height());
        EXPECT_EQ(layer::WidgetOf(GetDlgItem(dialog, NOTES))->geometry(),
                  layer::DialogUnitsToPixels({120, 75, 80, 22}, base));
        EXPECT_EQ(layer::WidgetOf(dialog)->windowTitle(), "Test dialog");
    })});
}

// A row of 'W's, a wide letter, overflows a narrow box quickly. The limited cases check only that
// what is kept is a non-empty run of 'W's shorter than 200, because the exact count depends on the
// font's metrics.
TEST_F(Controls, EditsWithoutScrollingTakeOnlyWhatFits) {
    const std::string longText(200, 'W');
    struct Case {
        int id;
        bool limited;
    } cases[] = {{LIMITED_EDIT, true}, {WIDE_EDIT, false}, {NOTES, true}};
    for (const Case& c : cases) {
        // Capturing c by reference is fine here: the lambda runs inside Run, within the same loop
        // iteration that owns c.
        Run({scripted::Type(c.id, longText), scripted::Inspect([&](HWND dialog) {
                 const std::string kept = Text(dialog, c.id);
                 if (!c.limited) {
                     EXPECT_EQ(kept, longText);
                     return;
                 }
                 EXPECT_GT(kept.size(), 0u) << c.id;
                 EXPECT_LT(kept.size(), longText.size()) << c.id;
                 EXPECT_EQ(kept, std::string(kept.size(), 'W'));
             })});
    }
}

// Each date is ten characters with a different separator. The limited box must keep all of them,
// which puts its limit at ten characters or more for this font.
TEST_F(Controls, ADateFitsTheBoxDrawnForIt) {
    for (const char* date : {"03/05/1994", "12/31/3000", "02\\29\\1996", "03-05-1994"}) {
        Run({scripted::Type(LIMITED_EDIT, date),
             scripted::Inspect([date](HWND dialog) { EXPECT_EQ(Text(dialog, LIMITED_EDIT), date); })});
    }
}

// The limit holds only for what the user types: the program's 100 'W's are kept whole. The later
// typed text then replaces that content rather than adding to it, and typing nothing empties the
// box.
TEST_F(Controls, TypingReplacesTheTextAndTheProgramMaySetAnyLength) {
    Run({scripted::Inspect([](HWND dialog) {
             const std::string wide(100, 'W');
             SetDlgItemText(dialog, LIMITED_EDIT, wide.c_str());
             EXPECT_EQ(Text(dialog, LIMITED_EDIT), wide);  // the program's own text is not cut
         }),
         scripted::Type(LIMITED_EDIT, "3/5/94"),
         scripted::Inspect([](HWND dialog) { EXPECT_EQ(Text(dialog, LIMITED_EDIT), "3/5/94"); }),
         scripted::Type(LIMITED_EDIT, ""),
         scripted::Inspect([](HWND dialog) { EXPECT_EQ(Text(dialog, LIMITED_EDIT), ""); })});
}

// The texts are set through the API and read back both through the API and straight from the
// QLineEdit. This shows that the conversion to and from the code page happens at the boundary, in
// both directions.
TEST_F(Controls, TextsCrossInTheProgramsCodePage) {
    Run({scripted::Inspect([](HWND dialog) {
        // Every byte of a stored text shows as its character and comes back unchanged.
        SetDlgItemText(dialog, WIDE_EDIT, "caf\xe9 \x80 \x93ok\x94");
        EXPECT_EQ(Text(dialog, WIDE_EDIT), "caf\xe9 \x80 \x93ok\x94");
        EXPECT_EQ(static_cast<QLineEdit*>(layer::WidgetOf(GetDlgItem(dialog, WIDE_EDIT)))->text(),
                  QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cok\xe2\x80\x9d"));
        // What the code page cannot hold becomes '?'.
        static_cast<QLineEdit*>(layer::WidgetOf(GetDlgItem(dialog, WIDE_EDIT)))
            ->setText(QString::fromUtf8("\xe2\x98\x83 snow"));
        // Here the text is set on the widget itself, as a user's edit would be. The API's reader
        // must then turn the character outside the code page into '?'.
        EXPECT_EQ(Text(dialog, WIDE_EDIT), "? snow");
        // Line breaks of a multi-line edit are CR LF both ways.
        SetDlgItemText(dialog, NOTES, "one\r\ntwo");
        EXPECT_EQ(Text(dialog, NOTES), "one\r\ntwo");
    })});
}

// The size counts the terminator: 11 copies all 10 characters, 5 copies 4, and 1 copies none but
// still writes the terminator. The '#' at buffer[size] proves nothing was written past the size.
// The buffer's 16 bytes cover the largest index checked, 11.
TEST_F(Controls, GetDlgItemTextStaysInsideTheBuffer) {
    Run({scripted::Inspect([](HWND dialog) {
        SetDlgItemText(dialog, WIDE_EDIT, "0123456789");
        struct Case {
            int size;
            int copied;
            std::string text;
        } cases[] = {{11, 10, "0123456789"}, {5, 4, "0123"}, {1, 0, ""}};
        for (const Case& c : cases) {
            char buffer[16];
            std::fill(std::begin(buffer), std::end(buffer), '#');
            EXPECT_EQ(GetDlgItemText(dialog, WIDE_EDIT, buffer, c.size), c.copied);
            EXPECT_EQ(std::string(buffer), c.text);
            EXPECT_EQ(buffer[c.size], '#');  // nothing written past the size given
        }
        char none[4] = "abc";
        // For an id with no control, nothing is copied, but the buffer still gets a terminator at
        // its start.
        EXPECT_EQ(GetDlgItemText(dialog, 999, none, 4), 0);
        EXPECT_EQ(none[0], 0);
    })});
}

// The cases show two independent groups: MILES and KILOMETERS, then PRACTICE and COMPETITION. A
// click in one group never clears the other, and the last click within a group wins.
TEST_F(Controls, RadioButtonsCheckThemselvesWithinTheirGroup) {
    struct Case {
        std::vector<int> clicks;
        std::vector<int> checked;
    } cases[] = {
        {{MILES}, {MILES}},
        {{KILOMETERS}, {KILOMETERS}},
        {{MILES, KILOMETERS}, {KILOMETERS}},
        {{MILES, MILES}, {MILES}},  // a second click leaves it checked
        {{MILES, COMPETITION}, {MILES, COMPETITION}},
        {{PRACTICE, COMPETITION, MILES}, {MILES, COMPETITION}},
    };
    // Every radio is checked in every case, so a stray check on a button that was never clicked
    // also fails the case.
    const int radios[] = {MILES, KILOMETERS, PRACTICE, COMPETITION};
    for (const Case& c : cases) {
        std::vector<Step> steps;
        for (int id : c.clicks) steps.push_back(scripted::Click(id));
        steps.push_back(scripted::Inspect([&](HWND dialog) {
            for (int id : radios) {
                const bool expected = std::count(c.checked.begin(), c.checked.end(), id) > 0;
                EXPECT_EQ(IsDlgButtonChecked(dialog, id), expected ? BST_CHECKED : BST_UNCHECKED) << id;
            }
        }));
        // The log is cleared before each run so the WM_COMMAND count covers only this case's
        // clicks. The extra one is the DONE click that Run appends.
        Log().clear();
        Run(steps);
        EXPECT_EQ(Only(WM_COMMAND).size(), c.clicks.size() + 1);  // each click told, then DONE
    }
}

// The log is not cleared in this run, so the empty WM_COMMAND list at the end also requires that
// nothing before the Inspect sent a command.
TEST_F(Controls, TheProgramChecksButtonsWithoutNotifications) {
    Run({scripted::Inspect([](HWND dialog) {
        CheckRadioButton(dialog, MILES, KILOMETERS, KILOMETERS);
        EXPECT_EQ(IsDlgButtonChecked(dialog, KILOMETERS), BST_CHECKED);
        CheckRadioButton(dialog, MILES, KILOMETERS, MILES);
        EXPECT_EQ(IsDlgButtonChecked(dialog, MILES), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, KILOMETERS), BST_UNCHECKED);
        CheckDlgButton(dialog, MILES, BST_UNCHECKED);  // a checked radio can be cleared
        EXPECT_EQ(IsDlgButtonChecked(dialog, MILES), BST_UNCHECKED);
        CheckDlgButton(dialog, VIEW_ALL, BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, VIEW_ALL), BST_CHECKED);
        EXPECT_TRUE(Only(WM_COMMAND).empty());
    })});
}

// One Down press from PRACTICE moves both the focus and the check to COMPETITION, clearing
// PRACTICE. A single key press does both, as in a native group.
TEST_F(Controls, ArrowKeysMoveTheCheckWithinAGroup) {
    Run({scripted::Click(PRACTICE), scripted::Inspect([](HWND dialog) {
             QWidget* practice = layer::WidgetOf(GetDlgItem(dialog, PRACTICE));
             QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QApplication::sendEvent(practice, &down);
             EXPECT_EQ(IsDlgButtonChecked(dialog, COMPETITION), BST_CHECKED);
             EXPECT_EQ(IsDlgButtonChecked(dialog, PRACTICE), BST_UNCHECKED);
             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, COMPETITION));
         })});
}

// Two clicks give two WM_COMMANDs. The first carries the control id with notification code 0 in
// wParam, and the control's handle in lParam.
TEST_F(Controls, ACheckBoxTogglesAndTellsTheDialog) {
    Run({scripted::Click(VIEW_ALL),
         scripted::Inspect([](HWND dialog) { EXPECT_EQ(IsDlgButtonChecked(dialog, VIEW_ALL), BST_CHECKED); }),
         scripted::Click(VIEW_ALL), scripted::Inspect([](HWND dialog) {
             EXPECT_EQ(IsDlgButtonChecked(dialog, VIEW_ALL), BST_UNCHECKED);
             auto commands = Only(WM_COMMAND);
             ASSERT_EQ(commands.size(), 2u);
             EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(VIEW_ALL));  // BN_CLICKED is 0
             EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(GetDlgItem(dialog, VIEW_ALL)));
         })});
}

// The ways a user activates a button, each delivered as the desktop delivers it.
enum class Way { Mouse, Space, Mnemonic, AccessiblePress, AccessibleToggle };

// Activate drives one button in the chosen way, sending real Qt events or accessibility actions
// rather than calling the button's slots. ASSERT_TRUE may appear here only because the function
// returns void; on failure it returns at once without activating anything.
void Activate(HWND dialog, int id, Way way) {
    auto* button = static_cast<QAbstractButton*>(layer::WidgetOf(GetDlgItem(dialog, id)));
    switch (way) {
        // Click returns a step; calling it with the dialog runs that step right away.
        case Way::Mouse: scripted::Click(id)(dialog); return;
        case Way::Space: {
            // The focus is set first because the Space events are sent to the button. Both press
            // and release are sent, since a button clicks on release.
            button->setFocus();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(button, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(button, &release);
            return;
        }
        case Way::Mnemonic: {
            // Alt and the underlined letter, typed while another control has the focus.
            button->window()->activateWindow();
            // Activating the window and processing events lets the activation settle before the
            // key is sent, so that mnemonic handling sees the dialog as the active window.
            QCoreApplication::processEvents();
            QWidget* focus = layer::WidgetOf(GetDlgItem(dialog, WIDE_EDIT));
            focus->setFocus();
            // QKeySequence::mnemonic gives the Alt+letter combination from the '&' in the button's
            // text. Only a press is sent, and it goes to the edit that has the focus, not to the
            // button.
            const QKeyCombination key = QKeySequence::mnemonic(button->text())[0];
            QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
            QApplication::sendEvent(focus, &press);
            return;
        }
        case Way::AccessiblePress:
        case Way::AccessibleToggle: {
            // Both accessible ways go through the button's action interface. Press and toggle must
            // each end in the same single click.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            ASSERT_TRUE(face && face->actionInterface());
            const QString action = way == Way::AccessiblePress ? QAccessibleActionInterface::pressAction()
                                                               : QAccessibleActionInterface::toggleAction();
            face->actionInterface()->doAction(action);
            return;
        }
    }
}

// Five ways times six cases give thirty separate dialog runs. In each, the marks are reset and the
// log cleared first, so exactly one WM_COMMAND must follow the activation.
TEST_F(Controls, EveryWayOfActivatingAButtonIsTheSameClick) {
    // Whatever the way, the dialog hears BN_CLICKED once; an automatic button changes its
    // mark as a click does, and a button the program checks itself stays as the program
    // left it. Marks before: MILES, QUIET and VIEW_ALL checked, the rest unchecked.
    struct Case {
        int id;
        std::vector<int> checkedAfter;
    } cases[] = {
        {KILOMETERS, {KILOMETERS, QUIET, VIEW_ALL}},  // automatic radio: takes the check
        {MILES, {MILES, QUIET, VIEW_ALL}},            // automatic radio: a checked one stays
        {VIEW_ALL, {MILES, QUIET}},                   // automatic check box: toggles
        {LOUD, {MILES, QUIET, VIEW_ALL}},             // the program's radio: unchanged
        {QUIET, {MILES, QUIET, VIEW_ALL}},
        {REMEMBER, {MILES, QUIET, VIEW_ALL}},  // the program's check box: unchanged
    };
    const int buttons[] = {MILES, KILOMETERS, VIEW_ALL, QUIET, LOUD, REMEMBER};
    const Way ways[] = {Way::Mouse, Way::Space, Way::Mnemonic, Way::AccessiblePress, Way::AccessibleToggle};
    for (const Way way : ways) {
        for (const Case& c : cases) {
            // The way appears as its enum index, from 0 for Mouse to 4 for AccessibleToggle.
            SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", button " << c.id);
            Run({scripted::Inspect([&](HWND dialog) {
                // The marks are set through the program's own calls, which send no WM_COMMAND. The
                // log cleared after them then holds only what the activation caused.
                CheckRadioButton(dialog, MILES, KILOMETERS, MILES);
                CheckRadioButton(dialog, QUIET, LOUD, QUIET);
                CheckDlgButton(dialog, VIEW_ALL, BST_CHECKED);
                Log().clear();
                Activate(dialog, c.id, way);
                const auto commands = Only(WM_COMMAND);
                ASSERT_EQ(commands.size(), 1u);
                EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.id, 0));  // BN_CLICKED
                EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(GetDlgItem(dialog, c.id)));
                for (int id : buttons) {
                    const bool checked = std::count(c.checkedAfter.begin(), c.checkedAfter.end(), id) > 0;
                    EXPECT_EQ(IsDlgButtonChecked(dialog, id), checked ? BST_CHECKED : BST_UNCHECKED) << id;
                }
            })});
        }
    }
}

// The hook is given every message. It checks QUIET or LOUD through CheckRadioButton and flips
// REMEMBER itself, so these buttons change only through the program. It returns false for every
// message.
TEST_F(Controls, TheProgramsOwnButtonsFollowWhatItChecks) {
    // A procedure that answers BN_CLICKED as programs with these buttons do.
    before = [](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
        if (message != WM_COMMAND) return false;
        if (LOWORD(wParam) == QUIET || LOWORD(wParam) == LOUD)
            CheckRadioButton(dialog, QUIET, LOUD, LOWORD(wParam));
        if (LOWORD(wParam) == REMEMBER)
            CheckDlgButton(dialog, REMEMBER,
                           IsDlgButtonChecked(dialog, REMEMBER) ? BST_UNCHECKED : BST_CHECKED);
        return false;
    };
    // LOUD toggled through accessibility and REMEMBER pressed with Space each produce one
    // BN_CLICKED. The hook's answers to those clicks set the marks checked next.
    Run({scripted::Inspect([](HWND dialog) {
        Activate(dialog, LOUD, Way::AccessibleToggle);
        Activate(dialog, REMEMBER, Way::Space);
        EXPECT_EQ(IsDlgButtonChecked(dialog, LOUD), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, QUIET), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, REMEMBER), BST_CHECKED);
        // The arrow keys move the focus within the group and click where it lands.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        // Left from LOUD lands on QUIET and clicks it. The hook then moves the check, so QUIET is
        // checked only because the program answered that click.
        QApplication::sendEvent(layer::WidgetOf(GetDlgItem(dialog, LOUD)), &left);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, QUIET));
        EXPECT_EQ(IsDlgButtonChecked(dialog, QUIET), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, LOUD), BST_UNCHECKED);
        // BM_SETCHECK and BM_GETCHECK reach the same mark.
        SendDlgItemMessage(dialog, REMEMBER, BM_SETCHECK, BST_UNCHECKED, 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, REMEMBER, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, REMEMBER), BST_UNCHECKED);
    })});
}

// The accessible name is the button text without its '&', and the accelerator is Alt plus the
// marked letter. DONE's text has no '&', so its accelerator is empty. Only MILES reports checked,
// as set just before the loop.
TEST_F(Controls, AssistiveTechnologySeesTheButtonsAsTheyAre) {
    Run({scripted::Inspect([](HWND dialog) {
        struct Case {
            int id;
            QAccessible::Role role;
            const char* name;
            const char* key;
        } cases[] = {
            {MILES, QAccessible::RadioButton, "Miles", "Alt+M"},
            {VIEW_ALL, QAccessible::CheckBox, "View ALL", "Alt+A"},
            {REMEMBER, QAccessible::CheckBox, "Remember", "Alt+R"},
            {DONE, QAccessible::Button, "I'm done", ""},
        };
        CheckRadioButton(dialog, MILES, KILOMETERS, MILES);
        for (const Case& c : cases) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(layer::WidgetOf(GetDlgItem(dialog, c.id)));
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), c.role) << c.id;
            EXPECT_EQ(face->text(QAccessible::Name).toStdString(), c.name);
            EXPECT_EQ(face->text(QAccessible::Accelerator).toStdString(), c.key);
            EXPECT_EQ(face->state().checked, c.id == MILES) << c.id;
            EXPECT_TRUE(
                face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
        // A disabled button offers nothing and takes nothing.
        EnableWindow(GetDlgItem(dialog, OTHER), FALSE);
        // The log is cleared after EnableWindow so that the empty command list afterwards covers
        // only the accessible press on the disabled button.
        Log().clear();
        QAccessibleInterface* other =
            QAccessible::queryAccessibleInterface(layer::WidgetOf(GetDlgItem(dialog, OTHER)));
        EXPECT_FALSE(
            other->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        other->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(Only(WM_COMMAND).empty());
    })});
}

// The log is not cleared between the steps, so the final check requires that neither the disabling
// nor the click sent a WM_COMMAND.
TEST_F(Controls, DisabledControlsTakeNoClicks) {
    Run({scripted::Inspect([](HWND dialog) {
             EnableWindow(GetDlgItem(dialog, OTHER), FALSE);
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, OTHER)));
         }),
         scripted::Click(OTHER), scripted::Inspect([](HWND) { EXPECT_TRUE(Only(WM_COMMAND).empty()); })});
}

// LB_ADDSTRING returns each line's index: 0, 1, 2. The text length is counted in bytes, so "\x80"
// counts as one. The buffer holds length+1 '#'s, so EXPECT_STREQ also proves that a terminator was
// written.
TEST_F(Controls, ListBoxMessages) {
    Run({scripted::Inspect([](HWND dialog) {
        auto send = [dialog](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
            return SendDlgItemMessage(dialog, LIST, message, wParam, lParam);
        };
        EXPECT_EQ(send(LB_GETCOUNT), 0);
        EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
        const char* lines[] = {"03.10       00:25:00     P    Easy run in the", "b line", "a line \x80"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines[i])), i);
        EXPECT_EQ(send(LB_GETCOUNT), 3);
        EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);  // nothing selected at the start
        for (int i = 0; i < 3; ++i) {
            // Unsorted: the lines stay in the order added.
            const auto length = send(LB_GETTEXTLEN, i);
            EXPECT_EQ(length, static_cast<LRESULT>(std::strlen(lines[i])));
            std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '#');
            EXPECT_EQ(send(LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data())), length);
            EXPECT_STREQ(buffer.data(), lines[i]);
        }
        // Index 3 is one past the last line, so the length request fails with LB_ERR.
        EXPECT_EQ(send(LB_GETTEXTLEN, 3), LB_ERR);
        EXPECT_EQ(send(LB_SETCURSEL, 2), 2);
        EXPECT_EQ(send(LB_GETCURSEL), 2);
        // Selecting index 7 of three lines fails, and the GETCURSEL after it shows that the
        // earlier selection of 2 was cleared as well.
        EXPECT_EQ(send(LB_SETCURSEL, 7), LB_ERR);
        EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
        EXPECT_TRUE(Only(WM_COMMAND).empty());  // the program's own changes are not told
        send(LB_RESETCONTENT);
        EXPECT_EQ(send(LB_GETCOUNT), 0);
        EXPECT_TRUE(Only(WM_COMMAND).empty());
    })});
}

// LB_GETITEMRECT answers where a line lies and where its text begins, also before there is
// any line, so that a program can put what belongs to the lines (column heads) over them.
TEST_F(Controls, AListTellsWhereItsLinesAndTheirTextsAre) {
    // Index 0 answers even on an empty list, giving the rectangle the first line will take; index
    // 1 does not. The comparisons after the two lines are added show that 'before' matched the
    // first line and that lines follow each other with no gap.
    Run({scripted::Inspect([](HWND dialog) {
        HWND list = GetDlgItem(dialog, LIST);
        auto lineRect = [list](int index, RECT& rect) {
            return SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&rect));
        };
        RECT before, first, second, none;
        EXPECT_EQ(lineRect(0, before), 0);
        EXPECT_EQ(lineRect(1, none), LB_ERR);
        for (const char* line : {"MMMM", "MMMM"})
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        EXPECT_EQ(lineRect(0, first), 0);
        EXPECT_EQ(lineRect(1, second), 0);
        EXPECT_EQ(lineRect(2, none), LB_ERR);
        EXPECT_EQ(lineRect(-1, none), LB_ERR);
        // A null rectangle pointer is refused with LB_ERR rather than written to.
        EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, 0, 0), LB_ERR);
        EXPECT_EQ(before.left, first.left);
        EXPECT_EQ(before.top, first.top);
        EXPECT_EQ(second.left, first.left);
        EXPECT_EQ(second.top, first.bottom);
        EXPECT_GT(first.bottom, first.top);

        // The second line's first ink lies at the rectangle's left, within the M's bearing.
        const QImage picture = layer::WidgetOf(list)->grab().toImage();
        // The background is sampled 3 pixels inside the right end of the second line, at its
        // middle row. The short "MMMM" leaves that spot blank.
        const int middle = (second.top + second.bottom) / 2;
        const QRgb background = picture.pixel(second.right - 3, middle);
        int ink = -1;
        const int frame = static_cast<QFrame*>(layer::WidgetOf(list))->frameWidth();  // the border
        // The scan starts just inside the border and goes column by column, over rows 2 pixels in
        // from the line's edges. The first pixel that differs from the background is taken as the
        // first ink.
        for (int x = frame; x < picture.width() && ink < 0; ++x)
            for (int y = second.top + 2; y < second.bottom - 2 && ink < 0; ++y)
                if (picture.pixel(x, y) != background) ink = x;
        EXPECT_GE(ink, second.left);
        EXPECT_LE(ink, second.left + 2);
    })});
}

// A control moved in its dialog: where it lands, in the dialog's client coordinates and on
// the screen, and points taken from one window's coordinates to another's.
TEST_F(Controls, AControlMovesWithinItsDialog) {
    // The control is moved to x 10, y 20, with width 100 and height 50. Its Qt geometry must be
    // exactly that, since controls are placed in their dialog's client coordinates.
    Run({scripted::Inspect([](HWND dialog) {
        HWND list = GetDlgItem(dialog, LIST);
        EXPECT_TRUE(MoveWindow(list, 10, 20, 100, 50, TRUE));
        EXPECT_EQ(layer::WidgetOf(list)->geometry(), QRect(10, 20, 100, 50));
        RECT outer;
        ASSERT_TRUE(GetWindowRect(list, &outer));
        POINT corners[2] = {{outer.left, outer.top}, {outer.right, outer.bottom}};
        // GetWindowRect is in screen coordinates, so mapping from the screen (null) into the
        // dialog gives back the corners (10, 20) and (10+100, 20+50) = (110, 70).
        MapWindowPoints(nullptr, dialog, corners, 2);
        EXPECT_EQ(corners[0].x, 10);
        EXPECT_EQ(corners[0].y, 20);
        EXPECT_EQ(corners[1].x, 110);
        EXPECT_EQ(corners[1].y, 70);
        POINT origin = {0, 0};
        // The return value packs the x shift in its low word and the y shift in its high word.
        // From the list to the dialog that shift is (10, 20).
        EXPECT_EQ(MapWindowPoints(list, dialog, &origin, 1), static_cast<int>(MAKELPARAM(10, 20)));
        EXPECT_EQ(origin.x, 10);
        EXPECT_EQ(origin.y, 20);
        POINT back = {15, 25};
        // Going the other way subtracts the shift: (15, 25) becomes (5, 5).
        MapWindowPoints(dialog, list, &back, 1);
        EXPECT_EQ(back.x, 5);
        EXPECT_EQ(back.y, 5);
        // Dialogs and windows stand where their templates and the program put them.
        EXPECT_FALSE(MoveWindow(dialog, 0, 0, 10, 10, TRUE));
    })});
}

TEST_F(Controls, TheUsersChoiceInAListIsToldToTheDialog) {
    Run({scripted::Inspect([](HWND dialog) {
             for (const char* line : {"one", "two", "three"})
                 SendDlgItemMessage(dialog, LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
         }),
         scripted::ChooseLine(LIST, 1), scripted::DoubleClickLine(LIST, 2),
         scripted::Inspect([](HWND dialog) {
             EXPECT_EQ(SendDlgItemMessage(dialog, LIST, LB_GETCURSEL, 0, 0), 2);
             std::vector<WPARAM> notifications;
             for (const Received& r : Only(WM_COMMAND)) notifications.push_back(r.wParam);
             EXPECT_EQ(notifications,
                       (std::vector<WPARAM>{MAKEWPARAM(LIST, 1), MAKEWPARAM(LIST, 1), MAKEWPARAM(LIST, 2)}));
         })});
}

// A mouse press and release on a part of a scroll bar, as the user does.
void PressOn(QScrollBar* bar, QStyle::SubControl part, int dragBy = 0) {
    // The style option is filled from the bar's own state so that subControlRect returns the part
    // where the bar actually draws it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    const QPointF at = rect.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    // The move is horizontal only, so this is used on a horizontal bar. Without a drag, the
    // release happens at the press point.
    QPointF to = at;
    if (dragBy) {
        to += QPointF(dragBy, 0);
        QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

// Each part must report its own code, then SB_ENDSCROLL, and the bar must not move by itself. The
// range is 1 to 10 with the thumb at 5; 1 is returned as the old position just after the range was
// set.
TEST_F(Controls, ScrollBarActionsReachTheDialogAndTheBarStaysPut) {
    struct Case {
        QStyle::SubControl part;
        int dragBy;
        std::vector<int> codes;
    } cases[] = {
        {QStyle::SC_ScrollBarAddLine, 0, {SB_LINEDOWN, SB_ENDSCROLL}},
        {QStyle::SC_ScrollBarSubLine, 0, {SB_LINEUP, SB_ENDSCROLL}},
        // The areas between the arrows and the thumb: towards the end, towards the start.
        {QStyle::SC_ScrollBarAddPage, 0, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {QStyle::SC_ScrollBarSubPage, 0, {SB_PAGEUP, SB_ENDSCROLL}},
        {QStyle::SC_ScrollBarSlider, 30, {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}},
    };
    for (const Case& c : cases) {
        Run({scripted::Inspect([&c](HWND dialog) {
            HWND bar = GetDlgItem(dialog, SCROLL);
            SetScrollRange(bar, SB_CTL, 1, 10, TRUE);
            EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 1);
            Log().clear();
            PressOn(static_cast<QScrollBar*>(layer::WidgetOf(bar)), c.part, c.dragBy);
            std::vector<int> codes;
            for (const Received& r : Only(WM_HSCROLL)) {
                codes.push_back(LOWORD(r.wParam));
                EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(bar));
            }
            EXPECT_EQ(codes, c.codes);
            if (c.dragBy) {
                // Dragging right from 5 reports a larger thumb position.
                EXPECT_GT(HIWORD(Only(WM_HSCROLL)[0].wParam), 5);
                // The drag reports SB_THUMBTRACK and then SB_THUMBPOSITION with the same position,
                // so the drop reports where the last track left off.
                EXPECT_EQ(HIWORD(Only(WM_HSCROLL)[1].wParam), HIWORD(Only(WM_HSCROLL)[0].wParam));
            }
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);  // only the program moves the bar
            EXPECT_EQ(static_cast<QScrollBar*>(layer::WidgetOf(bar))->sliderPosition(), 5);
        })});
    }
}

// The hook advances the bar by one on each SB_LINEDOWN, as a program does. Starting at 9 of a
// range 1 to 10, one line down lands on 10.
TEST_F(Controls, TheProgramMovesTheBarWithinItsRange) {
    before = [](HWND, UINT message, WPARAM wParam, LPARAM lParam, BOOL&) {
        if (message == WM_HSCROLL && LOWORD(wParam) == SB_LINEDOWN)
            SetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL,
                         GetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL) + 1, TRUE);
        return false;
    };
    Run({scripted::Inspect([](HWND dialog) {
             HWND bar = GetDlgItem(dialog, SCROLL);
             SetScrollRange(bar, SB_CTL, 1, 10, TRUE);
             SetScrollPos(bar, SB_CTL, 9, TRUE);
         }),
         scripted::Scroll(SCROLL, SB_LINEDOWN), scripted::Inspect([](HWND dialog) {
             HWND bar = GetDlgItem(dialog, SCROLL);
             EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
             // SetScrollPos returns the old position, 10, and clamps 40 to the range maximum,
             // which is also 10.
             EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 10);
             EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);  // kept within the range
             // The log is not cleared between steps, so front() is the first scroll and back() the
             // latest. A plain SB_LINEDOWN carries 0 in the high word, while SB_THUMBTRACK carries
             // the position, 4.
             EXPECT_EQ(Only(WM_HSCROLL).front().wParam, static_cast<WPARAM>(SB_LINEDOWN));
         }),
         scripted::Scroll(SCROLL, SB_THUMBTRACK, 4), scripted::Inspect([](HWND) {
             EXPECT_EQ(Only(WM_HSCROLL).back().wParam, MAKEWPARAM(SB_THUMBTRACK, 4));
         })});
}

// Only the label with an '&' gets a buddy, and it is NOTES_TWO. Every other label must have none,
// and exactly one '&Notes:' label must exist.
TEST_F(Controls, AStaticTextsMnemonicBelongsToTheNextControlThatTakesTheFocus) {
    Run({scripted::Inspect([](HWND dialog) {
        int found = 0;
        for (QLabel* label : layer::WidgetOf(dialog)->findChildren<QLabel*>()) {
            if (label->text() == "&Notes:") {
                ++found;
                EXPECT_EQ(label->buddy(), layer::WidgetOf(GetDlgItem(dialog, NOTES_TWO)));
            } else {
                EXPECT_EQ(label->buddy(), nullptr) << label->text().toStdString();  // no '&' of its own
            }
        }
        EXPECT_EQ(found, 1);
    })});
}

TEST_F(Controls, AControlTakesTheFontItIsGiven) {
    Run({scripted::Inspect([](HWND dialog) {
        // The dialog's font describes its controls' texts.
        QWidget* list = layer::WidgetOf(GetDlgItem(dialog, LIST));
        const int textPixels = QFontInfo(list->font()).pixelSize();
        // The dialog's font handle must be the same on repeated requests, so the program can
        // compare it or hand it back.
        const auto dialogFont = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
        ASSERT_NE(dialogFont, nullptr);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)),
                  dialogFont);  // the same one
        LOGFONT description;
        // The '#' fill means any field GetObject left unset, the face name above all, would fail
        // the comparisons. lfHeight is the negative pixel size, which is how a character height
        // without the leading is written.
        std::memset(&description, '#', sizeof description);
        EXPECT_EQ(GetObject(dialogFont, sizeof description, &description),
                  static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, -textPixels);
        EXPECT_EQ(std::string(description.lfFaceName), QFontInfo(list->font()).family().toStdString());

        // A font of the program's own, made and deleted by it; the list keeps what it was given.
        HFONT fixed =
            CreateFont(description.lfHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN | FIXED_PITCH, "COURIER NEW");
        // The list is given the program's Courier New font at the dialog font's height, and the
        // handle is deleted at once. The widget must keep the font it took; here that resolves to
        // the family "Liberation Mono" at the same pixel size.
        SendDlgItemMessage(dialog, LIST, WM_SETFONT, reinterpret_cast<WPARAM>(fixed), FALSE);
        EXPECT_TRUE(DeleteObject(fixed));
        EXPECT_EQ(QFontInfo(list->font()).family(), "Liberation Mono");
        EXPECT_EQ(QFontInfo(list->font()).pixelSize(), textPixels);
        // Not a font: nothing changes. No font: the dialog's own again.
        SendDlgItemMessage(dialog, LIST, WM_SETFONT, reinterpret_cast<WPARAM>(dialog), FALSE);
        EXPECT_EQ(QFontInfo(list->font()).family(), "Liberation Mono");
        SendDlgItemMessage(dialog, LIST, WM_SETFONT, 0, FALSE);
        EXPECT_EQ(list->font(), layer::WidgetOf(dialog)->font());
    })});
}

// The text is stored and returned as given, markup and '&' included. The label's textFormat
// property must be Qt::PlainText, so the markup shows as characters instead of styling.
TEST_F(Controls, StaticTextsAreShownAsPlainText) {
    Run({scripted::Inspect([](HWND dialog) {
        SetDlgItemText(dialog, LABEL, "<b>bold</b> & more");
        char buffer[64];
        GetWindowText(GetDlgItem(dialog, LABEL), buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "<b>bold</b> & more");
        auto* label = layer::WidgetOf(GetDlgItem(dialog, LABEL));
        EXPECT_EQ(label->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    })});
}

}  // namespace
