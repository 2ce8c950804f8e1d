// The calendar dialog driven by the scripted user: the month it shows, the details of a
// clicked day, stepping months, and entering, editing and deleting runs from it.
#include "entry/calendar.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "entry/enter_data.h"
#include "entry/month_grid.h"
#include "entry/shown_month.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/run_fill.h"

using namespace scripted;

namespace {
constexpr int OK = 194, EDIT = 192, DELETE = 193, NEW_RUN = 195, PREVIOUS = 190, NEXT = 191;

class CalendarTest : public testing::Test {
protected:
    void SetUp() override {
        ClearRuns();
        chosenMilesUnit = 1;
    }
    void TearDown() override {
        ClearRuns();
        EXPECT_EQ(Failures(), std::vector<std::string>{});
    }
};

void ShowMonth(int month, int year) {
    shownMonthSet = true;
    shownMonth = month;
    shownYear = year;
}

int RunCalendar(std::vector<Step> steps) {
    steps.push_back(Click(OK));
    ScriptDialog("Calendar", std::move(steps));
    return DialogBox(nullptr, "Calendar", nullptr, CALENDARDIALOGPROC);
}

std::string ItemText(HWND dialog, int id) {
    char text[300];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The grid as flgtool prints it, read from the dialog's own controls.
std::vector<std::string> ShownGrid(HWND dialog) {
    std::vector<std::string> lines{ItemText(dialog, 200)};
    for (int row = 0; row < GRID_ROWS; ++row) {
        std::string line;
        for (int column = 0; column < 7; ++column) {
            const int id = FIRST_DAY_BUTTON + 7 * row + column;
            const std::string text = ItemText(dialog, id);
            char cell[16];
            std::snprintf(cell, sizeof cell, "%3s%c", text.c_str(),
                          !text.empty() && IsWindowEnabled(GetDlgItem(dialog, id)) ? '*' : ' ');
            line += cell;
        }
        lines.push_back(line + "  " + ItemText(dialog, 206 + row));
    }
    return lines;
}

// Fields 201 to 205: run number, miles, pace, time, notes.
std::vector<std::string> Details(HWND dialog) {
    std::vector<std::string> texts;
    for (int id = 201; id <= 205; ++id) texts.push_back(ItemText(dialog, id));
    return texts;
}

Step Read(std::vector<std::string>& into, std::vector<std::string> (*read)(HWND)) {
    return Inspect([&into, read](HWND dialog) { into = read(dialog); });
}

// The lines of the pick list, as the user sees them.
Step ReadPickLines(std::vector<std::string>& into) {
    return Inspect([&into](HWND dialog) {
        const int count = static_cast<int>(SendDlgItemMessage(dialog, 101, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char line[300];
            SendDlgItemMessage(dialog, 101, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
            into.push_back(line);
        }
    });
}

const std::vector<std::string> kNoRunHere = {
    "---", "---", "---", "---",
    "You must select a date within THIS month. Change months to select this date."};
const std::vector<std::string> kSeveralRuns = {"---", "---", "---", "---",
                                               "There are multiple running entries for this day."};
}  // namespace

TEST_F(CalendarTest, ShowsTheMonthWithTheNextMonthsDaysAndWeeklyMileages) {
    FillRuns({{"12/01/1994", 5.0f, 1800, 0, ""},
              {"12/31/1994", 3.1f, 1500, 0, ""},
              {"01/01/1995", 2.0f, 900, 0, ""},
              {"01/07/1995", 1.0f, 600, 0, ""}});
    ShowMonth(11, 1994);
    std::vector<std::string> december, february;
    EXPECT_EQ(RunCalendar({Read(december, ShownGrid), Inspect([](HWND) { ShowMonth(1, 1996); }), Click(NEXT),
                           Click(PREVIOUS), Read(february, ShownGrid)}),
              0);
    EXPECT_EQ(december,
              (std::vector<std::string>{
                  "December, 1994", "                  1*  2   3   -", "  4   5   6   7   8   9  10   0.0",
                  " 11  12  13  14  15  16  17   0.0", " 18  19  20  21  22  23  24   0.0",
                  " 25  26  27  28  29  30  31*  3.1", "  1*  2   3   4   5   6   7*  3.0"}));
    EXPECT_EQ(february,
              (std::vector<std::string>{
                  "February, 1996", "                  1   2   3   -", "  4   5   6   7   8   9  10   0.0",
                  " 11  12  13  14  15  16  17   0.0", " 18  19  20  21  22  23  24   0.0",
                  " 25  26  27  28  29   1   2   0.0", "                              -"}));
}

TEST_F(CalendarTest, ClickingADayShowsItsRun) {
    FillRuns({{"03/01/1994", 26.2f, 11720, 1, "Marathon"},
              {"03/05/1994", 3.1f, 1500, 0, "Easy run in the park"},
              {"03/09/1994", 5.0f, 2400, 0, "a"},
              {"03/09/1994", 6.0f, 2400, 0, "b"},
              {"04/01/1994", 4.0f, 2000, 0, "April fool"}});
    ShowMonth(2, 1994);  // March 1994 begins on a Tuesday: day k is button 102 + k
    std::vector<std::string> oneRun, marathon, severalRuns, nextMonth, emptyDay;
    const std::size_t beepsBefore = Beeps().size();
    RunCalendar({Click(107), Read(oneRun, Details), Click(103), Read(marathon, Details), Click(111),
                 Read(severalRuns, Details), Click(134), Read(nextMonth, Details)});
    EXPECT_EQ(oneRun, (std::vector<std::string>{"2", "3.1", "00:08:03", "00:25:00", "Easy run in the park"}));
    EXPECT_EQ(marathon, (std::vector<std::string>{"1", "26.2", "00:07:27", "03:15:20", "Marathon"}));
    EXPECT_EQ(severalRuns, kSeveralRuns);
    // 1 April is shown and enabled in the last row, but is not a day of this month.
    EXPECT_EQ(nextMonth, kNoRunHere);
    EXPECT_EQ(Beeps().size() - beepsBefore, 1u);
}

// "<" and ">" from every month at a year's ends and next to them.
TEST_F(CalendarTest, StepsOneMonthAtATime) {
    struct Case {
        int month, year, button;
        const char* title;
    } cases[] = {
        {1, 1995, PREVIOUS, "January, 1995"},   {0, 1995, PREVIOUS, "December, 1994"},
        {11, 1994, PREVIOUS, "November, 1994"}, {10, 1994, NEXT, "December, 1994"},
        {11, 1994, NEXT, "January, 1995"},      {0, 1995, NEXT, "February, 1995"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button == NEXT ? "> from " : "< from ") + MONTH_NAMES[c.month]);
        ShowMonth(c.month, c.year);
        std::string title;
        RunCalendar({Click(c.button), Inspect([&](HWND dialog) { title = ItemText(dialog, 200); })});
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(CalendarTest, StepsThroughMonthsAndYears) {
    ShowMonth(0, 1970);
    std::vector<std::string> titles;
    auto title = [&] { return Inspect([&](HWND dialog) { titles.push_back(ItemText(dialog, 200)); }); };
    std::string firstButton;
    RunCalendar({Click(PREVIOUS), title(),
                 Inspect([&](HWND dialog) { firstButton = ItemText(dialog, 102); }),  // a Monday
                 Click(NEXT), title(), Click(NEXT), title()});
    EXPECT_EQ(titles, (std::vector<std::string>{"December, 1969", "January, 1970", "February, 1970"}));
    EXPECT_EQ(firstButton, "1");
    EXPECT_EQ(shownMonth, 1);
    EXPECT_EQ(shownYear, 1970);
}

TEST_F(CalendarTest, TheMonthStartsAtTodayAndIsRemembered) {
    shownMonthSet = false;
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    char expected[40];
    std::snprintf(expected, sizeof expected, "%s, %d", MONTH_NAMES[today.tm_mon], today.tm_year + 1900);
    std::string first, second;
    RunCalendar({Inspect([&](HWND dialog) { first = ItemText(dialog, 200); }), Click(NEXT), Click(NEXT)});
    RunCalendar({Inspect([&](HWND dialog) { second = ItemText(dialog, 200); })});
    EXPECT_EQ(first, expected);
    const int month = (today.tm_mon + 2) % 12;
    std::snprintf(expected, sizeof expected, "%s, %d", MONTH_NAMES[month],
                  today.tm_year + 1900 + (today.tm_mon + 2) / 12);
    EXPECT_EQ(second, expected);
}

TEST_F(CalendarTest, EditAndDeleteNeedAClickedRun) {
    FillRuns({{"03/05/1994", 3.1f, 1500, 0, ""}});
    ShowMonth(2, 1994);
    const std::size_t beepsBefore = Beeps().size();
    std::vector<std::string> said;
    // Before any click, and after a redraw has forgotten the clicked day; each time the
    // details say why nothing happened.
    RunCalendar({Click(EDIT), Click(DELETE), Click(107), Click(NEXT), Click(PREVIOUS), Click(DELETE),
                 Click(EDIT), Read(said, Details)});
    EXPECT_EQ(Beeps().size() - beepsBefore, 4u);
    EXPECT_EQ(said,
              (std::vector<std::string>{"---", "---", "---", "---", "Choose a day that holds a run first."}));
    EXPECT_EQ(OpenedDialogs(), std::vector<std::string>{"CALENDAR"});
    EXPECT_EQ(lastRun, 0);
}

TEST_F(CalendarTest, NewRunIsSortedIntoTheTableAndShown) {
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "first"}, {"03/20/1994", 4.0f, 1500, 0, "later"}});
    ShowMonth(2, 1994);
    ScriptDialog("EnterData", {Type(101, "03/05/1994"), Type(102, "5"), Type(105, "00:40.00"),
                               Type(108, "second"), Click(109)});
    ScriptDialog("EnterData", {Type(101, "03/02/1994"), Type(102, "2"), Type(105, "00:20.00"),
                               Type(108, "early"), Click(109)});
    ScriptDialog("EnterData", {Type(101, "05/02/1994"), Type(102, "2"), Type(105, "00:20.00"),
                               Type(108, "May"), Click(109)});
    std::vector<std::string> grid, details;
    RunCalendar({Click(NEW_RUN), Click(NEW_RUN), Click(NEW_RUN), Read(grid, ShownGrid), Click(107),
                 Read(details, Details)});
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"early", "first", "second", "later", "May"}));
    EXPECT_EQ(grid[0], "March, 1994");  // the calendar stays on its month
    EXPECT_EQ(grid[1], "          1   2*  3   4   5*  -");
    EXPECT_EQ(details, kSeveralRuns);
}

