// The enter-run dialog driven by the scripted user: what it stores, what it refuses, and
// that giving up or failing leaves the table as it was.
#include "entry/enter_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/fields.h"
#include "entry/calendar.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/run_fill.h"
#include "tests/support/typed_forms.h"

using namespace scripted;

namespace {
class EnterDataTest : public testing::Test {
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

int RunEnterData(std::vector<Step> steps) {
    ScriptDialog("EnterData", std::move(steps));
    return DialogBox(nullptr, "EnterData", nullptr, ENTERDATAPROC);
}

std::string ItemText(HWND dialog, int id) {
    char text[300];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// What the calendar does before "Edit...": the run at index is handed to the dialog.
void EditRunAt(int index) {
    selectedRun = static_cast<std::int16_t>(index);
    const RunEntry& run = RunTable[index];
    std::snprintf(editedRun.date, sizeof editedRun.date, "%s", BlockText(run.dateBlock).c_str());
    editedRun.miles = run.miles;
    editedRun.seconds = run.seconds;
    editedRun.kind = run.kind;
    std::snprintf(editedRun.notes, sizeof editedRun.notes, "%s", BlockText(run.notesBlock).c_str());
}

struct StoredCase {
    const char* date;
    const char* distance;
    bool kilometres;
    const char* time;
    bool competition;
    // what the table holds afterwards
    const char* storedDate;
    float miles;
    std::int32_t seconds;
};
}  // namespace

TEST_F(EnterDataTest, NewRunsAreStoredNormalised) {
    // Kilometres become miles exactly: 10 / 1.609344 = 6.21371192, nearest float
    // 6.213711738586426; 5 / 1.609344 = 3.10685596, nearest float 3.106855869293213;
    // 5.5 / 1.609344 = 3.41754156, nearest float 3.41754150390625.
    const StoredCase cases[] = {
        {"03-05-1994", "10", true, "01:02.03", false, "03/05/1994", 6.213711738586426f, 3723},
        // Dots: the day comes first, here as everywhere.
        {"03.05.1994", "26.2", false, "3:22:03", true, "05/03/1994", 26.2f, 12123},
        {"02\\29\\1996", "5", true, "1:01:00", false, "02/29/1996", 3.106855869293213f, 3660},
        {"12,31,2000", "0.5", false, "00:04.01", true, "12/31/2000", 0.5f, 241},
        {"01/01/1000", "3.1", false, "00:25.00", false, "01/01/1000", 3.1f, 1500},
        // A decimal comma, and a unit typed after the number, which wins over the one chosen.
        {"04/02/2024", "5,5", true, "0:30:00", false, "04/02/2024", 3.41754150390625f, 1800},
        {"04/02/2024", "10 km", false, "0:50:00", false, "04/02/2024", 6.213711738586426f, 3000},
        {"04/02/2024", "10K", false, "0:50:00", false, "04/02/2024", 6.213711738586426f, 3000},
        {"04/02/2024", "6,2 mi", true, "0:50:00", false, "04/02/2024", 6.2f, 3000},
        // The field is read whole: a unit past the ninth character still counts, and a
        // number of many digits keeps them all.
        {"04/02/2024", "12.34567 km", false, "1:00:00", false, "04/02/2024", 7.671243667602539f, 3600},
        {"04/02/2024", "12.34567 mi", true, "1:40:00", false, "04/02/2024", 12.345669746398926f, 6000},
        {"04/02/2024", "10.5 kilometres", false, "0:52:30", false, "04/02/2024", 6.524397373199463f, 3150},
        // Times by their separators: two fields are hours and minutes.
        {"04/02/2024", "5", false, "0:34:10", false, "04/02/2024", 5.0f, 2050},
        {"04/02/2024", "5", false, "0:34", false, "04/02/2024", 5.0f, 2040},
        {"04/02/2024", "5", false, "00:41.07", false, "04/02/2024", 5.0f, 2467},
    };
    for (const StoredCase& c : cases) {
        ClearRuns();
        std::vector<Step> steps{Type(101, c.date), Type(102, c.distance), Click(c.kilometres ? 104 : 103)};
        steps.push_back(Type(105, c.time));
        if (c.competition) steps.push_back(Click(107));
        steps.push_back(Type(108, "Easy run"));
        steps.push_back(Click(109));
        ASSERT_EQ(RunEnterData(steps), 1) << c.date;
        ASSERT_EQ(lastRun, 0) << c.date;
        EXPECT_EQ(BlockText(RunTable[0].dateBlock), c.storedDate);
        EXPECT_EQ(RunTable[0].miles, c.miles) << c.date;
        EXPECT_EQ(RunTable[0].seconds, c.seconds) << c.date;
        EXPECT_EQ(RunTable[0].kind, c.competition ? 1 : 0) << c.date;
        EXPECT_EQ(BlockText(RunTable[0].notesBlock), "Easy run") << c.date;
        EXPECT_EQ(GlobalSize(RunTable[0].dateBlock), static_cast<DWORD>(DATE_BLOCK_SIZE));
        EXPECT_EQ(GlobalSize(RunTable[0].notesBlock), static_cast<DWORD>(NOTES_BLOCK_SIZE));
    }
    EXPECT_EQ(Beeps(), std::vector<UINT>{});
}

// Where the user is put after a refusal: the field that holds the focus, and whether its
// whole text is selected, ready to be typed over.
struct FocusSeen {
    int field = 0;
    bool wholeTextSelected = false;
};

Step SeeFocus(FocusSeen& seen) {
    return Inspect([&seen](HWND dialog) {
        for (int id : {101, 102, 105, 108})
            if (GetFocus() == GetDlgItem(dialog, id)) seen.field = id;
        if (!seen.field) return;
        const LRESULT selection = SendDlgItemMessage(dialog, seen.field, EM_GETSEL, 0, 0);
        const int length = static_cast<int>(ItemText(dialog, seen.field).size());
        seen.wholeTextSelected = LOWORD(selection) == 0 && HIWORD(selection) == length;
    });
}

TEST_F(EnterDataTest, ImpossibleRunsAreRefusedWithABeepOnTheFieldToCorrect) {
    constexpr int DATE = 101, DISTANCE = 102, TIME = 105;
    const std::string longDistance = "5" + std::string(257, ' ') + "km";
    struct Case {
        const char* date;
        const char* distance;
        const char* time;
        int field;  // the field that fails, which gets the focus with its text selected
    } cases[] = {
        {"3/5/1994", "5", "00:30.00", DATE},  // the day field begins with '/'
        {"13/01/1994", "5", "00:30.00", DATE},
        {"01/32/1994", "5", "00:30.00", DATE},
        {"12/31/0999", "5", "00:30.00", DATE},
        {"02/31/1994", "5", "00:30.00", DATE},  // no 31 February
        {"02/29/1994", "5", "00:30.00", DATE},  // 1994 is not a leap year
        {"04/31/1994", "5", "00:30.00", DATE},
        {"-3/05/1994", "5", "00:30.00", DATE},
        {"03/-5/1994", "5", "00:30.00", DATE},
        {"", "", "", DATE},  // the first failing check decides
        {"03/05/1994", "0", "00:30.00", DISTANCE},
        {"03/05/1994", "abc", "00:30.00", DISTANCE},
        {"03/05/1994", "-5", "00:30.00", DISTANCE},
        {"03/05/1994", "nan", "00:30.00", DISTANCE},
        {"03/05/1994", "inf", "00:30.00", DISTANCE},
        {"03/05/1994", "", "00:00.00", DISTANCE},
        {"03/05/1994", "5", "00:00.00", TIME},
        {"03/05/1994", "5", "-1:00.00", TIME},
        {"03/05/1994", "5", "100:00.00", TIME},
        {"03/05/1994", "5", "", TIME},
        {"03/05/1994", "10kmh", "00:30.00", DISTANCE},
        {"03/05/1994", "10 m", "00:30.00", DISTANCE},
        {"03/05/1994", "5x", "00:30.00", DISTANCE},
        {"03/05/1994", "5.5.5", "00:30.00", DISTANCE},
        {"03/05/1994", "5", "90", TIME},
        {"03/05/1994", "5", "0:60", TIME},
        {"03/05/1994", "5", "00:30.60", TIME},
        {"03/05/1994", "5", "1:02:03:04", TIME},
        // Longer than the field can be read: refused, not cut to the "5" it begins with.
        {"03/05/1994", longDistance.c_str(), "00:30.00", DISTANCE},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.date) + " " + c.distance + " " + c.time;
        SCOPED_TRACE(name);
        const std::size_t beepsBefore = Beeps().size();
        bool stayedOpen = false;
        FocusSeen seen;
        // The focus starts on the notes, as if the user had just typed them.
        const int result = RunEnterData(
            {Type(101, c.date), Type(102, c.distance), Type(105, c.time), Type(108, "notes"), Click(109),
             Inspect([&](HWND dialog) { stayedOpen = IsWindow(dialog); }), SeeFocus(seen), Click(110)});
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(Beeps().size() - beepsBefore, 1u);
        EXPECT_EQ(seen.field, c.field);
        EXPECT_TRUE(seen.wholeTextSelected);
        EXPECT_EQ(lastRun, -1);
        EXPECT_EQ(LiveBlocks(), 0);
    }
    EXPECT_EQ(ShownBoxes().size(), 0u);
}

// A time typed as minutes and seconds reads as hours and minutes: a pace slower than 30
// minutes a mile is asked about, in words that say how the time was read, before the run
// is stored. No is the default: Enter and Esc keep the dialog open on the time.
TEST_F(EnterDataTest, AnUnlikelySlowPaceIsAskedAbout) {
    struct Case {
        const char* distance;
        const char* time;
        const char* question;  // "" for none
        int answer;
        std::int32_t stored;  // seconds stored, 0 for nothing
    } cases[] = {
        {"5", "45:30",
         "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile. Keep this time?",
         IDYES, 163800},
        {"5", "45:30",
         "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile. Keep this time?",
         IDNO, 0},
        {"5", "45:30",
         "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile. Keep this time?",
         PRESS_ENTER, 0},
        {"5", "45:30",
         "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile. Keep this time?",
         PRESS_ESCAPE, 0},
        {"6", "45:30.00",
         "The time 45:30.00 is read as 45 hours 30 minutes: a pace of 7 hours 35 minutes a mile. Keep this "
         "time?",
         IDNO, 0},
        {"3", "01:30.00", "", 0, 5400},  // exactly 30:00 a mile
        {"1", "00:30.06",
         "The time 00:30.06 is read as 30 minutes 6 seconds: a pace of 30 minutes 6 seconds a mile. Keep "
         "this time?",
         IDYES, 1806},
        // A pace too large to count in seconds.
        {"0.0000001", "01:00.00",
         "The time 01:00.00 is read as 1 hour: a pace too slow to count. Keep this time?", IDYES, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " miles in " + c.time + " " + std::to_string(c.answer));
        ClearRuns();
        const std::size_t boxesBefore = ShownBoxes().size();
        if (c.answer) AnswerNextMessageBox(c.answer);
        FocusSeen seen;
        std::vector<Step> steps{Type(101, "03/05/1994"), Type(102, c.distance), Type(105, c.time),
                                Type(108, "notes"), Click(109)};
        if (!c.stored) steps.insert(steps.end(), {SeeFocus(seen), Click(110)});
        EXPECT_EQ(RunEnterData(steps), c.stored ? 1 : 0);
        if (*c.question) {
            ASSERT_EQ(ShownBoxes().size(), boxesBefore + 1);
            EXPECT_EQ(ShownBoxes().back().text, c.question);
            EXPECT_EQ(ShownBoxes().back().caption, "Footlog");
            EXPECT_EQ(ShownBoxes().back().style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        } else {
            EXPECT_EQ(ShownBoxes().size(), boxesBefore);
        }
        if (!c.stored) {
            EXPECT_EQ(lastRun, -1);
            EXPECT_EQ(LiveBlocks(), 0);
            EXPECT_EQ(seen.field, 105);
            EXPECT_TRUE(seen.wholeTextSelected);
            continue;
        }
        ASSERT_EQ(lastRun, 0);
        EXPECT_EQ(RunTable[0].seconds, c.stored);
    }
    EXPECT_EQ(Beeps(), std::vector<UINT>{});
}

TEST_F(EnterDataTest, NevermindChangesNothingInEitherMode) {
    EXPECT_EQ(RunEnterData({Type(101, "03/05/1994"), Type(102, "5"), Type(105, "00:30.00"), Click(110)}), 0);
    EXPECT_EQ(lastRun, -1);
    EXPECT_EQ(LiveBlocks(), 0);

    FillRuns({{"03/05/1994", 5.0f, 1800, 0, "Morning"}});
    EditRunAt(0);
    EXPECT_EQ(RunEnterData({Type(101, "04/06/1995"), Type(102, "9"), Click(104), Type(105, "01:00.00"),
                            Click(107), Type(108, "Changed"), Click(110)}),
              0);
    EXPECT_EQ(lastRun, 0);
    EXPECT_EQ(BlockText(RunTable[0].dateBlock), "03/05/1994");
    EXPECT_EQ(RunTable[0].miles, 5.0f);
    EXPECT_EQ(RunTable[0].seconds, 1800);
    EXPECT_EQ(RunTable[0].kind, 0);
    EXPECT_EQ(BlockText(RunTable[0].notesBlock), "Morning");
}

TEST_F(EnterDataTest, EditingShowsTheRunAndStoresItInPlace) {
    FillRuns({{"01/01/1994", 2.0f, 600, 0, "first"}, {"03/05/1994", 13.13f, 3723, 1, "Tempo"}});
    const HGLOBAL dateBlock = RunTable[1].dateBlock, notesBlock = RunTable[1].notesBlock;
    EditRunAt(1);
    std::vector<std::string> shown;
    bool competition = false, miles = false;
    const int result = RunEnterData({Inspect([&](HWND dialog) {
                                         for (int id : {101, 102, 105, 108})
                                             shown.push_back(ItemText(dialog, id));
                                         competition = IsDlgButtonChecked(dialog, 107) == BST_CHECKED;
                                         miles = IsDlgButtonChecked(dialog, 103) == BST_CHECKED;
                                     }),
                                     Click(109)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"03/05/1994", "13.13", "01:02:03", "Tempo"}));
    EXPECT_TRUE(competition);
    EXPECT_TRUE(miles);
    // Stored back in the same entry and blocks, with the miles it had.
    EXPECT_EQ(lastRun, 1);
    EXPECT_EQ(RunTable[1].miles, 13.13f);
    EXPECT_EQ(RunTable[1].seconds, 3723);
    EXPECT_EQ(RunTable[1].kind, 1);
    EXPECT_EQ(RunTable[1].dateBlock, dateBlock);
    EXPECT_EQ(RunTable[1].notesBlock, notesBlock);
    EXPECT_EQ(BlockText(RunTable[1].notesBlock), "Tempo");
    EXPECT_EQ(LiveBlocks(), 4);
}

// The distance field of an edit shows the stored miles with as many decimals as they need,
// two at most. Left as shown, it stands for the run's miles exactly as they were; any
// other text, or the unit switched to kilometres, is read as typed.
TEST_F(EnterDataTest, AnEditShowsTheStoredDistanceAndKeepsItUnlessTheUserChangesIt) {
    struct Case {
        const char* what;
        float miles;  // of the run edited
        std::vector<Step> change;
        const char* shown;
        float stored;  // worked out by hand: the nearest floats to the decimals
        bool asked = false;
    } cases[] = {
        {"two decimals, untouched", 13.13f, {}, "13.13", 13.13f},
        {"one decimal, untouched", 13.1f, {}, "13.1", 13.1f},
        {"whole miles, untouched", 5.0f, {}, "5", 5.0f},
        // A marathon: 26.2188 shows rounded to 26.22 and, untouched, keeps its 26.2188.
        {"more decimals than shown, untouched", 26.2188f, {}, "26.22", 26.2188f},
        // Ten digits do not fit the nine characters of the field: the exponent form, which
        // no one may type, stands for the run's miles; such a pace is asked about.
        {"too long for the field, untouched", 1.0e9f, {}, "1e+09", 1.0e9f, true},
        {"typed again exactly as shown", 26.2188f, {Type(102, "26.22")}, "26.22", 26.2188f},
        {"typed anew as another text of the same number", 26.2188f, {Type(102, "26.220")}, "26.22", 26.22f},
        {"another distance", 13.13f, {Type(102, "26.2")}, "13.13", 26.2f},
        // 13.13 km: 13.1300001144409 / 1.609344 = 8.15860382..., stored as the nearest
        // float 8.15860366821289.
        {"kilometres chosen", 13.13f, {Click(104)}, "13.13", 8.15860366821289f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillRuns({{"03/05/1994", c.miles, 7200, 0, "Tempo"}});  // two hours: a pace one runs
        EditRunAt(0);
        std::string shown;
        std::vector<Step> steps{Inspect([&](HWND dialog) { shown = ItemText(dialog, 102); })};
        steps.insert(steps.end(), c.change.begin(), c.change.end());
        steps.push_back(Type(108, "Notes fixed"));
        steps.push_back(Click(109));
        if (c.asked) AnswerNextMessageBox(IDYES);
        EXPECT_EQ(RunEnterData(steps), 1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(RunTable[0].miles, c.stored);
    }
}

// The unit last chosen stays for every new run of the session, even when the user gave up
// afterwards. An edit shows the stored miles, so it starts in miles whatever was chosen.
TEST_F(EnterDataTest, NewRunsStartInTheUnitLastChosen) {
    auto unitShown = [](int& into) {
        return Inspect([&into](HWND dialog) {
            into = IsDlgButtonChecked(dialog, 103) == BST_CHECKED   ? 103
                   : IsDlgButtonChecked(dialog, 104) == BST_CHECKED ? 104
                                                                    : 0;
        });
    };
    int first = 0, second = 0, edit = 0, afterEdit = 0, afterNevermind = 0;
    std::string editDistance;
    EXPECT_EQ(RunEnterData({unitShown(first), Type(101, "03/05/1994"), Type(102, "10"), Click(104),
                            Type(105, "01:00.00"), Click(109)}),
              1);
    EXPECT_EQ(RunEnterData({unitShown(second), Type(101, "03/06/1994"), Type(102, "10"),
                            Type(105, "01:00.00"), Click(109)}),
              1);
    EditRunAt(0);
    RunEnterData(
        {unitShown(edit), Inspect([&](HWND dialog) { editDistance = ItemText(dialog, 102); }), Click(110)});
    selectedRun = -1;
    RunEnterData({unitShown(afterEdit), Click(103), Click(110)});
    RunEnterData({unitShown(afterNevermind), Click(110)});

    EXPECT_EQ(first, 103);
    EXPECT_EQ(second, 104);
    EXPECT_EQ(edit, 103);
    EXPECT_EQ(afterEdit, 104);
    EXPECT_EQ(afterNevermind, 103);
    // Both runs were typed as 10 km: 10 / 1.609344 = 6.21371192..., stored as the nearest
    // float 6.213711738586426.
    ASSERT_EQ(lastRun, 1);
    EXPECT_EQ(RunTable[0].miles, 6.213711738586426f);
    EXPECT_EQ(RunTable[1].miles, 6.213711738586426f);
    EXPECT_EQ(editDistance, "6.21");
}

// A new run's date field holds the date the calendar offers; an edit shows the run's own.
TEST_F(EnterDataTest, ANewRunStartsOnTheDateTheCalendarOffers) {
    FillRuns({{"01/02/1994", 3.0f, 1500, 0, "run"}});
    std::snprintf(newRunDate, sizeof newRunDate, "%s", "03/14/1994");
    std::string newDate, editDate;
    FocusSeen seen;
    RunEnterData({Inspect([&](HWND dialog) { newDate = ItemText(dialog, 101); }), SeeFocus(seen),
                  Type(102, "5"), Type(105, "00:40.00"), Click(109)});
    // The user starts on the date, all of it selected, to be typed over or kept.
    EXPECT_EQ(seen.field, 101);
    EXPECT_TRUE(seen.wholeTextSelected);
    EditRunAt(0);
    RunEnterData({Inspect([&](HWND dialog) { editDate = ItemText(dialog, 101); }), Click(110)});
    EXPECT_EQ(newDate, "03/14/1994");
    EXPECT_EQ(editDate, "01/02/1994");
    EXPECT_EQ(TableDates(), (std::vector<std::string>{"01/02/1994", "03/14/1994"}));
    newRunDate[0] = '\0';
}

TEST_F(EnterDataTest, AnEditCanMoveARunToAnotherDayAndKind) {
    FillRuns({{"03/05/1994", 5.0f, 1800, 1, "Race"}});
    EditRunAt(0);
    EXPECT_EQ(RunEnterData({Type(101, "02-29-1996"), Type(102, "8"), Click(104), Click(106), Type(108, ""),
                            Click(109)}),
              1);
    EXPECT_EQ(BlockText(RunTable[0].dateBlock), "02/29/1996");
    // 8 / 1.609344 = 4.97096954, nearest float 4.9709696769714355.
    EXPECT_EQ(RunTable[0].miles, 4.9709696769714355f);
    EXPECT_EQ(RunTable[0].kind, 0);
    EXPECT_EQ(BlockText(RunTable[0].notesBlock), "");
}

TEST_F(EnterDataTest, AFullTableTakesNoNewRun) {
    std::vector<TestRun> runs(MAX_RUNS, TestRun{"01/01/1994", 1.0f, 600, 0, ""});
    FillRuns(runs);
    bool stayedOpen = false;
    const int result =
        RunEnterData({Type(101, "03/05/1994"), Type(102, "5"), Type(105, "00:30.00"), Click(109),
                      Inspect([&](HWND dialog) { stayedOpen = IsWindow(dialog); }), Click(110)});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(lastRun, MAX_RUNS - 1);
    EXPECT_EQ(LiveBlocks(), 2 * MAX_RUNS);
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].text, "The database is full: it holds 1000 runs, the most Footlog can keep.");
    EXPECT_EQ(ShownBoxes()[0].caption, "Error!");
}

TEST_F(EnterDataTest, NoMemoryForABlockKeepsTheTableAndTheDialog) {
    for (int failing : {1, 2}) {  // the date block, then the notes block
        ClearRuns();
        const std::size_t boxesBefore = ShownBoxes().size();
        int blocksAfterFailure = -1;
        int runsAfterFailure = -2;
        const int result =
            RunEnterData({Type(101, "03/05/1994"), Type(102, "5"), Type(105, "00:30.00"),
                          Inspect([&](HWND) { FailAllocation(failing); }), Click(109), Inspect([&](HWND) {
                              blocksAfterFailure = LiveBlocks();
                              runsAfterFailure = lastRun;
                          }),
                          Click(109)});
        EXPECT_EQ(blocksAfterFailure, 0) << failing;
        EXPECT_EQ(runsAfterFailure, -1) << failing;
        ASSERT_EQ(ShownBoxes().size(), boxesBefore + 1) << failing;
        EXPECT_EQ(ShownBoxes().back().text, "Not Enough memory available.");
        // Pressed again with memory to spare, the same run is stored.
        EXPECT_EQ(result, 1) << failing;
        EXPECT_EQ(lastRun, 0) << failing;
        EXPECT_EQ(LiveBlocks(), 2) << failing;
    }
}

// The typed forms every way in takes alike, typed by the user, in miles.
TEST_F(EnterDataTest, TheTypedFormsOfEveryWayIn) {
    for (const TypedForm& form : TYPED_FORMS) {
        SCOPED_TRACE(std::string(form.date) + " " + form.distance + " " + form.time);
        ClearRuns();
        const std::size_t beepsBefore = Beeps().size();
        std::vector<Step> steps{Type(101, form.date), Type(102, form.distance), Type(105, form.time),
                                Click(109)};
        if (!form.storedDate) steps.push_back(Click(110));
        ASSERT_EQ(RunEnterData(steps), form.storedDate ? 1 : 0);
        if (!form.storedDate) {
            EXPECT_EQ(Beeps().size() - beepsBefore, 1u);
            EXPECT_EQ(lastRun, -1);
            continue;
        }
        ASSERT_EQ(lastRun, 0);
        EXPECT_EQ(BlockText(RunTable[0].dateBlock), form.storedDate);
        EXPECT_EQ(RunTable[0].miles, form.miles);
        EXPECT_EQ(RunTable[0].seconds, form.seconds);
    }
    EXPECT_EQ(ShownBoxes().size(), 0u);
}

// A date after today, a pace nobody runs and a time most likely typed as minutes are
// questions in the unit the dialog shows, with the figures in words. No is the default:
// Enter and Esc put the user back on the field, and nothing is stored.
TEST_F(EnterDataTest, UnlikelyRunsAreQuestionsWithNoAsTheDefault) {
    struct Case {
        const char* date;
        const char* distance;
        bool kilometres;
        const char* time;
        const char* question;
        int answer;
        int field;  // where a No puts the user
    } cases[] = {
        {"12/31/2999", "5", false, "0:40:00",
         "The date 12/31/2999 is 31 December 2999, after today. Keep this date?", PRESS_ENTER, 101},
        {"31.12.2999", "5", false, "0:40:00",
         "The date 12/31/2999 is 31 December 2999, after today. Keep this date?", PRESS_ESCAPE, 101},
        {"2999-12-31", "5", false, "0:40:00",
         "The date 12/31/2999 is 31 December 2999, after today. Keep this date?", IDYES, 0},
        {"05/03/2024", "50", false, "0:20",
         "50.00 miles in 20 minutes is a pace of 24 seconds a mile, faster than 3 minutes a mile. Keep this "
         "time?",
         PRESS_ENTER, 105},
        {"05/03/2024", "10", true, "0:10:00",
         "10.00 kilometres in 10 minutes is a pace of 1 minute a kilometre, faster than 1 minute 52 seconds "
         "a "
         "kilometre. Keep this time?",
         PRESS_ESCAPE, 105},
        {"05/03/2024", "10", true, "0:10:00",
         "10.00 kilometres in 10 minutes is a pace of 1 minute a kilometre, faster than 1 minute 52 seconds "
         "a "
         "kilometre. Keep this time?",
         IDYES, 0},
        // The slow-pace question in kilometres: 25 hours over 5 km.
        {"05/03/2024", "5", true, "25:00",
         "The time 25:00 is read as 25 hours: a pace of 5 hours a kilometre. Keep this time?", PRESS_ENTER,
         105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.distance + " " + c.time);
        ClearRuns();
        const std::size_t boxesBefore = ShownBoxes().size();
        AnswerNextMessageBox(c.answer);
        FocusSeen seen;
        std::vector<Step> steps{Type(101, c.date), Type(102, c.distance), Click(c.kilometres ? 104 : 103),
                                Type(105, c.time), Click(109)};
        if (c.field) steps.insert(steps.end(), {SeeFocus(seen), Click(110)});
        EXPECT_EQ(RunEnterData(steps), c.field ? 0 : 1);
        ASSERT_EQ(ShownBoxes().size(), boxesBefore + 1);
        EXPECT_EQ(ShownBoxes().back().text, c.question);
        EXPECT_EQ(ShownBoxes().back().style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        EXPECT_EQ(lastRun, c.field ? -1 : 0);
        EXPECT_EQ(seen.field, c.field);
    }
    EXPECT_EQ(Beeps(), std::vector<UINT>{});
}
