// Starting Footlog: the command line names the database to open, the title follows it, and
// the window starts on the pace graph.
#include <gtest/gtest.h>

#include "tests/app/app_harness.h"

using namespace apptest;

TEST(Startup, CommandLineDatabaseOpensOnThePaceGraph) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    currentGraph = 3;  // left over from an earlier window; a new one starts on the pace graph

    std::string title;
    UINT pace = 0, distance = 0, open = 0, save = 0;
    scripted::WhenIdle([&] {
        title = TitleOf(MainWindow());
        pace = MenuState(113);
        distance = MenuState(111);
        open = MenuState(101);
        save = MenuState(109);
        EXPECT_EQ(lastRun, 5);
        // The graph is drawn for the client area that the last WM_SIZE reported.
        RECT client;
        GetClientRect(MainWindow(), &client);
        EXPECT_GT(client.right, 0);
        EXPECT_EQ(clientWidth, client.right);
        EXPECT_EQ(clientHeight, client.bottom);
        Quit();
    });
    EXPECT_EQ(RunFootlog(path), 0);

    EXPECT_EQ(title, TitleFor(path));
    EXPECT_TRUE(pace & MF_CHECKED);
    EXPECT_FALSE(distance & MF_CHECKED);
    EXPECT_TRUE(open & MF_GRAYED);
    EXPECT_FALSE(save & MF_GRAYED);
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    ExpectNoScriptFailures();
}

TEST(Startup, CommandLinesThatOpenNothing) {
    Folder folder;
    struct Case {
        std::string commandLine;
        std::vector<std::string> boxes;
        std::string pathAfter;  // a failed load keeps the path it tried
    } cases[] = {
        {"", {}, ""},
        {"x", {}, "x"},                                           // a single character is never tried
        {std::string(300, 'a'), {"File name is too long."}, ""},  // never cut short to another name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.substr(0, 40));
        scripted::Reset();
        std::string title;
        scripted::WhenIdle([&] {
            title = TitleOf(MainWindow());
            EXPECT_EQ(databaseOpen, 0);
            EXPECT_EQ(std::string(databasePath), c.pathAfter);
            Quit();
        });
        EXPECT_EQ(RunFootlog(c.commandLine), 0);
        EXPECT_EQ(title, TitleFor("EMPTY"));
        EXPECT_EQ(BoxTexts(), c.boxes);
        for (const auto& box : scripted::ShownBoxes()) EXPECT_EQ(box.caption, "Error!");
        ExpectNoScriptFailures();
    }
}

// A missing file named on the command line gets File, Open's question: Yes (Enter) makes a
// new database that lives in memory until its first Save; No and Esc leave the window
// empty. No file is made either way.
TEST(Startup, AMissingFileOnTheCommandLineIsOfferedToBeCreated) {
    Folder folder;
    const std::string path = folder / "new.flg";
    const struct {
        int answer;
        bool created;
    } cases[] = {
        {IDYES, true}, {IDNO, false}, {scripted::PRESS_ENTER, true}, {scripted::PRESS_ESCAPE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        scripted::Reset();
        scripted::AnswerNextMessageBox(c.answer);
        std::string title;
        int open = -1;
        scripted::WhenIdle([&] {
            title = TitleOf(MainWindow());
            open = databaseOpen;
            if (databaseOpen) scripted::ScriptDialog("QuitCheck", {scripted::Click(101)});
            PostMessage(MainWindow(), WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(RunFootlog(path), 0);
        ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
        EXPECT_EQ(scripted::ShownBoxes()[0].text, "File doesn't exist. Create?");
        EXPECT_EQ(scripted::ShownBoxes()[0].caption, path);
        EXPECT_EQ(title, TitleFor(c.created ? path : "EMPTY"));
        EXPECT_EQ(open, c.created ? 1 : 0);
        EXPECT_FALSE(std::filesystem::exists(path));
        ExpectNoScriptFailures();
    }
}

TEST(Startup, CommandLineIsTakenWholeWithItsBlanks) {
    // The layer joins the arguments with single blanks; a name with a blank is one path.
    Folder folder;
    const std::string path = folder / "my runs.flg";
    WriteFile(path, DatabaseBytes(Runs(2)));
    std::string title;
    scripted::WhenIdle([&] {
        title = TitleOf(MainWindow());
        Quit();
    });
    RunFootlog(path);
    EXPECT_EQ(title, TitleFor(path));
    ExpectNoScriptFailures();
}

TEST(Startup, ClosingFreesEveryRunBlock) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    const int blocks = scripted::LiveBlocks();
    scripted::WhenIdle([&] {
        EXPECT_EQ(scripted::LiveBlocks(), blocks + 12);  // a date and a notes block per run
        Quit();
    });
    RunFootlog(path);
    EXPECT_EQ(scripted::LiveBlocks(), blocks);
    ExpectNoScriptFailures();
}
