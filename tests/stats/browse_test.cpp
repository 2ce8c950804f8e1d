// The run line shared by the browse list and the printed run list, and the Browse dialog.
#include "stats/browse.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <string>

#include "platform/layer.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/list_look.h"
#include "tests/support/run_fill.h"

namespace {

const std::string FORTY_SEVEN = "Hill repeats x8, then a slow jog home along  47";

struct LineCase {
    const char* name;
    int index;  // where the run sits in a table filled up to it
    TestRun run;
    int notesLength;
    const char* line;
};

const LineCase kLines[] = {
    {"Example",
     0,
     {"06/12/1994", 6.5f, 3120, 0, "Easy loop"},
     40,
     "001  06/12/1994  00:08:00  06.50  00:52:00  P  Easy loop"},
    {"ThousandthRunIsOneWider",
     999,
     {"06/12/1994", 6.5f, 3120, 0, "Easy loop"},
     40,
     "1000  06/12/1994  00:08:00  06.50  00:52:00  P  Easy loop"},
    {"NotesCutAtForty",
     41,
     {"07/04/1994", 12.25f, 5400, 1, FORTY_SEVEN.c_str()},
     40,
     "042  07/04/1994  00:07:20  12.25  01:30:00  C  Hill repeats x8, then a slow jog home al"},
    {"PrintedListKeepsSeventy",
     41,
     {"07/04/1994", 12.25f, 5400, 1, FORTY_SEVEN.c_str()},
     70,
     "042  07/04/1994  00:07:20  12.25  01:30:00  C  Hill repeats x8, then a slow jog home along  47"},
    {"EmptyNotesEndInTheKindAndTwoBlanks",
     8,
     {"12/31/1999", 100.0f, 36000, 0, ""},
     40,
     "009  12/31/1999  00:06:00  100.00  10:00:00  P  "},
    {"AnyKindButZeroIsCompetition",
     98,
     {"01/01/2000", 3.1f, 1500, 7, "odd kind"},
     40,
     "099  01/01/2000  00:08:03  03.10  00:25:00  C  odd kind"},
    // 23.98 minutes over 3 miles: 479.67 seconds a mile, truncated.
    {"PaceTruncated",
     2,
     {"01/01/2000", 3.0f, 1439, 0, "x"},
     40,
     "003  01/01/2000  00:07:59  03.00  00:23:59  P  x"},
    {"NoDistanceHasNoPace",
     0,
     {"01/01/2000", 0.0f, 600, 0, "treadmill"},
     40,
     "001  01/01/2000  --:--:--  00.00  00:10:00  P  treadmill"},
    {"TinyDistanceHasNoPace",
     0,
     {"01/01/2000", 1e-40f, 600, 0, ""},
     40,
     "001  01/01/2000  --:--:--  00.00  00:10:00  P  "},
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class RunLine : public testing::TestWithParam<LineCase> {
protected:
    void TearDown() override { FillRuns({}); }
};

TEST_P(RunLine, Text) {
    const LineCase& c = GetParam();
    std::vector<TestRun> runs(c.index + 1, TestRun{"01/01/1994", 1.0f, 480, 0, "filler"});
    runs[c.index] = c.run;
    FillRuns(runs);
    EXPECT_EQ(FormatRunLine(c.index, c.notesLength), c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunLine, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunLineBounds, NothingOutsideTheUsedTable) {
    FillRuns({{"06/12/1994", 6.5f, 3120, 0, "Easy loop"}});
    EXPECT_EQ(FormatRunLine(1, 40), "");
    EXPECT_EQ(FormatRunLine(-1, 40), "");
    FillRuns({});
}

// What the Browse dialog's list holds when it opens, line by line. Choosing and double-clicking
// a line (when there is one) change nothing; "I'm done" closes it.
std::vector<std::string> BrowseLines() {
    std::vector<std::string> lines;
    std::vector<scripted::Step> steps = {scripted::Inspect([&](HWND dialog) {
        const auto count = SendDlgItemMessage(dialog, 101, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[256] = "";
            SendDlgItemMessage(dialog, 101, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
    })};
    if (lastRun >= 0)
        steps.insert(steps.end(), {scripted::ChooseLine(101, 0), scripted::DoubleClickLine(101, 0)});
    steps.push_back(scripted::Click(102));
    scripted::ScriptDialog("Browse", steps);
    EXPECT_EQ(DialogBox(nullptr, "Browse", nullptr, BROWSEDIALOGPROC), 0);
    EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures().front();
    return lines;
}

class BrowseDialog : public testing::Test {
protected:
    void TearDown() override { FillRuns({}); }
};

TEST_F(BrowseDialog, ListsTheExampleRun) {
    FillRuns({{"06/12/1994", 6.5f, 3120, 0, "Easy loop"}});
    EXPECT_EQ(BrowseLines(),
              std::vector<std::string>{"001  06/12/1994  00:08:00  06.50  00:52:00  P  Easy loop"});
}

TEST_F(BrowseDialog, EmptyTableGivesAnEmptyList) {
    FillRuns({});
    EXPECT_TRUE(BrowseLines().empty());
}

// Only the view window is listed, numbered by table position: the last ten of 100 runs.
TEST_F(BrowseDialog, LastTenOfAHundred) {
    std::vector<TestRun> runs;
    for (int i = 0; i < 100; ++i) runs.push_back({"03/01/1995", 5.0f, 2400, 0, ""});
    FillRuns(runs, {0, 10, 0});
    std::vector<std::string> expected;
    for (const char* number : {"091", "092", "093", "094", "095", "096", "097", "098", "099", "100"})
        expected.push_back(std::string(number) + "  03/01/1995  00:08:00  05.00  00:40:00  P  ");
    EXPECT_EQ(BrowseLines(), expected);
}

// The lines are laid out in columns with spaces, so they are shown in the fixed-pitch face of
// the printed list at the size of the dialog's texts, and every column starts at one x.
TEST_F(BrowseDialog, ColumnsLineUp) {
    FillRuns({{"06/12/1994", 6.5f, 3120, 0, "Easy loop"},
              {"06/13/1994", 0.0f, 600, 1, "treadmill"},
              {"06/14/1994", 12.25f, 5400, 1, "WWW"}});
    ListLook look;
    std::vector<int> mileage, notes;
    scripted::ScriptDialog("Browse", {scripted::Inspect([&](HWND dialog) {
                                          look = LookOf(dialog, 101);
                                          for (int line = 0; line < 3; ++line) {
                                              mileage.push_back(ColumnX(dialog, 101, line, 27));
                                              notes.push_back(ColumnX(dialog, 101, line, 47));
                                          }
                                      }),
                                      scripted::Click(102)});
    const int objectsBefore = scripted::LiveGdiObjects();
    DialogBox(nullptr, "Browse", nullptr, BROWSEDIALOGPROC);
    EXPECT_EQ(scripted::LiveGdiObjects(), objectsBefore);  // the list's font went with the dialog
    EXPECT_EQ(look.family, "Liberation Mono");
    EXPECT_TRUE(look.fixedPitch);
    EXPECT_EQ(look.pixelSize, look.dialogTextPixels);
    // "--:--:--" before the mileage of the run without a distance; P and C before the notes.
    EXPECT_EQ(mileage, std::vector<int>(3, mileage[0]));
    EXPECT_EQ(notes, std::vector<int>(3, notes[0]));
    EXPECT_GT(notes[0], mileage[0]);
}

// The heads are in the lines' font and each starts where its column starts: the head line
// and a line have their characters at the same x. A run whose notes read "Notes" shows it:
// the last word of the heads and of the line are the same pixels across.
TEST_F(BrowseDialog, HeadsStandOverTheirColumns) {
    FillRuns({{"06/12/1994", 6.5f, 3120, 0, "Notes"}});
    const std::vector<int> columns = {0, 5, 17, 27, 34, 44, 47};
    HeadsSeen seen;
    // The focus goes on to the button first, so that the line is drawn as it stands, without
    // the frame of the list's focus.
    scripted::ScriptDialog(
        "Browse", {scripted::Press(scripted::Key::Tab),
                   scripted::Inspect([&](HWND dialog) { seen = SeeHeads(dialog, 103, 101, columns); }),
                   scripted::Click(102)});
    DialogBox(nullptr, "Browse", nullptr, BROWSEDIALOGPROC);
    EXPECT_EQ(seen.headText, "Num  Date        Pace      Miles  Time      PC Notes");
    EXPECT_EQ(seen.lineText, "001  06/12/1994  00:08:00  06.50  00:52:00  P  Notes");
    EXPECT_EQ(seen.headLook.family, seen.lineLook.family);
    EXPECT_EQ(seen.headLook.pixelSize, seen.lineLook.pixelSize);
    EXPECT_TRUE(seen.headLook.fixedPitch);
    ASSERT_EQ(seen.headX.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(seen.headX[i], seen.lineX[i]) << columns[i];
    EXPECT_GT(seen.lastLineWord.second, seen.lastLineWord.first);
    EXPECT_EQ(seen.lastHeadWord, seen.lastLineWord);
}

// Every run of a long view is reached by keys alone: Tab reaches the list, and the arrow,
// Page, Home and End keys move through it, each line moved to shown in the box.
TEST_F(BrowseDialog, EveryRunIsReachedByKeys) {
    std::vector<TestRun> runs;
    for (int i = 0; i < 148; ++i)
        runs.push_back({"03/01/1995", 5.0f, 2400, 0, "run " + std::to_string(i + 1)});
    FillRuns(runs);
    using scripted::Key;
    struct Seen {
        int focused, line;
        bool shown;
    };
    std::vector<Seen> seen;
    auto look = scripted::Inspect([&](HWND dialog) {
        auto* list = static_cast<QListWidget*>(layer::WidgetOf(GetDlgItem(dialog, 101)));
        const int line = static_cast<int>(SendDlgItemMessage(dialog, 101, LB_GETCURSEL, 0, 0));
        const bool shown =
            line >= 0 && list->viewport()->rect().contains(list->visualItemRect(list->item(line)));
        seen.push_back({scripted::FocusedId(dialog), line, shown});
    });
    std::vector<scripted::Step> steps;
    for (Key key :
         {Key::Tab, Key::Tab, Key::Down, Key::End, Key::PageUp, Key::Up, Key::Home, Key::PageDown}) {
        steps.push_back(scripted::Press(key));
        steps.push_back(look);
    }
    steps.push_back(scripted::Press(Key::Escape));
    scripted::ScriptDialog("Browse", steps);
    EXPECT_EQ(DialogBox(nullptr, "Browse", nullptr, BROWSEDIALOGPROC), 0);
    EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures().front();

    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0].focused, 102);  // from the list, where the dialog opens, to "I'm done"
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].focused, 101) << i;
    for (std::size_t i = 2; i < seen.size(); ++i) EXPECT_TRUE(seen[i].shown) << i;
    EXPECT_EQ(seen[3].line, 147);  // End: the last run
    EXPECT_LT(seen[4].line, 147);  // Page Up: a box higher
    EXPECT_GT(seen[4].line, 100);
    EXPECT_EQ(seen[5].line, seen[4].line - 1);
    EXPECT_EQ(seen[6].line, 0);  // Home
    EXPECT_GT(seen[7].line, 1);  // Page Down: a box lower
}

}  // namespace
