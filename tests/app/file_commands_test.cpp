// Open, Close, Save, Save As and dropped files, through the menu commands of the real main
// window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/app_harness.h"

using namespace apptest;

// The program starts empty and opens a seven-run database through the Open command; lastRun is the
// zero-based index of the last entry, so seven runs give 6.
TEST(OpenCommand, ExistingDatabaseOpensWithItsPathInTheTitle) {
    Folder folder;
    const std::string path = folder / "week.flg";
    WriteFile(path, DatabaseBytes(Runs(7)));
    scripted::WhenIdle([&] {
        scripted::ChooseFileNext(path);
        // Command 101 shows the file dialog, which the script answers with the chosen path, and
        // the database is already loaded when the checks right after it run.
        Command(101);
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(path));
        EXPECT_EQ(databaseOpen, 1);
        EXPECT_EQ(lastRun, 6);
        EXPECT_EQ(std::string(databasePath), path);
        Quit();
    });
    RunFootlog("");
    // This is checked after RunFootlog returns, so it covers the whole session, quitting included.
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    ExpectNoScriptFailures();
}

TEST(OpenCommand, MissingFileAsksWhetherToCreateIt) {
    // No is tried first, then Yes. Each pass resets the script and uses a fresh folder and a fresh
    // program run, so one answer cannot affect the other pass.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        scripted::Reset();
        Folder folder;
        const std::string path = folder / "new.flg";
        scripted::WhenIdle([&] {
            scripted::ChooseFileNext(path);
            scripted::AnswerNextMessageBox(answer);
            Command(101);
            ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
            const auto& box = scripted::ShownBoxes()[0];
            EXPECT_EQ(box.text, "File doesn't exist. Create?");
            EXPECT_EQ(box.caption, path);  // the question is captioned with the chosen path
            EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
            EXPECT_EQ(box.owner, MainWindow());
            // The chosen path stays in databasePath whichever answer is given.
            EXPECT_EQ(std::string(databasePath), path);
            if (answer == IDNO) {
                EXPECT_EQ(databaseOpen, 0);
                EXPECT_EQ(TitleOf(MainWindow()), TitleFor("EMPTY"));
                EXPECT_FALSE(MenuState(101) & MF_GRAYED);  // Open stays available
            } else {
                EXPECT_EQ(databaseOpen, 1);
                EXPECT_EQ(lastRun, -1);
                EXPECT_EQ(TitleOf(MainWindow()), TitleFor(path));
                EXPECT_FALSE(std::filesystem::exists(path));  // nothing written before Save
                Command(109);
                EXPECT_EQ(ReadFile(path), DatabaseBytes({}));  // the 12-byte header only
                EXPECT_EQ(scripted::CurrentCursor(), "arrow");
            }
            Quit();
        });
        RunFootlog("");
        ExpectNoScriptFailures();
    }
}

TEST(OpenCommand, CancelledOrFailedOpenLeavesTheWindowEmpty) {
    Folder folder;
    const std::string notDatabase = folder / "notes.flg";
    WriteFile(notDatabase, "Just some notes, not runs.");
    scripted::WhenIdle([&] {
        // Cancelling the dialog shows no box and leaves databasePath empty, as it was at start.
        scripted::CancelFileDialogNext();
        Command(101);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_EQ(std::string(databasePath), "");

        // The second Open reaches the load, which rejects the text file. BoxTexts lists every box
        // shown so far, so a single entry also proves that the cancel showed none.
        scripted::ChooseFileNext(notDatabase);
        Command(101);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File is not a Footlog database file."});
        EXPECT_EQ(databaseOpen, 0);
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor("EMPTY"));
        EXPECT_EQ(std::string(databasePath), notDatabase);  // the failed file stays named
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

// A folder, a device or a named pipe chosen as the database is no database, and no new one
// is offered in its place.
TEST(OpenCommand, SomethingThatIsNoFileIsNoDatabase) {
    // All three paths exist, but none of them is a regular file.
    Folder folder;
    std::filesystem::create_directory(folder / "folder.flg");
    // The named pipe must be created, or the loop would test a missing path instead.
    ASSERT_EQ(mkfifo((folder / "x.flg").c_str(), 0600), 0);
    // The file dialog gives a name without an extension ".flg": the device by a link.
    std::filesystem::create_symlink("/dev/null", folder / "device.flg");
    for (const std::string& path : {folder / "x.flg", folder / "folder.flg", folder / "device.flg"}) {
        SCOPED_TRACE(path);
        // Reset clears the recorded boxes on each pass, so every pass checks only its own error
        // box.
        scripted::Reset();
        scripted::WhenIdle([&] {
            scripted::ChooseFileNext(path);
            Command(101);
            EXPECT_EQ(databaseOpen, 0);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor("EMPTY"));
            Quit();
        });
        RunFootlog("");
        // This is read after the program quits. Exactly one box means no create question came
        // before the error.
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"This is not a database file."});
        EXPECT_EQ(scripted::ShownBoxes().front().caption, "Error!");
        ExpectNoScriptFailures();
    }
}

