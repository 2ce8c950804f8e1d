// The configure dialog, driven through its real controls by the scripted user.
#include "visuals/configure.h"

#include <QAccessible>
#include <QWidget>

#include "graph_support.h"
#include "platform/layer.h"
#include "state/shell.h"

namespace {

// Control ids of the configure dialog, as used by the tests below.
constexpr int DONE = 105, BAR = 107, FROM_BEGINNING = 108, FROM_END = 109, VIEW_ALL = 110, READOUT = 111;

// Reads the text of the count readout. 32 characters is more than the count needs.
std::string Readout(HWND dialog) {
    char text[32];
    GetDlgItemText(dialog, READOUT, text, sizeof text);
    return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class Configure : public testing::Test {
protected:
    void SetUp() override {
        std::vector<TestRun> runs;
        for (int day = 1; day <= 10; ++day) runs.push_back({DateOfDay(day), 3, 1500});
        // 10 runs on days 1 to 10 give the scroll bar its range.
        FillRuns(runs);  // lastRun 9
    }
    void TearDown() override {
        FreeRunTable();
        // Frees the table and marks it empty, so no test sees another test's runs.
        lastRun = -1;
    }
    // Runs the dialog as the main window does; the steps end with "I'm Done".
    void Run(std::vector<scripted::Step> steps) {
        // Each script ends with a click on Done so the dialog always closes. The streamed
        // Failures()[0] is evaluated only when Failures() is not empty, that is, when the
        // expectation fails.
        steps.push_back(scripted::Click(DONE));
        scripted::ScriptDialog("CONFIGUREGRAPH", std::move(steps));
        EXPECT_EQ(DialogBox(appInstance, "ConfigureGraph", nullptr, CONFIGUREDIALOGPROC), 0);
        EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures()[0];
    }
};

TEST_F(Configure, ScrollCodesKeepTheCountInRange) {
    // 10 runs: the bar's range is 1 to 10, and the count stays between 1 and 8 except
    // that the bottom code reaches 9.
    struct Case {
        const char* what;
        int start, code, thumb, count;
    } cases[] = {
        {"line down", 3, SB_LINEDOWN, 0, 4},
        {"line down at 8", 8, SB_LINEDOWN, 0, 8},
        {"line up", 5, SB_LINEUP, 0, 4},
        {"line up at 1", 1, SB_LINEUP, 0, 1},
        {"page down from 1", 1, SB_PAGEDOWN, 0, 8},
        {"page up from 5", 5, SB_PAGEUP, 0, 1},
        {"page up from 15", 15, SB_PAGEUP, 0, 5},
        {"drag to 6", 3, SB_THUMBTRACK, 6, 6},
        {"drag to 10", 3, SB_THUMBTRACK, 10, 8},
        {"drag to 0", 3, SB_THUMBTRACK, 0, 1},
        {"thumb released", 3, SB_THUMBPOSITION, 7, 3},
        {"top", 6, SB_TOP, 0, 1},
        {"bottom", 3, SB_BOTTOM, 0, 9},
        {"end of scrolling", 4, SB_ENDSCROLL, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        // The fields are in the order viewAll, viewCount, fromBeginning, as the checks below show.
        // Here View ALL is off, so the bar is live.
        viewSettings = {0, static_cast<std::int16_t>(c.start), 0};
        std::string readout;
        int position = -1;
        // The Inspect step runs while the dialog is still open, before the Done click, so it sees
        // the readout and thumb as the dialog left them.
        Run({scripted::Scroll(BAR, c.code, c.thumb), scripted::Inspect([&](HWND dialog) {
                 readout = Readout(dialog);
                 position = GetScrollPos(GetDlgItem(dialog, BAR), SB_CTL);
             })});
        // The stored count, the readout text and the thumb position must all agree after each
        // code. Page steps are 10, as 15 going to 5 shows, and a released thumb leaves the count
        // as it was.
        EXPECT_EQ(viewSettings.viewCount, c.count);
        EXPECT_EQ(readout, std::to_string(c.count));
        EXPECT_EQ(position, c.count);
    }
}

TEST_F(Configure, ViewAllDisablesTheCountGroup) {
    viewSettings = {1, 7, 0};
    struct Seen {
        bool checked, group[4];
        std::string readout;
        int position;
    };
    std::vector<Seen> seen;
    auto look = scripted::Inspect([&](HWND dialog) {
        Seen s{IsDlgButtonChecked(dialog, VIEW_ALL) == BST_CHECKED,
               {},
               Readout(dialog),
               GetScrollPos(GetDlgItem(dialog, BAR), SB_CTL)};
        int i = 0;
        // The group is, in order, both radio buttons, the bar and the readout.
        for (int id : {FROM_BEGINNING, FROM_END, BAR, READOUT}) s.group[i++] = Enabled(dialog, id);
        seen.push_back(s);
    });
    // Read while the dialog is open: unchecking View ALL writes 0 to viewSettings at once, not
    // only when Done is clicked.
    std::int16_t viewAllBetween = -1;
    Run({look, scripted::Click(VIEW_ALL), look,
         scripted::Inspect([&](HWND) { viewAllBetween = viewSettings.viewAll; }), scripted::Click(VIEW_ALL),
         look});

    ASSERT_EQ(seen.size(), 3u);
    // Checked: the group is disabled, the readout still shows the stored count.
    EXPECT_TRUE(seen[0].checked);
    EXPECT_EQ(std::vector<bool>(seen[0].group, seen[0].group + 4), std::vector<bool>(4, false));
    EXPECT_EQ(seen[0].readout, "7");
    // Unchecked: enabled, the thumb at the count.
    EXPECT_EQ(viewAllBetween, 0);
    EXPECT_FALSE(seen[1].checked);
    EXPECT_EQ(std::vector<bool>(seen[1].group, seen[1].group + 4), std::vector<bool>(4, true));
    EXPECT_EQ(seen[1].position, 7);
    // Checked again: disabled, the count unchanged.
    EXPECT_TRUE(seen[2].checked);
    EXPECT_EQ(std::vector<bool>(seen[2].group, seen[2].group + 4), std::vector<bool>(4, false));
    EXPECT_EQ(viewSettings.viewAll, 1);
    EXPECT_EQ(viewSettings.viewCount, 7);
}

TEST_F(Configure, RadioButtonsChooseTheEnd) {
    // fromBeginning 1 should open with the beginning button checked and the end button clear.
    viewSettings = {0, 4, 1};
    bool beginningAtStart = false;
    std::int16_t afterEnd = -1;
    Run({scripted::Inspect([&](HWND dialog) {
             beginningAtStart = IsDlgButtonChecked(dialog, FROM_BEGINNING) == BST_CHECKED &&
                                IsDlgButtonChecked(dialog, FROM_END) == BST_UNCHECKED;
         }),
         scripted::Click(FROM_END), scripted::Inspect([&](HWND) { afterEnd = viewSettings.fromBeginning; }),
         scripted::Click(FROM_BEGINNING)});
    EXPECT_TRUE(beginningAtStart);
    EXPECT_EQ(afterEnd, 0);
    EXPECT_EQ(viewSettings.fromBeginning, 1);
}

// What an assistive technology does: the action Qt offers a check box or radio button
// ("Toggle"), or "Press".
scripted::Step Accessible(int id, const QString& action) {
    // Runs the action on the Qt widget behind the control. A failed ASSERT returns only from this
    // lambda, and later steps still run.
    return scripted::Inspect([id, action](HWND dialog) {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(layer::WidgetOf(GetDlgItem(dialog, id)));
        ASSERT_TRUE(face && face->actionInterface());
        face->actionInterface()->doAction(action);
    });
}

TEST_F(Configure, AssistiveTechnologyChangesTheSettingsAsClicksDo) {
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    viewSettings = {0, 4, 0};
    bool oneRadioChecked = false, groupGrayed = false;
    std::int16_t fromBeginningBetween = -1;
    // Starting from fromBeginning 0, toggling the beginning button stores 1 and clears the end
    // button. Pressing the end button stores 0 again, and toggling View ALL stores 1 and greys the
    // group.
    Run({Accessible(FROM_BEGINNING, toggle), scripted::Inspect([&](HWND dialog) {
             fromBeginningBetween = viewSettings.fromBeginning;
             oneRadioChecked = IsDlgButtonChecked(dialog, FROM_BEGINNING) == BST_CHECKED &&
                               IsDlgButtonChecked(dialog, FROM_END) == BST_UNCHECKED;
         }),
         Accessible(FROM_END, press), Accessible(VIEW_ALL, toggle), scripted::Inspect([&](HWND dialog) {
             groupGrayed = !Enabled(dialog, FROM_BEGINNING) && !Enabled(dialog, FROM_END) &&
                           !Enabled(dialog, BAR) && !Enabled(dialog, READOUT);
         })});
    EXPECT_EQ(fromBeginningBetween, 1);
    EXPECT_TRUE(oneRadioChecked);
    EXPECT_EQ(viewSettings.fromBeginning, 0);
    EXPECT_EQ(viewSettings.viewAll, 1);
    EXPECT_TRUE(groupGrayed);
}

// The count by keys alone, as a desktop user sets a slider: Tab reaches the bar once View
// ALL is off; Right and Up add one, Page Up ten, End goes to the far end, and Left, Down,
// Page Down and Home go back. Enter keeps the count.
TEST_F(Configure, TheCountIsSetByKeys) {
    std::vector<TestRun> runs;
    // 148 runs give a range reaching 147, large enough for End, Page Up and Page Down to move far.
    // The days repeat 1 to 28.
    for (int day = 0; day < 148; ++day) runs.push_back({DateOfDay(1 + day % 28), 3, 1500});
    FillRuns(runs, {1, 1, 0});  // lastRun 147
    using scripted::Key;
    struct Press {
        Key key;
        int count;
    } presses[] = {
        {Key::End, 147},  {Key::Home, 1},   {Key::PageUp, 11}, {Key::PageUp, 21},   {Key::Right, 22},
        {Key::Up, 23},    {Key::Left, 22},  {Key::Down, 21},   {Key::PageDown, 11}, {Key::PageUp, 21},
        {Key::Right, 22}, {Key::Right, 23}, {Key::Right, 24},  {Key::Right, 25},    {Key::Right, 26},
        {Key::Right, 27}, {Key::Right, 28}, {Key::Right, 29},  {Key::Up, 30},
    };
    int focusAfterTabs = 0;
    std::vector<std::string> readouts, expected;
    std::vector<scripted::Step> steps = {
        scripted::PressKeys({Key::Tab, Key::Space, Key::Tab, Key::Tab}),  // View ALL off, round to the bar
        scripted::Inspect([&](HWND dialog) { focusAfterTabs = scripted::FocusedId(dialog); }),
    };
    for (const Press& p : presses) {
        steps.push_back(scripted::Press(p.key));
        // Each key press is followed by a read of the readout. The expected text is built
        // alongside, so the two lists stay in step.
        steps.push_back(scripted::Inspect([&](HWND dialog) { readouts.push_back(Readout(dialog)); }));
        expected.push_back(std::to_string(p.count));
    }
    // Enter closes the dialog with the count kept at 30.
    steps.push_back(scripted::Press(Key::Enter));
    scripted::ScriptDialog("CONFIGUREGRAPH", std::move(steps));
    EXPECT_EQ(DialogBox(appInstance, "ConfigureGraph", nullptr, CONFIGUREDIALOGPROC), 0);
    EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures()[0];
    EXPECT_EQ(focusAfterTabs, BAR);
    EXPECT_EQ(readouts, expected);
    EXPECT_EQ(viewSettings.viewAll, 0);
    EXPECT_EQ(viewSettings.viewCount, 30);
    EXPECT_EQ(viewSettings.fromBeginning, 0);
}

// Esc and the close button leave the view as the dialog found it, whatever was changed.
TEST_F(Configure, EscAndTheCloseButtonLeaveTheViewAsItWas) {
    // The clicks above write viewSettings at once, so leaving by Esc or by the close button must
    // put back the values found when the dialog opened. Reset clears the first run's script and
    // failures before the second.
    for (const scripted::Step& leave : {scripted::PressEscape(), scripted::CloseWindow()}) {
        scripted::Reset();
        viewSettings = {0, 5, 0};
        scripted::ScriptDialog("CONFIGUREGRAPH",
                               {scripted::Click(FROM_BEGINNING), scripted::Scroll(BAR, SB_LINEDOWN),
                                scripted::Click(VIEW_ALL), leave});
        // DialogBox returns 0 here too, so only the restored settings show that the changes were
        // dropped.
        EXPECT_EQ(DialogBox(appInstance, "ConfigureGraph", nullptr, CONFIGUREDIALOGPROC), 0);
        EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures()[0];
        EXPECT_EQ(viewSettings.viewAll, 0);
        EXPECT_EQ(viewSettings.viewCount, 5);
        EXPECT_EQ(viewSettings.fromBeginning, 0);
    }
}

}  // namespace
