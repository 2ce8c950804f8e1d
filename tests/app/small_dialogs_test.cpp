// About, the quit check and the legal notice, and the other dialogs of one button: the
// results the main window acts on, the keys and the close button that end them, and the
// About logo that leaves nothing behind.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/main_window.h"
#include "platform/layer.h"
#include "stats/browse.h"
#include "stats/statistics.h"
#include "tests/app/app_harness.h"
#include "years/years_dialog.h"

using namespace apptest;

// The quit check's buttons each give their answer (Esc and the close button: below).
TEST(SmallDialogs, TheQuitCheckAnswersWithItsButtons) {
    struct Case {
        const char* what;
        scripted::Step step;
        int result;
    } cases[] = {
        {"Yes, quit!", scripted::Click(101), 0},
        {"No, stay!", scripted::Click(102), 1},
        {"Save then quit", scripted::Click(103), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        scripted::ScriptDialog("QuitCheck", {c.step});
        EXPECT_EQ(DialogBox(TestInstance(), "QuitCheck", nullptr, QUITCHECKPROC), c.result);
        ExpectNoScriptFailures();
    }
}

// A dialog whose only way out is one button opens with a control in the focus, ready for
// the keyboard, and Esc, Enter and the close button each press that button. So do they in
// the quit check, whose focus starts on the answer that changes nothing.
TEST(SmallDialogs, OneButtonDialogsCloseByEscEnterAndTheCloseButton) {
    struct Case {
        const char* name;
        DLGPROC proc;
        int focused;  // the control with the focus when the dialog opens
        int result;   // what its button ends it with
    } cases[] = {
        {"AboutBox", ABOUTDIALOGPROC, 101, 0},
        {"Legalese", LEGALPROC, 101, 0},
        {"Statistics", STATISTICSDIALOGPROC, 200, 0},
        {"Browse", BROWSEDIALOGPROC, 101, 0},  // the list, its first control
        {"AllYears", ALLYEARSDIALOGPROC, 101, 0},
        {"ImportSummary", IMPORTSUMMARYPROC, IDOK, IDOK},  // nothing listed: the list is hidden
        {"QuitCheck", QUITCHECKPROC, 102, 1},              // "No, stay!", so that Enter never quits
    };
    for (const Case& c : cases) {
        for (const auto& [how, leave] :
             {std::pair{"Esc", scripted::PressEscape()}, std::pair{"Enter", scripted::PressEnter()},
              std::pair{"close button", scripted::CloseWindow()}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + how);
            scripted::Reset();
            int focused = -1;
            scripted::ScriptDialog(
                c.name,
                {scripted::Inspect([&](HWND dialog) { focused = scripted::FocusedId(dialog); }), leave});
            EXPECT_EQ(DialogBox(TestInstance(), c.name, nullptr, c.proc), c.result);
            EXPECT_EQ(focused, c.focused);
            ExpectNoScriptFailures();
        }
    }
}

TEST(SmallDialogs, AboutOpenedManyTimesLeavesNoBitmapOrBlockBehind) {
    scripted::WhenIdle([&] {
        const int objects = scripted::LiveGdiObjects();
        const int blocks = scripted::LiveBlocks();
        // Each time it is also painted again, as when it is moved about.
        for (int i = 0; i < 25; ++i) {
            scripted::ScriptDialog("AboutBox", {scripted::Inspect([](HWND dialog) {
                                                    InvalidateRect(dialog, nullptr, TRUE);
                                                    UpdateWindow(dialog);
                                                }),
                                                scripted::Click(101)});
            Command(108);
        }
        EXPECT_EQ(scripted::LiveGdiObjects(), objects);
        EXPECT_EQ(scripted::LiveBlocks(), blocks);
        Quit();
    });
    RunFootlog("");
    EXPECT_EQ(scripted::OpenedDialogs(), std::vector<std::string>(25, "ABOUTBOX"));
    ExpectNoScriptFailures();
}

// The About box holds its title, the logo and its button one under the other, with no
// empty band between them or under them taller than the button.
TEST(SmallDialogs, AboutHasNoEmptyBand) {
    std::vector<std::pair<int, int>> spans;  // the controls' tops and bottoms, in pixels
    int clientHeight = 0, buttonHeight = 0;
    scripted::WhenIdle([&] {
        scripted::ScriptDialog("AboutBox",
                               {scripted::Inspect([&](HWND dialog) {
                                    QWidget* button = layer::WidgetOf(GetDlgItem(dialog, 101));
                                    QWidget* client = button->parentWidget();
                                    clientHeight = client->height();
                                    buttonHeight = button->height();
                                    for (QObject* child : client->children()) {
                                        auto* control = qobject_cast<QWidget*>(child);
                                        // The layer's painting surface covers it all.
                                        if (!control || control->geometry() == client->rect()) continue;
                                        spans.push_back({control->y(), control->y() + control->height()});
                                    }
                                }),
                                scripted::Click(101)});
        Command(108);
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
    ASSERT_GT(buttonHeight, 0);
    std::sort(spans.begin(), spans.end());
    int covered = spans.front().second;
    for (const auto& [top, bottom] : spans) {
        EXPECT_LE(top - covered, buttonHeight) << "an empty band from " << covered << " to " << top;
        covered = std::max(covered, bottom);
    }
    EXPECT_LE(clientHeight - covered, buttonHeight) << "an empty band under the controls";
}

TEST(MainMenuDialogs, ConfigureNeedsFiveRuns) {
    struct Case {
        int runs;
        bool opens;
    } cases[] = {{0, false}, {4, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        scripted::Reset();
        Folder folder;
        const std::string path = folder / "runs.flg";
        WriteFile(path, DatabaseBytes(Runs(c.runs)));
        scripted::WhenIdle([&] {
            if (c.opens) scripted::ScriptDialog("ConfigureGraph", {scripted::Click(105)});
            Command(115);
            Quit();
        });
        RunFootlog(path);
        if (c.opens) {
            EXPECT_TRUE(scripted::ShownBoxes().empty());
            EXPECT_EQ(scripted::OpenedDialogs().front(), "CONFIGUREGRAPH");
        } else {
            ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
            EXPECT_EQ(
                scripted::ShownBoxes()[0].text,
                "Sorry, cannot use configure when there are less than five runs in database.  The configure "
                "dialog only becomes really useful when you have more than 20 runs in the database.");
            EXPECT_EQ(scripted::ShownBoxes()[0].caption, "Error!");
            EXPECT_EQ(scripted::ShownBoxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(scripted::Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
            EXPECT_EQ(scripted::OpenedDialogs().front(), "QUITCHECK");
        }
        ExpectNoScriptFailures();
    }
}

TEST(MainMenuDialogs, StatisticsNeedOneRunBrowseNone) {
    struct Case {
        int runs;
        UINT command;
        const char* dialog;
        int closeButton;
        const char* message;
    } cases[] = {
        {0, 116, nullptr, 0, "It is a bit tricky to display statistics when there are no running entries!"},
        {1, 116, "STATISTICS", 200, nullptr},
        {0, 114, "BROWSE", 102, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runs) + " runs, command " + std::to_string(c.command));
        scripted::Reset();
        Folder folder;
        const std::string path = folder / "runs.flg";
        WriteFile(path, DatabaseBytes(Runs(c.runs)));
        scripted::WhenIdle([&] {
            if (c.dialog) scripted::ScriptDialog(c.dialog, {scripted::Click(c.closeButton)});
            Command(c.command);
            Quit();
        });
        RunFootlog(path);
        EXPECT_EQ(BoxTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(scripted::OpenedDialogs().front(), c.dialog ? c.dialog : "QUITCHECK");
        ExpectNoScriptFailures();
    }
}

TEST(MainMenuDialogs, HelpCommandsOpenTheHelpDocument) {
    scripted::WhenIdle([&] {
        Command(107);
        Command(120);
        Quit();
    });
    RunFootlog("");
    EXPECT_EQ(scripted::HelpRequests(), (std::vector<std::string>{"footlog.hlp 3", "footlog.hlp 4"}));
    ExpectNoScriptFailures();
}

TEST(MainMenuDialogs, EachCommandOpensItsOwnDialog) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    struct Case {
        UINT command;
        const char* dialog;
        int closeButton;
    } cases[] = {
        {105, "CALENDAR", 194},   {114, "BROWSE", 102},   {115, "CONFIGUREGRAPH", 105},
        {116, "STATISTICS", 200}, {108, "ABOUTBOX", 101}, {122, "LEGALESE", 101},
    };
    scripted::WhenIdle([&] {
        for (const Case& c : cases) {
            scripted::ScriptDialog(c.dialog, {scripted::Click(c.closeButton)});
            Command(c.command);
        }
        // The print commands go as far as the printer choice, here cancelled.
        for (UINT command : {117u, 118u, 119u}) {
            scripted::CancelPrintDialogNext();
            Command(command);
        }
        Quit();
    });
    RunFootlog(path);
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.dialog);
    expected.push_back("QUITCHECK");
    EXPECT_EQ(scripted::OpenedDialogs(), expected);
    EXPECT_TRUE(scripted::ShownBoxes().empty());
    ExpectNoScriptFailures();
}
