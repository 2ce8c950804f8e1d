// The pick-run list as the user sees it: its lines are columns laid out with spaces.
#include "entry/pick_data.h"

#include <gtest/gtest.h>

#include "entry/calendar.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/list_look.h"
#include "tests/support/run_fill.h"

namespace {

// Shown in the fixed-pitch face of the printed list at the size of the dialog's texts, so
// the notes start at one x after a P and after a C.
TEST(PickList, ColumnsLineUp) {
    FillRuns({{"03/05/1994", 3.1f, 1500, 0, "Easy run in the park"}, {"03/05/1994", 12.5f, 5400, 1, "Race"}});
    pickRuns[0] = pickFirst = 0;
    pickRuns[1] = 1;
    pickCount = 2;
    ListLook look;
    int notesX[2] = {-1, -1};
    scripted::ScriptDialog("PickData", {scripted::Inspect([&](HWND dialog) {
                                            look = LookOf(dialog, 101);
                                            for (int line = 0; line < 2; ++line)
                                                notesX[line] = ColumnX(dialog, 101, line, 30);
                                        }),
                                        scripted::Click(103)});
    const int objectsBefore = scripted::LiveGdiObjects();
    EXPECT_EQ(DialogBox(nullptr, "PickData", nullptr, PICKDATAPROC), -1);
    EXPECT_EQ(scripted::LiveGdiObjects(), objectsBefore);  // the list's font went with the dialog
    EXPECT_EQ(look.family, "Liberation Mono");
    EXPECT_TRUE(look.fixedPitch);
    EXPECT_EQ(look.pixelSize, look.dialogTextPixels);
    EXPECT_GT(notesX[0], 0);
    EXPECT_EQ(notesX[0], notesX[1]);
    FillRuns({});
}

// The heads are in the lines' font and each starts where its column starts (see the
// browse list's test of the same).
TEST(PickList, HeadsStandOverTheirColumns) {
    FillRuns({{"03/05/1994", 3.1f, 1500, 0, "Easy"}, {"03/05/1994", 12.5f, 5400, 1, "Notes"}});
    pickRuns[0] = pickFirst = 0;
    pickRuns[1] = 1;
    pickCount = 2;
    const std::vector<int> columns = {0, 12, 25, 30};
    HeadsSeen seen;
    scripted::ScriptDialog(
        "PickData", {scripted::Inspect([&](HWND dialog) { seen = SeeHeads(dialog, 104, 101, columns); }),
                     scripted::Click(103)});
    DialogBox(nullptr, "PickData", nullptr, PICKDATAPROC);
    EXPECT_EQ(seen.headText, "Mileage     Time         P/C  Notes");
    EXPECT_EQ(seen.lineText, "12.50       01:30:00     C    Notes");
    EXPECT_EQ(seen.headLook.family, seen.lineLook.family);
    EXPECT_EQ(seen.headLook.pixelSize, seen.lineLook.pixelSize);
    EXPECT_TRUE(seen.headLook.fixedPitch);
    ASSERT_EQ(seen.headX.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(seen.headX[i], seen.lineX[i]) << columns[i];
    EXPECT_GT(seen.lastLineWord.second, seen.lastLineWord.first);
    EXPECT_EQ(seen.lastHeadWord, seen.lastLineWord);
    FillRuns({});
}

}  // namespace
