// The menu follows the shell state at every paint: what needs a database is grayed without
// one, Open is grayed with one, and the graph shown carries the check mark.
#include <gtest/gtest.h>

#include "tests/app/app_harness.h"

using namespace apptest;

namespace {
constexpr UINT kNeedDatabase[] = {102, 109, 110, 123, 127, 124, 105, 114, 116, 115, 117, 118, 119};
constexpr UINT kAlwaysOn[] = {103, 107, 108, 120, 122, 111, 112, 113};

void ExpectMenuFor(bool open) {
    EXPECT_EQ((MenuState(101) & MF_GRAYED) != 0, open) << "Open";
    for (UINT id : kNeedDatabase) EXPECT_EQ((MenuState(id) & MF_GRAYED) != 0, !open) << id;
    for (UINT id : kAlwaysOn) EXPECT_FALSE(MenuState(id) & MF_GRAYED) << id;
}

UINT CheckedGraph() {
    UINT checked = 0;
    for (UINT id : {111u, 112u, 113u})
        if (MenuState(id) & MF_CHECKED) checked = checked ? 1 : id;  // 1: more than one
    return checked;
}
}  // namespace

TEST(MenuState, FollowsTheDatabaseBeingOpenOrNot) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    scripted::WhenIdle([&] {
        {
            SCOPED_TRACE("no database");
            ExpectMenuFor(false);
        }
        scripted::ChooseFileNext(path);
        Command(101);
        {
            SCOPED_TRACE("database open");
            ExpectMenuFor(true);
        }
        scripted::AnswerNextMessageBox(IDYES);
        Command(102);
        {
            SCOPED_TRACE("closed again");
            ExpectMenuFor(false);
        }
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

TEST(MenuState, GraphCommandsMoveTheCheckMarkWhileADatabaseIsOpen) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    struct Case {
        UINT command;
        int graph;
    } cases[] = {{111, 3}, {112, 2}, {113, 1}, {111, 3}};
    scripted::WhenIdle([&] {
        EXPECT_EQ(CheckedGraph(), 113u);
        for (const Case& c : cases) {
            Command(c.command);
            EXPECT_EQ(currentGraph, c.graph);
            EXPECT_EQ(CheckedGraph(), c.command);
        }
        Quit();
    });
    RunFootlog(path);
    ExpectNoScriptFailures();
}

// Choosing a graph repaints the window by itself: the next update, which paints only what
// was invalidated, brings the new graph and its check mark. The menu is read as it is,
// without the invalidation MenuState makes.
TEST(MenuState, ChoosingAGraphRepaintsTheWindow) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    scripted::WhenIdle([&] {
        HWND window = MainWindow();
        UpdateWindow(window);  // nothing is left to paint
        for (UINT command : {111u, 112u, 113u, 111u}) {
            SCOPED_TRACE(command);
            Command(command);
            UpdateWindow(window);
            UINT checked = 0;
            for (UINT id : {111u, 112u, 113u})
                if (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_CHECKED) checked = id;
            EXPECT_EQ(checked, command);
        }
        Quit();
    });
    RunFootlog(path);
    ExpectNoScriptFailures();
}

TEST(MenuState, GraphChosenWithoutADatabaseIsCheckedOnceOneOpens) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    scripted::WhenIdle([&] {
        Command(111);
        EXPECT_EQ(currentGraph, 3);
        EXPECT_EQ(CheckedGraph(), 0u);  // the marks are left alone without a database
        EXPECT_FALSE(MenuState(111) & MF_GRAYED);
        scripted::ChooseFileNext(path);
        Command(101);
        EXPECT_EQ(currentGraph, 3);  // opening keeps the choice
        EXPECT_EQ(CheckedGraph(), 111u);
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

TEST(MenuState, GrayedCommandsDoNothingEvenBeforeTheNextPaint) {
    // A command can arrive between a change of state and the paint that grays its item.
    scripted::WhenIdle([&] {
        for (UINT id : kNeedDatabase) Command(id);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_TRUE(scripted::OpenedDialogs().empty());
        EXPECT_TRUE(IsWindow(MainWindow()));
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}