// "New Run..." offers the day last pressed in the shown month; before any press, after a
// step to another month and in a new opening of the calendar, today.
TEST_F(CalendarTest, NewRunOffersThePressedDayOrToday) {
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "a"},
              {"03/20/1994", 4.0f, 1500, 0, "b"},
              {"04/02/1994", 2.0f, 900, 0, ""}});
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    char todayText[48];
    std::snprintf(todayText, sizeof todayText, "%02d/%02d/%04d", today.tm_mon + 1, today.tm_mday,
                  today.tm_year + 1900);
    std::vector<std::string> offered;
    auto offer = [&] {
        ScriptDialog("EnterData",
                     {Inspect([&](HWND dialog) { offered.push_back(ItemText(dialog, 101)); }), Click(110)});
        return Click(NEW_RUN);
    };
    ShowMonth(2, 1994);  // March 1994 begins on a Tuesday: day k is button 102 + k
    // 2 April is enabled in the last row, but it is not a day of March: pressing it changes
    // nothing.
    RunCalendar({offer(), Click(107), offer(), Click(122), Click(135), offer(), Click(NEXT), offer()});
    RunCalendar({offer()});
    EXPECT_EQ(offered,
              (std::vector<std::string>{todayText, "03/05/1994", "03/20/1994", todayText, todayText}));
}