TEST(OpenCommand, FileDialogRecordOffersTheLastChoiceAgain) {
    Folder folder;
    const std::string path = folder / "week.flg";
    WriteFile(path, DatabaseBytes(Runs(7)));
    scripted::WhenIdle([&] {
        // record refers to the program's own file dialog structure. It is read before any dialog
        // is shown, so the first checks see its starting values.
        const OPENFILENAME& record = fileDialogRecord;
        EXPECT_EQ(record.lStructSize, sizeof(OPENFILENAME));
        EXPECT_EQ(record.hwndOwner, MainWindow());
        EXPECT_EQ(record.nMaxFile, 255u);
        EXPECT_EQ(record.nMaxFileTitle, 14u);
        EXPECT_EQ(record.Flags, OFN_HIDEREADONLY);
        EXPECT_STREQ(record.lpstrDefExt, "flg");
        EXPECT_EQ(record.nFilterIndex, 0u);
        EXPECT_STREQ(record.lpstrFile, "");
        // The filter: two pairs of NUL-terminated texts and an empty text at the end.
        const char* filter = record.lpstrFilter;
        std::vector<std::string> parts;
        // Each step skips one text and its NUL, and the loop stops at the empty text that ends the
        // list.
        for (const char* p = filter; *p; p += std::strlen(p) + 1) parts.push_back(p);
        EXPECT_EQ(parts,
                  (std::vector<std::string>{"Footlog files (*.FLG)", "*.flg", "All Files (*.*)", "*.*"}));

        scripted::ChooseFileNext(path);
        Command(101);
        EXPECT_STREQ(record.lpstrFile, path.c_str());  // kept for the next dialog
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

TEST(CloseCommand, YesEmptiesTheWindowNoKeepsEverything) {
    Folder folder;
    const std::string path = folder / "week.flg";
    // The file is written with the second argument 0, so that after Close viewAll can be seen
    // going back to 1.
    WriteFile(path, DatabaseBytes(Runs(7), 0));
    scripted::WhenIdle([&] {
        // No, and the keys that give No, keep the runs.
        for (int answer : {IDNO, scripted::PRESS_ENTER, scripted::PRESS_ESCAPE}) {
            SCOPED_TRACE(answer);
            scripted::AnswerNextMessageBox(answer);
            // Command 102 is Close. Each of these answers must leave the seven runs, the title and
            // the path caption as they were.
            Command(102);
            EXPECT_EQ(scripted::ShownBoxes().back().text, "Database is still active. Close?");
            EXPECT_EQ(scripted::ShownBoxes().back().caption, path);
            // MB_DEFBUTTON2 makes No the default button, which is why Enter keeps the database as
            // No does.
            EXPECT_EQ(scripted::ShownBoxes().back().style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            EXPECT_EQ(databaseOpen, 1);
            EXPECT_EQ(lastRun, 6);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor(path));
        }

        // This count is taken before Yes. Seven runs at two blocks each means Close must free 14.
        const int blocks = scripted::LiveBlocks();
        // currentGraph is set away from 1 so that the reset done by Close can be seen.
        currentGraph = 2;
        scripted::AnswerNextMessageBox(IDYES);
        Command(102);
        EXPECT_EQ(databaseOpen, 0);
        EXPECT_EQ(std::string(databasePath), "");
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor("EMPTY"));
        EXPECT_EQ(lastRun, -1);
        EXPECT_EQ(scripted::LiveBlocks(), blocks - 14);
        EXPECT_EQ(currentGraph, 1);
        EXPECT_EQ(viewSettings.viewAll, 1);  // the file's settings went with it
        EXPECT_FALSE(MenuState(101) & MF_GRAYED);
        EXPECT_TRUE(MenuState(102) & MF_GRAYED);
        Quit();  // no database now: no quit check
    });
    RunFootlog(path);
    // No dialog was opened during the whole run; quitting with no database open asked nothing.
    EXPECT_EQ(scripted::OpenedDialogs(), std::vector<std::string>{});
    ExpectNoScriptFailures();
}

TEST(SaveAsCommand, SavesUnderTheNewNameWhichBecomesTheTitle) {
    Folder folder;
    const std::string path = folder / "week.flg";
    const std::string copy = folder / "copy.flg";
    const std::string bytes = DatabaseBytes(Runs(7));
    WriteFile(path, bytes);
    scripted::WhenIdle([&] {
        // Command 110 is Save As. A cancelled dialog keeps the old path and writes no copy.
        scripted::CancelFileDialogNext();
        Command(110);
        EXPECT_EQ(std::string(databasePath), path);
        EXPECT_FALSE(std::filesystem::exists(copy));

        scripted::ChooseFileNext(copy);
        Command(110);
        EXPECT_EQ(std::string(databasePath), copy);
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(copy));
        // The copy's bytes equal those of the loaded file, so Save As writes the runs unchanged.
        EXPECT_EQ(ReadFile(copy), bytes);
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
        Quit();
    });
    RunFootlog(path);
    // Save As leaves the original file untouched.
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    ExpectNoScriptFailures();
}

TEST(SaveAsCommand, FailedSaveBringsBackTheOldNameAndKeepsTheRuns) {
    Folder folder;
    const std::string path = folder / "week.flg";
    const std::string nowhere = folder / "no-such-folder/copy.flg";
    const std::string bytes = DatabaseBytes(Runs(7));
    WriteFile(path, bytes);
    scripted::WhenIdle([&] {
        // The path lies inside a folder that does not exist, so the file cannot be opened for
        // writing.
        scripted::ChooseFileNext(nowhere);
        Command(110);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot save(open) file."});
        EXPECT_EQ(std::string(databasePath), path);
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(path));
        EXPECT_EQ(databaseOpen, 1);
        EXPECT_EQ(lastRun, 6);
        // The next Save goes to the old name again.
        viewSettings.viewAll = 0;
        // Command passes back the 1 that Save gives on success.
        EXPECT_EQ(Command(109), 1);
        EXPECT_EQ(ReadFile(path), DatabaseBytes(Runs(7), 0));
        Quit();
    });
    RunFootlog(path);
    // Only week.flg remains: the failed Save As left no file or folder behind.
    EXPECT_EQ(folder.Count(), 1);
    ExpectNoScriptFailures();
}

