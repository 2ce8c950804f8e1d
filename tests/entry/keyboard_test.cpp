// The calendar and its dialogs by keyboard alone: Tab reaches the day grid as one stop,
// the arrow keys move between the days that hold runs, Space and Enter press a day, and
// "Edit...", "Delete..." and "New Run..." act on the day moved to. Esc and the close
// button give the answer that changes nothing in every dialog. What an assistive
// technology hears of the controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <string>
#include <vector>

#include "entry/calendar.h"
#include "entry/enter_data.h"
#include "entry/pick_data.h"
#include "entry/shown_month.h"
#include "platform/layer.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/run_fill.h"

using namespace scripted;

namespace {
constexpr int PREVIOUS = 190, NEXT = 191, EDIT = 192, DELETE = 193, OK = 194, NEW_RUN = 195;
// March 1994 begins on a Tuesday: day k of the month is button 102 + k.
constexpr int DAY5 = 107, DAY8 = 110, DAY12 = 114, DAY19 = 121, DAY26 = 128;

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        Reset();
        ClearRuns();
        chosenMilesUnit = 1;
        shownMonthSet = true;
        shownMonth = 2;
        shownYear = 1994;
        // Days 5, 12 and 26 stand in one column (Saturdays); 8 is a Tuesday.
        FillRuns({{"03/05/1994", 3.0f, 1500, 0, "fifth"},
                  {"03/08/1994", 4.0f, 1800, 0, "eighth"},
                  {"03/12/1994", 5.0f, 2400, 1, "twelfth"},
                  {"03/26/1994", 6.0f, 3000, 0, "twenty-sixth"}});
    }
    void TearDown() override {
        ClearRuns();
        EXPECT_EQ(Failures(), std::vector<std::string>{});
    }
};

