// Leaving Footlog: the quit check while a database is open, "Save then quit" that must not
// lose runs, and the end of the desktop session.
#include <gtest/gtest.h>

#include "tests/app/app_harness.h"

using namespace apptest;

// Runs the whole program once per button of the quit check: 101 quits and leaves the file as
// written, 102 keeps the window, so a second idle step checks it and then quits, and 103 saves
// before quitting, so the file gains the viewAll change.
TEST(QuitCheck, EachAnswerOfTheQuestion) {
    struct Case {
        const char* name;
        int button;
        bool windowStays;
        bool saved;
    } cases[] = {
        {"Yes, quit!", 101, false, false},
        {"No, stay!", 102, true, false},
        {"Save then quit", 103, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh script, so idle steps, opened dialogs and failures from
        // the case before do not carry over.
        scripted::Reset();
        Folder folder;
        const std::string path = folder / "week.flg";
        const std::string before = DatabaseBytes(Runs(7));
        WriteFile(path, before);
        bool stayed = false;
        scripted::WhenIdle([&] {
            viewSettings.viewAll = 0;  // a change that only a save writes to the file
            scripted::ScriptDialog("QuitCheck", {scripted::Click(c.button)});
            PostMessage(MainWindow(), WM_CLOSE, 0, 0);
        });
        if (c.windowStays)
            scripted::WhenIdle([&] {
                // lastRun 6 means the seven runs that Runs(7) wrote, indexes 0 to 6, are still in
                // the table.
                stayed = IsWindow(MainWindow()) && databaseOpen == 1 && lastRun == 6;
                Quit();
            });
        EXPECT_EQ(RunFootlog(path), 0);
        EXPECT_EQ(stayed, c.windowStays);
        // After "Save then quit" the file holds the same seven runs, with the view setting written
        // as 0 instead of 1.
        EXPECT_EQ(ReadFile(path), c.saved ? DatabaseBytes(Runs(7), 0) : before);
        // The quit check is the first dialog that each case opens.
        EXPECT_EQ(scripted::OpenedDialogs().front(), "QUITCHECK");
        ExpectNoScriptFailures();
    }
}

// The keyboard never quits without saving: the question opens on "No, stay!", drawn as
// the default, so Enter stays; Esc and the question's close button stay too.
TEST(QuitCheck, EnterEscapeAndTheCloseButtonStay) {
    Folder folder;
    const std::string path = folder / "week.flg";
    const std::string bytes = DatabaseBytes(Runs(7));
    WriteFile(path, bytes);
    // quitDrawnAsDefault starts true, so the test also fails if the Inspect step never runs.
    bool stayDrawnAsDefault = false, quitDrawnAsDefault = true;
    std::vector<bool> stayed;
    // Queues two idle steps: one closes the main window with the given answer scripted for the
    // question, and the next records whether the window and its seven runs are still there.
    auto stay = [&](scripted::Step answer) {
        scripted::WhenIdle([&, answer] {
            scripted::ScriptDialog("QuitCheck", {answer});
            PostMessage(MainWindow(), WM_CLOSE, 0, 0);
        });
        scripted::WhenIdle(
            [&] { stayed.push_back(IsWindow(MainWindow()) && databaseOpen == 1 && lastRun == 6); });
    };
    scripted::WhenIdle([&] {
        scripted::ScriptDialog("QuitCheck",
                               {scripted::Inspect([&](HWND dialog) {
                                    stayDrawnAsDefault = scripted::DrawnAsDefault(GetDlgItem(dialog, 102));
                                    quitDrawnAsDefault = scripted::DrawnAsDefault(GetDlgItem(dialog, 101));
                                }),
                                scripted::PressEnter()});
        PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    });
    scripted::WhenIdle(
        [&] { stayed.push_back(IsWindow(MainWindow()) && databaseOpen == 1 && lastRun == 6); });
    stay(scripted::PressEscape());
    stay(scripted::CloseWindow());
    scripted::WhenIdle([&] { Quit(); });
    EXPECT_EQ(RunFootlog(path), 0);
    EXPECT_TRUE(stayDrawnAsDefault);
    EXPECT_FALSE(quitDrawnAsDefault);
    // One entry each for Enter, Escape and the close button, in the order they were queued.
    EXPECT_EQ(stayed, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ReadFile(path), bytes);
    ExpectNoScriptFailures();
}

TEST(QuitCheck, ExitAsksOnlyWithADatabaseOpen) {
    // Command 103 goes to the main window as its exit command; inside the quit check, 103 is the
    // "Save then quit" button instead.
    scripted::WhenIdle([&] { Command(103); });  // no database: closes without a question
    EXPECT_EQ(RunFootlog(""), 0);
    EXPECT_TRUE(scripted::OpenedDialogs().empty());
    ExpectNoScriptFailures();
}

TEST(QuitCheck, FailedSaveThenQuitKeepsTheWindowAndTheRuns) {
    Folder folder;
    const std::string path = folder / "week.flg";
    const std::string before = DatabaseBytes(Runs(7));
    WriteFile(path, before);
    bool stayed = false;
    scripted::WhenIdle([&] {
        scripted::FailClose();  // the save cannot be completed
        scripted::ScriptDialog("QuitCheck", {scripted::Click(103)});
        Command(103);
    });
    scripted::WhenIdle([&] {
        stayed = IsWindow(MainWindow()) && databaseOpen == 1 && lastRun == 6;
        // The title still names the file, so the database stays open under the same path.
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(path));
        Quit();
    });
    EXPECT_EQ(RunFootlog(path), 0);
    EXPECT_TRUE(stayed);
    // The failed save shows exactly one box, and the quit check itself shows none.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot save(close) file."});
    EXPECT_EQ(ReadFile(path), before);  // the old file is whole
    ExpectNoScriptFailures();
}

// WM_QUERYENDSESSION returns 1 only for IDYES. The box's caption is the command line, so it is
// empty when no database is open.
TEST(EndOfSession, AsksWhetherOrNotADatabaseIsOpen) {
    Folder folder;
    const std::string path = folder / "week.flg";
    WriteFile(path, DatabaseBytes(Runs(7)));
    struct Case {
        std::string commandLine;
        int answer;
        LRESULT result;
    } cases[] = {{"", IDYES, 1},
                 {"", IDNO, 0},
                 {path, IDYES, 1},
                 {path, IDNO, 0},
                 // The keys give No: ending the session would drop the runs in memory.
                 {path, scripted::PRESS_ENTER, 0},
                 {path, scripted::PRESS_ESCAPE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine + " " + std::to_string(c.answer));
        scripted::Reset();
        scripted::WhenIdle([&] {
            // Blocks are counted before the question, to show that answering it neither frees nor
            // allocates any.
            const int blocks = scripted::LiveBlocks();
            scripted::AnswerNextMessageBox(c.answer);
            EXPECT_EQ(SendMessage(MainWindow(), WM_QUERYENDSESSION, 0, 0), c.result);
            ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
            const auto& box = scripted::ShownBoxes()[0];
            EXPECT_EQ(box.text, "Footlog is still active. End Anyway?");
            EXPECT_EQ(box.caption, c.commandLine);
            EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            // Either way nothing is saved or freed by the question itself.
            EXPECT_EQ(scripted::LiveBlocks(), blocks);
            EXPECT_TRUE(IsWindow(MainWindow()));
            Quit();
        });
        // The exit status is not checked here; each case checks the result of WM_QUERYENDSESSION
        // inside its idle step.
        RunFootlog(c.commandLine);
        ExpectNoScriptFailures();
    }
}