// A run typed in a new run's dialog goes on the day pressed, even when the user only types
// the distance and the time.
TEST_F(CalendarTest, ANewRunOnThePressedDay) {
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "a"}});
    ShowMonth(2, 1994);
    ScriptDialog("EnterData", {Type(102, "5"), Type(105, "00:40.00"), Type(108, "second"), Click(109)});
    std::vector<std::string> details;
    RunCalendar({Click(107), Click(NEW_RUN), Click(107), Read(details, Details)});
    EXPECT_EQ(TableDates(), (std::vector<std::string>{"03/05/1994", "03/05/1994"}));
    EXPECT_EQ(details, kSeveralRuns);
}

TEST_F(CalendarTest, EditingARunKeepsTheTableInDateOrder) {
    FillRuns({{"03/05/1994", 3.0f, 1500, 0, "a"},
              {"03/10/1994", 4.0f, 1500, 0, "b"},
              {"03/20/1994", 5.0f, 1500, 0, "c"}});
    ShowMonth(2, 1994);
    ScriptDialog("EnterData", {Type(101, "03/25/1994"), Click(109)});
    std::vector<std::string> details;
    RunCalendar({Click(107), Click(EDIT), Click(127), Read(details, Details)});
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(TableDates(), (std::vector<std::string>{"03/10/1994", "03/20/1994", "03/25/1994"}));
    EXPECT_EQ(details, (std::vector<std::string>{"3", "3.0", "00:08:19", "00:25:00", "a"}));
}