std::string ItemText(HWND dialog, int id) {
    char text[300];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

Step ExpectFocus(int id) {
    return Inspect([id](HWND dialog) { EXPECT_EQ(FocusedId(dialog), id); });
}

Step ExpectNotes(const std::string& notes) {
    return Inspect([notes](HWND dialog) { EXPECT_EQ(ItemText(dialog, 205), notes); });
}

// The calendar run by the steps; its result, -2 when the steps left it open (a failure).
int RunCalendar(std::vector<Step> steps) {
    ScriptDialog("Calendar", std::move(steps));
    return DialogBox(nullptr, "Calendar", nullptr, CALENDARDIALOGPROC);
}

TEST_F(KeyboardTest, TabReachesTheDaysAsOneStopAndTheArrowsMoveBetweenThem) {
    const int result = RunCalendar({
        ExpectFocus(PREVIOUS), PressKeys({Key::Tab, Key::Tab}),
        ExpectFocus(DAY5),  // the first day that holds a run
        Press(Key::Down),      ExpectFocus(DAY12),
        Press(Key::Down),
        ExpectFocus(DAY26),  // the 19th has no run: the next week that has one
        Press(Key::Down),
        ExpectFocus(DAY26),  // nothing further down
        Press(Key::Up),        ExpectFocus(DAY12),
        Press(Key::Left),
        ExpectFocus(DAY8),  // along the rows, back over the days without runs
        Press(Key::Left),      ExpectFocus(DAY5),
        Press(Key::Left),      ExpectFocus(DAY5),
        Press(Key::Right),     ExpectFocus(DAY8),
        Press(Key::Tab),
        ExpectFocus(OK),  // out of the grid at once, past its 42 buttons
        Press(Key::BackTab),
        ExpectFocus(DAY8),  // back to the day it left
        Press(Key::BackTab),   ExpectFocus(NEXT),
        Press(Key::Escape),  // closes as OK does
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(OpenedDialogs(), std::vector<std::string>{"CALENDAR"});
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheDay) {
    const int result = RunCalendar({
        PressKeys({Key::Tab, Key::Tab, Key::Space}),
        ExpectNotes("fifth"),
        PressKeys({Key::Right, Key::Enter}),
        ExpectNotes("eighth"),
        Inspect([](HWND dialog) { EXPECT_EQ(ItemText(dialog, 201), "2"); }),
        Click(OK),
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Beeps().empty());
}

// Edit the 12th, delete the 8th and add a run on the 26th, by keys alone: the commands act
// on the day the focus was moved to, pressed or not.
TEST_F(KeyboardTest, EditDeleteAndNewRunByKeysAlone) {
    std::string editedDate, offeredDate;
    ScriptDialog("EnterData", {Inspect([&](HWND dialog) { editedDate = ItemText(dialog, 101); }),
                               Type(108, "twelfth, in the rain"), Press(Key::Enter)});
    // "No way!!" has the focus; Tab goes on to "Yup", which Enter then presses.
    ScriptDialog("Deleteok", {ExpectFocus(101), Press(Key::Tab), ExpectFocus(102), Press(Key::Enter)});
    ScriptDialog("EnterData", {Inspect([&](HWND dialog) { offeredDate = ItemText(dialog, 101); }),
                               Type(102, "2"), Type(105, "00:20.00"), Type(108, "added"), Press(Key::Enter)});
    const int result = RunCalendar({
        // To the 12th, then Tab to OK, Tab to Edit...
        PressKeys({Key::Tab, Key::Tab, Key::Down, Key::Tab, Key::Tab}),
        ExpectFocus(EDIT),
        Press(Key::Enter),
        // Back into the grid, to the 8th, and on to Delete...
        PressKeys({Key::BackTab, Key::BackTab, Key::Left, Key::Tab, Key::Tab, Key::Tab}),
        ExpectFocus(DELETE),
        Press(Key::Enter),
        // To the 26th, and on to New Run...
        PressKeys({Key::BackTab, Key::BackTab, Key::BackTab, Key::Right, Key::Right, Key::Tab, Key::Tab,
                   Key::Tab, Key::Tab}),
        ExpectFocus(NEW_RUN),
        Press(Key::Enter),
        ExpectNotes("There are multiple running entries for this day."),  // the 26th, refreshed
        Press(Key::Escape),
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(editedDate, "03/12/1994");
    EXPECT_EQ(offeredDate, "03/26/1994");
    EXPECT_EQ(TableDates(),
              (std::vector<std::string>{"03/05/1994", "03/12/1994", "03/26/1994", "03/26/1994"}));
    EXPECT_EQ(TableNotes(),
              (std::vector<std::string>{"fifth", "twelfth, in the rain", "twenty-sixth", "added"}));
    EXPECT_EQ(OpenedDialogs(), (std::vector<std::string>{"CALENDAR", "ENTERDATA", "DELETEOK", "ENTERDATA"}));
    EXPECT_TRUE(Beeps().empty());
}

// A run added on the day pressed shows in the details at once: the day now has two.
TEST_F(KeyboardTest, NewRunRefreshesTheDetailsOfTheDayPressed) {
    ScriptDialog("EnterData", {Type(102, "5"), Type(105, "00:40.00"), Click(109)});
    ScriptDialog("EnterData", {Type(101, "03/20/1994"), Type(102, "5"), Type(105, "00:40.00"), Click(109)});
    std::vector<std::string> notes;
    auto readNotes = Inspect([&](HWND dialog) { notes.push_back(ItemText(dialog, 205)); });
    RunCalendar({Click(DAY5), readNotes, Click(NEW_RUN), readNotes, Click(DAY12), Click(NEW_RUN), readNotes,
                 Click(OK)});
    EXPECT_EQ(notes, (std::vector<std::string>{"fifth", "There are multiple running entries for this day.",
                                               "twelfth"}));  // a run on another day leaves it as it was
}

// ---- Esc and the close button -----------------------------------------------------------

// In every dialog of the calendar Esc and the close button give the answer that changes
// nothing, whatever was typed or chosen before, and the table stays as it was.
TEST_F(KeyboardTest, EscAndTheCloseButtonChangeNothing) {
    const std::vector<std::string> dates = TableDates(), notes = TableNotes();
    const std::vector<std::pair<const char*, Step>> ways = {{"Esc", Press(Key::Escape)},
                                                            {"close button", CloseWindow()}};
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // A new run typed whole, an edit of the 12th, a deletion of the 5th, and a pick
        // among two runs of one day.
        ScriptDialog("EnterData", {Type(101, "03/06/1994"), Type(102, "3"), Type(105, "00:30.00"), leave});
        ScriptDialog("EnterData", {Type(102, "9"), Type(108, "changed"), leave});
        ScriptDialog("Deleteok", {leave});
        const int result =
            RunCalendar({Click(NEW_RUN), Click(DAY12), Click(EDIT), Click(DAY5), Click(DELETE), leave});
        EXPECT_EQ(result, 0);
        EXPECT_EQ(TableDates(), dates);
        EXPECT_EQ(TableNotes(), notes);
        EXPECT_EQ(RunTable[2].miles, 5.0f);
    }
    EXPECT_TRUE(Beeps().empty());

    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "one"}, {"03/05/1994", 4.0f, 1800, 0, "two"}});
    const std::size_t openedBefore = OpenedDialogs().size();
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        ScriptDialog("PickData", {ChooseLine(101, 1), leave});
        ScriptDialog("PickData", {leave});
        RunCalendar({Click(DAY5), Click(EDIT), Click(DELETE), Click(OK)});
        EXPECT_EQ(TableNotes(), (std::vector<std::string>{"one", "two"}));
    }
    // Two calendars, each with its two pick lists.
    EXPECT_EQ(OpenedDialogs().size() - openedBefore, 6u);
}

// Which run? opens with its first line chosen: Enter takes it at once, Down the next.
TEST_F(KeyboardTest, WhichRunOpensWithTheFirstLineChosen) {
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "one"}, {"03/05/1994", 4.0f, 1800, 0, "two"}});
    std::vector<std::string> edited;
    auto readNotes = Inspect([&](HWND dialog) { edited.push_back(ItemText(dialog, 108)); });
    ScriptDialog("PickData", {Press(Key::Enter)});
    ScriptDialog("EnterData", {readNotes, Click(110)});
    ScriptDialog("PickData", {Inspect([](HWND dialog) {
                                  EXPECT_EQ(FocusedId(dialog), 101);
                                  EXPECT_EQ(SendDlgItemMessage(dialog, 101, LB_GETCURSEL, 0, 0), 0);
                              }),
                              PressKeys({Key::Down, Key::Enter})});
    ScriptDialog("EnterData", {readNotes, Click(110)});
    // To the 5th, press it, Tab on to "Edit..." and press it twice.
    RunCalendar(
        {PressKeys({Key::Tab, Key::Tab, Key::Space, Key::Tab, Key::Tab, Key::Enter, Key::Enter}), Click(OK)});
    EXPECT_EQ(edited, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Beeps().empty());
}