TEST(FileDialogs, OpenInTheFolderOfTheDatabaseOrTheCurrentOne) {
    Folder folder;
    const std::string path = folder / "week.flg";
    WriteFile(path, DatabaseBytes(Runs(7)));
    struct Case {
        std::string commandLine;
        std::string folder;
    } cases[] = {{path, folder.path()}, {"", "."}, {"week.flg", "."}, {"/week.flg", "/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        scripted::Reset();
        scripted::WhenIdle([&] {
            // The folder is first set to some other place, so the check shows that the command set
            // it itself.
            fileDialogRecord.lpstrInitialDir = "/somewhere/else";
            scripted::CancelFileDialogNext();
            // Save As is used when the command line opened a database and Open otherwise; either
            // one sets the same record.
            Command(databaseOpen ? 110 : 101);
            EXPECT_STREQ(fileDialogRecord.lpstrInitialDir, c.folder.c_str());
            Quit();
        });
        RunFootlog(c.commandLine);
    }
}

TEST(DropFiles, OnlyTheFirstDroppedFileOpens) {
    Folder folder;
    const std::string first = folder / "first.flg";
    const std::string second = folder / "second.flg";
    WriteFile(first, DatabaseBytes(Runs(6)));
    WriteFile(second, DatabaseBytes(Runs(9)));
    // Both files arrive in one drop. lastRun 5 is the six runs of first.flg, so second.flg was
    // never loaded.
    scripted::WhenIdle([&] { scripted::DropFiles(MainWindow(), {first, second}); });
    scripted::WhenIdle([&] {
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(first));
        EXPECT_EQ(lastRun, 5);
        EXPECT_EQ(databaseOpen, 1);
        EXPECT_TRUE(scripted::ShownBoxes().empty());  // no question without an open database
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

TEST(DropFiles, OntoAnOpenDatabaseAsksFirst) {
    Folder folder;
    const std::string open = folder / "open.flg";
    const std::string good = folder / "good.flg";
    const std::string bad = folder / "bad.flg";
    WriteFile(open, DatabaseBytes(Runs(6)));
    WriteFile(good, DatabaseBytes(Runs(9)));
    // bad.flg holds text that the load rejects with the version-or-corrupt message.
    WriteFile(bad, "FLG101");
    struct Case {
        std::string dropped;
        int answer;
        std::string title;
        int lastRun;
        std::vector<std::string> boxes;
    } cases[] = {
        {good, IDNO, TitleFor(open), 5, {"A database is already loaded. Close it?"}},
        {good, scripted::PRESS_ENTER, TitleFor(open), 5, {"A database is already loaded. Close it?"}},
        {good, IDYES, TitleFor(good), 8, {"A database is already loaded. Close it?"}},
        {bad,
         IDYES,
         TitleFor("EMPTY"),
         -1,
         {"A database is already loaded. Close it?",
          "Footlog database file is from a different version or is corrupt."}},
    };
    // No and Enter keep open.flg with its 6 runs. Yes loads good.flg's 9 runs (lastRun 8). Yes on
    // bad.flg leaves no database and adds the load error box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped + " " + std::to_string(c.answer));
        scripted::Reset();
        // The count is taken before the program starts, so after the drop it grows by two blocks
        // per loaded run: 12 for open.flg, 18 for good.flg, 0 when nothing is loaded.
        const int blocks = scripted::LiveBlocks();
        scripted::WhenIdle([&] {
            scripted::AnswerNextMessageBox(c.answer);
            scripted::DropFiles(MainWindow(), {c.dropped});
        });
        scripted::WhenIdle([&] {
            EXPECT_EQ(TitleOf(MainWindow()), c.title);
            EXPECT_EQ(lastRun, c.lastRun);
            EXPECT_EQ(databaseOpen, c.lastRun >= 0 ? 1 : 0);
            EXPECT_EQ(scripted::LiveBlocks(), blocks + 2 * (c.lastRun + 1));  // the closed runs are freed
            Quit();
        });
        RunFootlog(open);
        EXPECT_EQ(BoxTexts(), c.boxes);
        // The close question is captioned with the path of the database about to be replaced.
        EXPECT_EQ(scripted::ShownBoxes().front().caption, open);
        ExpectNoScriptFailures();
    }
}

TEST(SaveAsCommand, ReplacingAnExistingFileAsksFirst) {
    Folder folder;
    const std::string path = folder / "week.flg";
    const std::string other = folder / "other.flg";
    const std::string ours = DatabaseBytes(Runs(7));
    const std::string theirs = DatabaseBytes(Runs(3));
    WriteFile(path, ours);
    // Enter and Esc keep the other file, as No does.
    for (int answer : {IDNO, IDYES, scripted::PRESS_ENTER, scripted::PRESS_ESCAPE}) {
        SCOPED_TRACE(answer);
        scripted::Reset();
        // other.flg is rewritten on each pass, because the Yes pass overwrites it with ours.
        WriteFile(other, theirs);
        scripted::WhenIdle([&] {
            scripted::ChooseFileNext(other);
            scripted::AnswerNextMessageBox(answer);
            Command(110);
            ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
            // Only the Yes/No bits of the style are checked, not the icon or the default button.
            EXPECT_EQ(scripted::ShownBoxes()[0].style & MB_YESNO, MB_YESNO);
            const std::string nowOpen = answer == IDYES ? other : path;
            EXPECT_EQ(std::string(databasePath), nowOpen);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor(nowOpen));
            Quit();
        });
        RunFootlog(path);
        // Yes overwrites other.flg with the open runs; No, Enter and Escape leave it as written.
        EXPECT_EQ(ReadFile(other), answer == IDYES ? ours : theirs);
        ExpectNoScriptFailures();
    }
}

// Every database opened, from the command line, the Open dialog or a drop, shows its newest
// run's month in the calendar, or today's when it has none; within one database the
// calendar keeps the month it showed last.
TEST(OpenCommand, TheCalendarShowsTheMonthOfTheNewestRun) {
    Folder folder;
    const std::string first = folder / "first.flg";
    const std::string second = folder / "second.flg";
    const std::string created = folder / "created.flg";
    // The newest run of the first database is not its last entry: a file need not be in
    // date order.
    WriteFile(first, DatabaseBytes({{"04/02/2024", 3, 1500, 0, "spring"},
                                    {"06/30/2025", 5, 2400, 0, "newest"},
                                    {"05/01/2025", 4, 1800, 0, "last entry"}}));
    WriteFile(second, DatabaseBytes(Runs(6)));  // March 1994
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    // tm_mon counts from 0 and tm_year from 1900. For example, tm_mon 2 and tm_year 94 give
    // "March, 1994".
    const std::string todaysMonth =
        std::string(months[today.tm_mon]) + ", " + std::to_string(today.tm_year + 1900);

    std::vector<std::string> titles;
    // Opens the calendar once. The dialog script first reads the month title from control 200,
    // then runs the given steps, and always ends with a click on control 194; Command(105) then
    // shows the dialog.
    auto calendar = [&](std::vector<scripted::Step> steps) {
        steps.insert(steps.begin(), scripted::Inspect([&](HWND dialog) {
                         char title[64];
                         GetDlgItemText(dialog, 200, title, sizeof title);
                         titles.push_back(title);
                     }));
        steps.push_back(scripted::Click(194));
        scripted::ScriptDialog("Calendar", steps);
        Command(105);
    };
    // The expected titles in order are: June 2025 from first.flg's newest run; May 2025, because
    // the calendar kept the month it was moved to; March 1994 after dropping second.flg; today's
    // month for the newly created empty database; and June 2025 again, not May, when first.flg is
    // opened anew.
    scripted::WhenIdle([&] {
        calendar({scripted::Click(190)});  // "<": to May
        calendar({});
        scripted::AnswerNextMessageBox(IDYES);
        // The result of the drop is checked in the next idle turn, as in the drop tests.
        scripted::DropFiles(MainWindow(), {second});
    });
    scripted::WhenIdle([&] {
        calendar({});
        scripted::AnswerNextMessageBox(IDYES);
        Command(102);
        scripted::ChooseFileNext(created);
        scripted::AnswerNextMessageBox(IDYES);  // "File doesn't exist. Create?"
        Command(101);
        calendar({});
        scripted::AnswerNextMessageBox(IDYES);
        Command(102);
        scripted::ChooseFileNext(first);
        Command(101);
        calendar({});
        Quit();
    });
    RunFootlog(first);
    EXPECT_EQ(titles, (std::vector<std::string>{"June, 2025", "May, 2025", "March, 1994", todaysMonth,
                                                "June, 2025"}));
    ExpectNoScriptFailures();
}

// The loads and saves below the window only say why they failed; the window beeps and
// shows the reason in its error box, and after a load that ran out of memory it shows the
// empty database.
TEST(FileCommands, AFailedLoadOrSaveShowsItsReasonInTheErrorBoxWithItsBeep) {
    // act runs the failing command inside the given folder, and text is the one box that command
    // must show.
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> act;
        const char* text;
    };
    const Case cases[] = {
        {"open a file that is no database",
         [](const std::string& folder) {
             WriteFile(folder + "/notes.flg", "just some notes");
             scripted::ChooseFileNext(folder + "/notes.flg");
             Command(101);
         },
         "File is not a Footlog database file."},
        {"open with the memory running out",
         [](const std::string& folder) {
             WriteFile(folder + "/week.flg", DatabaseBytes(Runs(7)));
             scripted::ChooseFileNext(folder + "/week.flg");
             // An allocation failure is armed before Open, so the load runs out of memory.
             scripted::FailAllocation(1);
             Command(101);
         },
         "Not Enough memory available to load file."},
        {"save as to a folder that is not there",
         [](const std::string& folder) {
             WriteFile(folder + "/week.flg", DatabaseBytes(Runs(7)));
             scripted::ChooseFileNext(folder + "/week.flg");
             // A database is opened first so that Save As has runs to write.
             Command(101);
             scripted::ChooseFileNext(folder + "/no-such-folder/copy.flg");
             Command(110);
         },
         "Cannot save(open) file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        Folder folder;
        scripted::WhenIdle([&] {
            c.act(folder.path());
            ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
            const auto& box = scripted::ShownBoxes()[0];
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.caption, "Error!");
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            // Exactly one beep, with the exclamation sound, goes with the single error box.
            EXPECT_EQ(scripted::Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
            EXPECT_EQ(scripted::CurrentCursor(), "arrow");
            // Only the out-of-memory case also checks that the window fell back to the empty
            // database.
            if (std::string(c.text) == "Not Enough memory available to load file.") {
                EXPECT_EQ(TitleOf(MainWindow()), TitleFor("EMPTY"));
                EXPECT_EQ(databaseOpen, 0);
                EXPECT_EQ(lastRun, -1);
            }
            Quit();
        });
        RunFootlog("");
        ExpectNoScriptFailures();
    }
}