TEST_F(CalendarTest, A29thOfFebruaryCanBeSeenEditedAndDeleted) {
    FillRuns({{"02/28/1996", 3.0f, 1500, 0, "28th"}, {"02/29/1996", 4.0f, 1800, 0, "leap"}});
    ShowMonth(1, 1996);  // February 1996 begins on a Thursday: the 29th is button 133
    std::string shownDate;
    ScriptDialog("EnterData", {Inspect([&](HWND dialog) { shownDate = ItemText(dialog, 101); }),
                               Type(102, "6"), Click(109)});
    ScriptDialog("Deleteok", {Click(102)});
    std::vector<std::string> details;
    RunCalendar({Click(133), Read(details, Details), Click(EDIT), Click(133), Click(DELETE)});
    EXPECT_EQ(details, (std::vector<std::string>{"2", "4.0", "00:07:30", "00:30:00", "leap"}));
    EXPECT_EQ(shownDate, "02/29/1996");
    EXPECT_EQ(TableNotes(), std::vector<std::string>{"28th"});
}

TEST_F(CalendarTest, DeleteConfirmedOrRefused) {
    FillRuns({{"03/01/1994", 1.0f, 600, 0, "one"},
              {"03/05/1994", 2.0f, 600, 0, "two"},
              {"03/09/1994", 3.0f, 600, 0, "three"}});
    ShowMonth(2, 1994);
    ScriptDialog("Deleteok", {Click(101)});  // "No way!!"
    ScriptDialog("Deleteok", {Click(102)});  // "Yup"
    bool enabledAfterRefusal = false, enabledAfterDelete = true;
    std::vector<std::string> detailsAfterRefusal, detailsAfterDelete;
    RunCalendar({Click(107), Click(DELETE), Inspect([&](HWND dialog) {
                     enabledAfterRefusal = IsWindowEnabled(GetDlgItem(dialog, 107));
                 }),
                 Read(detailsAfterRefusal, Details), Click(DELETE),
                 Inspect([&](HWND dialog) { enabledAfterDelete = IsWindowEnabled(GetDlgItem(dialog, 107)); }),
                 Read(detailsAfterDelete, Details)});
    EXPECT_TRUE(enabledAfterRefusal);
    EXPECT_FALSE(enabledAfterDelete);
    // The kept run is still shown, and still chosen: "Delete..." works without a new click.
    // Once it is gone the fields are empty.
    EXPECT_EQ(detailsAfterRefusal, (std::vector<std::string>{"2", "2.0", "00:05:00", "00:10:00", "two"}));
    EXPECT_EQ(detailsAfterDelete, (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(TableDates(), (std::vector<std::string>{"03/01/1994", "03/09/1994"}));
    EXPECT_EQ(lastRun, 1);
    EXPECT_EQ(LiveBlocks(), 4);
}

// After a run is deleted the details show what is left of its day: its other run, the
// message for several, or nothing.
TEST_F(CalendarTest, AfterADeleteTheDetailsShowTheDaysRemainingRuns) {
    struct Case {
        const char* what;
        int runsOnTheDay;
        std::vector<std::string> details;
    } cases[] = {
        {"one left", 2, {"2", "4.0", "00:05:00", "00:20:00", "b"}},
        {"two left", 3, kSeveralRuns},
        {"none left", 1, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TestRun> runs = {{"03/01/1994", 1.0f, 600, 0, "other day"}};
        const char* notes[] = {"a", "b", "c"};
        for (int i = 0; i < c.runsOnTheDay; ++i)
            runs.push_back({"03/05/1994", 3.0f + static_cast<float>(i), 1200, 0, notes[i]});
        FillRuns(runs);
        ShowMonth(2, 1994);
        if (c.runsOnTheDay > 1) ScriptDialog("PickData", {ChooseLine(101, 0), Click(102)});
        ScriptDialog("Deleteok", {Click(102)});
        std::vector<std::string> details;
        RunCalendar({Click(107), Click(DELETE), Read(details, Details)});
        EXPECT_EQ(details, c.details);
        EXPECT_EQ(static_cast<int>(lastRun), c.runsOnTheDay - 1);
    }
}

// The keyboard never deletes a run by itself: the confirmation opens on "No way!!", drawn
// as the default, so Enter keeps the run; Esc leaves the question open.
TEST_F(CalendarTest, EnterAndEscapeInTheConfirmationKeepTheRun) {
    FillRuns({{"03/05/1994", 2.0f, 600, 0, "only"}});
    ShowMonth(2, 1994);
    bool keepFocused = false, keepDrawn = false, deleteDrawn = true;
    ScriptDialog("Deleteok", {Inspect([&](HWND dialog) {
                                  keepFocused = GetFocus() == GetDlgItem(dialog, 101);
                                  keepDrawn = DrawnAsDefault(GetDlgItem(dialog, 101));
                                  deleteDrawn = DrawnAsDefault(GetDlgItem(dialog, 102));
                              }),
                              PressEscape()});
    ScriptDialog("Deleteok", {PressEnter()});
    RunCalendar({Click(107), Click(DELETE), Click(107), Click(DELETE)});
    EXPECT_TRUE(keepFocused);
    EXPECT_TRUE(keepDrawn);
    EXPECT_FALSE(deleteDrawn);
    EXPECT_EQ(lastRun, 0);
    EXPECT_EQ(TableNotes(), std::vector<std::string>{"only"});
}

TEST_F(CalendarTest, DeletingTheOnlyRun) {
    FillRuns({{"03/05/1994", 2.0f, 600, 0, "only"}});
    ShowMonth(2, 1994);
    ScriptDialog("Deleteok", {Click(102)});
    std::vector<std::string> grid;
    RunCalendar({Click(107), Click(DELETE), Read(grid, ShownGrid)});
    EXPECT_EQ(lastRun, -1);
    EXPECT_EQ(LiveBlocks(), 0);
    for (const std::string& line : grid) EXPECT_EQ(line.find('*'), std::string::npos) << line;
}

TEST_F(CalendarTest, SeveralRunsOfADayAreChosenInThePickList) {
    FillRuns({{"03/01/1994", 1.0f, 600, 0, "before"},
              {"03/05/1994", 3.1f, 1500, 0, "Easy run in the park"},
              {"03/05/1994", 100.0f, 36000, 1, "Ultra"},
              {"03/05/1994", 12.5f, 5400, 0, ""}});
    ShowMonth(2, 1994);
    std::vector<std::string> lines;
    std::string editedDistance;
    bool onTheListAfterTheBeep = false;
    int firstChosen = -1;
    ScriptDialog(
        "PickData",
        {ReadPickLines(lines), Inspect([&](HWND dialog) {
             firstChosen = static_cast<int>(SendDlgItemMessage(dialog, 101, LB_GETCURSEL, 0, 0));
             // With the choice taken away, "Continue..." has nothing to take.
             SendDlgItemMessage(dialog, 101, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
             SetFocus(GetDlgItem(dialog, 102));
         }),
         Click(102),  // nothing chosen: a beep, and the user is put on the list
         Inspect([&](HWND dialog) { onTheListAfterTheBeep = GetFocus() == GetDlgItem(dialog, 101); }),
         ChooseLine(101, 1), Click(102)});
    ScriptDialog("EnterData",
                 {Inspect([&](HWND dialog) { editedDistance = ItemText(dialog, 102); }), Click(110)});
    ScriptDialog("PickData", {Click(103)});  // "Nevermind": nothing happens
    ScriptDialog("PickData", {ChooseLine(101, 2), Click(102)});
    ScriptDialog("Deleteok", {Click(102)});
    const std::size_t beepsBefore = Beeps().size();
    RunCalendar({Click(107), Click(EDIT), Click(107), Click(DELETE), Click(DELETE)});
    EXPECT_EQ(lines, (std::vector<std::string>{"03.10       00:25:00     P    Easy run in the park",
                                               "100.00       10:00:00     C    Ultra",
                                               "12.50       01:30:00     P    "}));
    EXPECT_EQ(firstChosen, 0);  // the list opens with its first line chosen
    EXPECT_EQ(editedDistance, "100");
    EXPECT_EQ(Beeps().size() - beepsBefore, 1u);
    EXPECT_TRUE(onTheListAfterTheBeep);
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"before", "Easy run in the park", "Ultra"}));
    EXPECT_EQ(OpenedDialogs(), (std::vector<std::string>{"CALENDAR", "PICKDATA", "ENTERDATA", "PICKDATA",
                                                         "PICKDATA", "DELETEOK"}));
}

// A file written out of date order can hold a day's runs apart; the pick list must still
// offer only that day's runs, so the choice never reaches a run of another day.
TEST_F(CalendarTest, APickFromATableOutOfDateOrderStaysOnTheDay) {
    FillRuns({{"03/05/1994", 2.0f, 600, 0, "first of the 5th"},
              {"03/01/1994", 1.0f, 600, 0, "the 1st"},
              {"03/05/1994", 3.0f, 600, 0, "second of the 5th"}});
    ShowMonth(2, 1994);
    std::vector<std::string> lines;
    ScriptDialog("PickData", {ReadPickLines(lines), ChooseLine(101, 0), Click(102)});
    ScriptDialog("Deleteok", {Click(102)});
    RunCalendar({Click(107), Click(DELETE)});
    EXPECT_EQ(lines, (std::vector<std::string>{"02.00       00:10:00     P    first of the 5th",
                                               "03.00       00:10:00     P    second of the 5th"}));
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"the 1st", "second of the 5th"}));
}

