// About, the quit check and the legal notice: only their own buttons end them, with the
// results the main window acts on, and the About logo leaves nothing behind.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "platform/layer.h"
#include "tests/app/app_harness.h"

using namespace apptest;

// About and the legal notice end only through their buttons; Esc and the close button
// leave them open. The quit check's buttons each give their answer, and Esc and the close
// button give "No, stay!".
TEST(SmallDialogs, OnlyTheirButtonsEndThem) {
    struct Case {
        const char* name;
        DLGPROC proc;
        int button;
        int result;
    } cases[] = {
        {"AboutBox", ABOUTDIALOGPROC, 101, 0}, {"Legalese", LEGALPROC, 101, 0},
        {"QuitCheck", QUITCHECKPROC, 101, 0},  {"QuitCheck", QUITCHECKPROC, 102, 1},
        {"QuitCheck", QUITCHECKPROC, 103, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.button));
        scripted::Reset();
        bool openAfterEscape = false;
        std::vector<scripted::Step> steps = {scripted::Click(c.button)};
        if (c.proc != QUITCHECKPROC)
            steps = {scripted::PressEscape(), scripted::CloseWindow(),
                     scripted::Inspect([&](HWND dialog) { openAfterEscape = IsWindow(dialog); }),
                     scripted::Click(c.button)};
        scripted::ScriptDialog(c.name, steps);
        EXPECT_EQ(DialogBox(TestInstance(), c.name, nullptr, c.proc), c.result);
        EXPECT_EQ(openAfterEscape, c.proc != QUITCHECKPROC);
        ExpectNoScriptFailures();
    }
    for (const scripted::Step& leave : {scripted::PressEscape(), scripted::CloseWindow()}) {
        scripted::Reset();
        scripted::ScriptDialog("QuitCheck", {leave});
        EXPECT_EQ(DialogBox(TestInstance(), "QuitCheck", nullptr, QUITCHECKPROC), 1);
        ExpectNoScriptFailures();
    }
}

TEST(SmallDialogs, TheLegalNoticeOpensWithNoButtonInTheFocus) {
    // About and the quit check open on a button, ready for the keyboard (the quit check on
    // "No, stay!", so that Enter never quits without saving); the legal notice puts the
    // focus on no control, so that no key press agrees for the user.
    struct Case {
        const char* name;
        DLGPROC proc;
        int focused;  // the control with the focus, 0 for the dialog itself
        int button;   // that ends it
    } cases[] = {
        {"AboutBox", ABOUTDIALOGPROC, 101, 101},
        {"QuitCheck", QUITCHECKPROC, 102, 102},
        {"Legalese", LEGALPROC, 0, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted::Reset();
        HWND focus = nullptr, expected = nullptr;
        scripted::ScriptDialog(c.name, {scripted::Inspect([&](HWND dialog) {
                                            focus = GetFocus();
                                            expected = c.focused ? GetDlgItem(dialog, c.focused) : dialog;
                                        }),
                                        scripted::Click(c.button)});
        DialogBox(TestInstance(), c.name, nullptr, c.proc);
        EXPECT_NE(expected, nullptr);
        EXPECT_EQ(focus, expected);
        ExpectNoScriptFailures();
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