// Which run? shows a line too wide for its list whole in a tooltip, where the mouse rests on
// it, so that runs of one day that differ only late in their notes can be told apart; a line
// that fits has none.
TEST_F(KeyboardTest, WhichRunShowsALineTooWideWholeInItsTooltip) {
    const std::string longNotes = "Cool-down loop by the river and back past the old mill, then strides";
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "one"}, {"03/05/1994", 4.0f, 1800, 0, longNotes.c_str()}});
    std::vector<std::string> lines, tips;
    bool wide = false;
    ScriptDialog("PickData",
                 {Inspect([&](HWND dialog) {
                      auto* list = qobject_cast<QListWidget*>(layer::WidgetOf(GetDlgItem(dialog, 101)));
                      ASSERT_NE(list, nullptr);
                      for (int line = 0; line < list->count(); ++line) {
                          const QRect place = list->visualItemRect(list->item(line));
                          wide = wide || place.right() > list->viewport()->width();
                          const QPoint rest(4, place.center().y());
                          QHelpEvent help(QEvent::ToolTip, rest, list->viewport()->mapToGlobal(rest));
                          QApplication::sendEvent(list->viewport(), &help);
                          lines.push_back(list->item(line)->text().toStdString());
                          tips.push_back(QToolTip::isVisible() ? QToolTip::text().toStdString() : "");
                      }
                      QToolTip::hideText();
                  }),
                  Click(103)});
    RunCalendar({Click(DAY5), Click(EDIT), Click(OK)});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(wide);  // the long line does not fit its list
    EXPECT_EQ(tips[0], "");
    EXPECT_EQ(tips[1], lines[1]);
    EXPECT_EQ(lines[1].substr(lines[1].size() - longNotes.size()), longNotes);
}