// 29 February and 1 March of a leap year share a day number, so the date order can put a
// 29 February run between two 1 March runs. The pick list gathers the runs of the clicked
// day wherever they lie, and Edit and Delete act on the very run picked.
TEST_F(CalendarTest, TheRunsOfADayArePickedWhereverTheDateOrderPutsThem) {
    ShowMonth(2, 1992);  // March 1992 begins on a Sunday: the 1st is button 101
    for (const char* run : {"03/01/1992 A", "02/29/1992 B", "03/01/1992 C"})
        ScriptDialog("EnterData", {Type(101, std::string(run, 10)), Type(102, "5"), Type(105, "00:40.00"),
                                   Type(108, run + 11), Click(109)});
    std::vector<std::string> editLines, deleteLines, tableBeforePick;
    std::string editedNotes;
    ScriptDialog("PickData", {ReadPickLines(editLines), ChooseLine(101, 1), Click(102)});
    ScriptDialog("EnterData", {Inspect([&](HWND dialog) { editedNotes = ItemText(dialog, 108); }),
                               Type(108, "C edited"), Click(109)});
    ScriptDialog("PickData", {ReadPickLines(deleteLines), ChooseLine(101, 0), Click(102)});
    ScriptDialog("Deleteok", {Click(102)});
    RunCalendar({Click(NEW_RUN), Click(NEW_RUN), Click(NEW_RUN),
                 Inspect([&](HWND) { tableBeforePick = TableNotes(); }), Click(101), Click(EDIT), Click(101),
                 Click(DELETE)});
    EXPECT_EQ(tableBeforePick, (std::vector<std::string>{"A", "B", "C"}));
    const std::vector<std::string> aAndC = {"05.00       00:40:00     P    A",
                                            "05.00       00:40:00     P    C"};
    EXPECT_EQ(editLines, aAndC);
    EXPECT_EQ(editedNotes, "C");
    EXPECT_EQ(deleteLines, (std::vector<std::string>{"05.00       00:40:00     P    A",
                                                     "05.00       00:40:00     P    C edited"}));
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"B", "C edited"}));
    EXPECT_EQ(TableDates(), (std::vector<std::string>{"02/29/1992", "03/01/1992"}));
}
