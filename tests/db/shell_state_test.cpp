// The shell's state: the title rule, the return to the empty-database state and the error
// box.
#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

// Every message goes to default handling, so the window does nothing but hold its title.
LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The scripted user forgets window classes between tests, so each test registers its own.
HWND PlainWindow() {
    // Zero-initialised, so every field not set here is null or 0.
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = appInstance;
    windowClass.lpszClassName = "TitleTest";
    RegisterClass(&windowClass);
    return CreateWindow("TitleTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, appInstance,
                        nullptr);
}

// GetWindowText copies at most 399 characters plus the NUL, so a longer title would come back cut
// short.
std::string TitleOf(HWND window) {
    char title[400];
    GetWindowText(window, title, sizeof title);
    return title;
}

}  // namespace

TEST(Shell, TitleShowsTheWholeTextEvenTheLongestPath) {
    HWND window = PlainWindow();
    ASSERT_NE(window, nullptr);
    // "/home/runner/" is 13 characters and ".flg" 4, together 17, so the path has
    // DATABASE_PATH_SIZE - 1 characters, the most that fit with the NUL.
    const std::string longest = "/home/runner/" + std::string(DATABASE_PATH_SIZE - 1 - 17, 'x') + ".flg";
    ASSERT_EQ(longest.size(), DATABASE_PATH_SIZE - 1u);
    struct Case {
        std::string text;
        std::string title;
    };
    const Case cases[] = {
        {"EMPTY", "Footlog 1.00 - [EMPTY]"},
        // A path is the file system's bytes, shown in the program's code page.
        {"/home/runner/caf\xc3\xa9.flg", "Footlog 1.00 - [/home/runner/caf\xe9.flg]"},
        {"/home/runner/\xe6\x97\xa5\xe6\x9c\xac.flg", "Footlog 1.00 - [/home/runner/??.flg]"},
        {"/home/runner/\xc5\x82\xc3\xb3"
         "d\xc5\xba.flg",
         "Footlog 1.00 - [/home/runner/?\xf3"
         "d?.flg]"},
        {longest, "Footlog 1.00 - [" + longest + "]"},
        {"", "Footlog 1.00 - []"},
    };
    for (const Case& c : cases) {
        // The same window is used for every case, so each call must replace the whole earlier
        // title.
        SetMainTitle(window, c.text.c_str());
        EXPECT_EQ(TitleOf(window), c.title);
    }
    DestroyWindow(window);
}

TEST(Shell, ResetGivesTheEmptyDatabaseStateAndKeepsThePath) {
    HWND window = PlainWindow();
    ASSERT_NE(window, nullptr);
    // Each field is given a value other than its reset value, so every check below shows that the
    // reset changed it.
    SetMainTitle(window, "/runs.flg");
    std::snprintf(databasePath, sizeof databasePath, "/runs.flg");
    databaseOpen = 1;
    currentGraph = 3;
    lastRun = -1;  // nothing to free: the table is reset, not emptied, by this call
    selectedRun = 4;
    viewSettings = {0, 17, 1};

    ResetDatabaseState(window);
    EXPECT_EQ(TitleOf(window), "Footlog 1.00 - [EMPTY]");
    EXPECT_EQ(databaseOpen, 0);
    EXPECT_EQ(currentGraph, 1);
    EXPECT_EQ(lastRun, -1);
    EXPECT_EQ(selectedRun, -1);
    EXPECT_EQ(viewSettings.viewAll, 1);
    EXPECT_EQ(viewSettings.viewCount, 1);
    EXPECT_EQ(viewSettings.fromBeginning, 0);
    // The path survives the reset while the title reads EMPTY.
    EXPECT_STREQ(databasePath, "/runs.flg");
    DestroyWindow(window);
    // The path is global, so it is cleared for later tests.
    databasePath[0] = 0;
}

TEST(Shell, ShowErrorBeepsThenShowsItsBoxOwnedByTheFocus) {
    EXPECT_EQ(ShowError("Cannot save(open) file."), 0);
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    const scripted::ShownBox& box = scripted::ShownBoxes()[0];
    EXPECT_EQ(box.text, "Cannot save(open) file.");
    EXPECT_EQ(box.caption, "Error!");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    // The owner is whichever window has the focus when ShowError runs.
    EXPECT_EQ(box.owner, GetFocus());
    // One beep, with the exclamation sound, the same as the box's icon.
    EXPECT_EQ(scripted::Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
}