// ---- what a screen reader hears -----------------------------------------------------------

TEST_F(KeyboardTest, ControlsTellTheirNamesRolesAndStates) {
    std::vector<AccessibleFace> days, buttons;
    std::vector<AccessibleFace> entries;
    ScriptDialog("EnterData", {Inspect([&](HWND dialog) {
                                   for (int id : {101, 102, 105, 108, 103, 109})
                                       entries.push_back(AccessibleOf(GetDlgItem(dialog, id)));
                               }),
                               Click(110)});
    RunCalendar({
        PressKeys({Key::Tab, Key::Tab}),
        Inspect([&](HWND dialog) {
            for (int id : {DAY5, DAY5 + 1, DAY12, 134, 101, 136})
                days.push_back(AccessibleOf(GetDlgItem(dialog, id)));
            for (int id : {PREVIOUS, EDIT}) buttons.push_back(AccessibleOf(GetDlgItem(dialog, id)));
        }),
        Click(NEW_RUN),
        Click(OK),
    });
    ASSERT_EQ(days.size(), 6u);
    EXPECT_EQ(days[0].name, "Saturday, March 5, 1994: 1 run");
    EXPECT_EQ(days[0].role, "push button");
    EXPECT_TRUE(days[0].enabled);
    EXPECT_TRUE(days[0].focusable);
    EXPECT_TRUE(days[0].focused);
    EXPECT_EQ(days[1].name, "Sunday, March 6, 1994: no runs");
    EXPECT_FALSE(days[1].enabled);
    EXPECT_EQ(days[2].name, "Saturday, March 12, 1994: 1 run");
    EXPECT_FALSE(days[2].focused);
    EXPECT_EQ(days[3].name, "Friday, April 1, 1994: no runs");  // the next month completes the row
    EXPECT_EQ(days[4].name, "No day");                          // before the 1st
    EXPECT_FALSE(days[4].enabled);
    EXPECT_EQ(days[5].name, "No day");  // a row the month does not reach
    EXPECT_EQ(buttons[0].name, "<");
    EXPECT_EQ(buttons[1].name, "Edit...");
    EXPECT_TRUE(buttons[1].focusable);

    ASSERT_EQ(entries.size(), 6u);
    const char* names[] = {"Date of run", "Distance", "Time", "Notes", "Miles", "I'm done"};
    const char* roles[] = {"text", "text", "text", "text", "radio button", "push button"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].role, roles[i]);
    }
}

TEST_F(KeyboardTest, TwoRunsOnADayAreCountedInItsName) {
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "one"}, {"03/05/1994", 4.0f, 1800, 0, "two"}});
    std::string name;
    RunCalendar(
        {Inspect([&](HWND dialog) { name = AccessibleOf(GetDlgItem(dialog, DAY5)).name; }), Click(OK)});
    EXPECT_EQ(name, "Saturday, March 5, 1994: 2 runs");
}

// ---- the month a database opens on ----------------------------------------------------------

// The calendar opens on the month of the newest run whose date is a real day: a stored
// date of a day the month does not have is passed over, however new it looks.
TEST(NewestMonth, ImpossibleDatesArePassedOver) {
    const struct {
        const char* impossible;
        int month;  // 0 January
    } cases[] = {
        {"02/30/1994", 0}, {"02/29/1994", 0}, {"04/31/1994", 0}, {"06/31/1994", 0},
        {"09/31/1994", 0}, {"11/31/1994", 0}, {"01/32/1994", 0}, {"13/01/1994", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impossible);
        FillRuns({{"01/15/1994", 3.0f, 1500, 0, ""}, {c.impossible, 3.0f, 1500, 0, ""}});
        ShowMonthOfNewestRun();
        EXPECT_EQ(shownYear, 1994);
        EXPECT_EQ(shownMonth, c.month);
    }
    // The last days each month does have still count.
    FillRuns({{"01/15/1994", 3.0f, 1500, 0, ""},
              {"02/28/1994", 3.0f, 1500, 0, ""},
              {"02/29/1996", 3.0f, 1500, 0, ""}});
    ShowMonthOfNewestRun();
    EXPECT_EQ(shownMonth, 1);
    EXPECT_EQ(shownYear, 1996);
    ClearRuns();
}

}  // namespace
