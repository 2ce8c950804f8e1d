// Every dialog as a screen reader meets it: the window has a name, and so has every
// control in it but the frames that only lay it out (buttons, blank days included, edits,
// lists, scroll bars, labels and icons); lists are named after their heads in the unit
// shown, figures after their labels, and the delete question tells its date. The menus:
// one mnemonic for every item, none twice in one menu.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/import_years.h"
#include "app/main_window.h"
#include "entry/calendar.h"
#include "entry/enter_data.h"
#include "entry/pick_data.h"
#include "entry/shown_month.h"
#include "platform/kernel/resource.h"
#include "platform/layer.h"
#include "platform/user/window_internal.h"
#include "state/display_unit.h"
#include "stats/browse.h"
#include "stats/statistics.h"
#include "tests/app/app_harness.h"
#include "tests/support/run_fill.h"
#include "visuals/configure.h"
#include "years/years_dialog.h"

using namespace scripted;

namespace {

std::string NameOfWindow(HWND dialog) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(layer::WidgetOf(dialog));
    return face ? face->text(QAccessible::Name).toStdString() : std::string();
}

std::string DescriptionOfWindow(HWND window) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(layer::WidgetOf(window));
    return face ? face->text(QAccessible::Description).toStdString() : std::string();
}

// The names of the dialog's controls, by id (buttons, edits, lists, scroll bars and the
// figures it shows), with an entry "" for each such control left without a name.
struct Heard {
    std::string window;
    std::vector<std::string> unnamed;  // "kind id" of every control without a name
    std::map<int, std::string> names;
};

Heard Listen(HWND dialog) {
    Heard heard{NameOfWindow(dialog), {}, {}};
    for (HWND item : dialog->items) {
        const AccessibleFace face = AccessibleOf(item);
        heard.names[item->id] = face.name;
        // Every control a screen reader reaches has a name, grayed ones included (the
        // calendar's blank days); only a frame, a filler that merely lays the dialog out,
        // is passed over.
        if (face.role == "filler" && item->control == HWND__::Frame) continue;
        if (face.name.empty()) heard.unnamed.push_back(face.role + " " + std::to_string(item->id));
    }
    return heard;
}

class ScreenReader : public testing::Test {
protected:
    void SetUp() override {
        Reset();
        displayUnit = DISPLAY_MILES;
        shownMonthSet = true;
        shownMonth = 2;
        shownYear = 1994;
        // Two runs on the 12th, so that the calendar asks which.
        FillRuns({{"03/05/1994", 3.0f, 1500, 0, "fifth"},
                  {"03/08/1994", 4.0f, 1800, 0, "eighth"},
                  {"03/12/1994", 5.0f, 2400, 1, "twelfth"},
                  {"03/12/1994", 6.0f, 3000, 0, "Cool-down loop by the river and back"},
                  {"03/26/1994", 6.0f, 3000, 0, "twenty-sixth"},
                  {"03/27/1994", 6.0f, 3000, 0, "twenty-seventh"}});
    }
    void TearDown() override {
        ClearRuns();
        displayUnit = DISPLAY_MILES;
        apptest::ExpectNoScriptFailures();
    }
};

TEST_F(ScreenReader, EveryDialogAndEveryControlInItHasAName) {
    std::map<std::string, Heard> heard;
    auto listen = [&](const char* name) {
        return Inspect([&heard, name](HWND dialog) { heard[name] = Listen(dialog); });
    };
    auto modal = [](const char* name, DLGPROC proc) {
        return [name, proc] { DialogBox(apptest::TestInstance(), name, nullptr, proc); };
    };
    struct Case {
        const char* name;
        std::vector<Step> leave;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"ABOUTBOX", {PressEscape()}, modal("AboutBox", ABOUTDIALOGPROC)},
        {"QUITCHECK", {PressEscape()}, modal("QuitCheck", QUITCHECKPROC)},
        {"LEGALESE", {PressEscape()}, modal("Legalese", LEGALPROC)},
        {"CONFIGUREGRAPH", {PressEscape()}, modal("ConfigureGraph", CONFIGUREDIALOGPROC)},
        {"STATISTICS", {PressEscape()}, modal("Statistics", STATISTICSDIALOGPROC)},
        {"BROWSE", {PressEscape()}, modal("Browse", BROWSEDIALOGPROC)},
        {"ALLYEARS", {PressEscape()}, modal("AllYears", ALLYEARSDIALOGPROC)},
        {"IMPORTYEARS",
         {PressEscape()},
         [] {
             AskWhereRunsGo(nullptr, {{1993, 4}, {1994, 6}}, "/nowhere/log-%Y.flg");
         }},
        {"ENTERDATA", {PressEscape()}, modal("EnterData", ENTERDATAPROC)},
        {"CALENDAR", {PressEscape()}, modal("Calendar", CALENDARDIALOGPROC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Step> steps = {listen(c.name)};
        steps.insert(steps.end(), c.leave.begin(), c.leave.end());
        ScriptDialog(c.name, steps);
        c.open();
    }
    // Which run? and the delete question, from the calendar: the 12th holds two runs.
    ScriptDialog("PickData", {listen("PICKDATA"), ChooseLine(101, 0), Click(102)});
    ScriptDialog("DeleteOk", {listen("DELETEOK"), PressEscape()});
    ScriptDialog("Calendar", {Click(114), Click(193), PressEscape()});
    DialogBox(apptest::TestInstance(), "Calendar", nullptr, CALENDARDIALOGPROC);

    for (const DialogTemplate& dialog : ProgramDialogs()) {
        const std::string name = dialog.name;
        // Modeless, or shown at the end of an import only: below.
        if (name == "PRINTDIALOG" || name == "IMPORTPROGRESS" || name == "IMPORTSUMMARY") continue;
        SCOPED_TRACE(name);
        ASSERT_EQ(heard.count(name), 1u) << "not opened";
        EXPECT_NE(heard[name].window, "");
        EXPECT_EQ(heard[name].unnamed, std::vector<std::string>{});
    }
    // A blank day of the calendar (before the 1st) is there for a screen reader, and named.
    EXPECT_EQ(heard["CALENDAR"].names[101], "No day");
    // Without captions, the calendar and the quit question are named by what they are.
    EXPECT_EQ(heard["CALENDAR"].window, "Calendar");
    EXPECT_EQ(heard["QUITCHECK"].window, "Running database is still active! Are you sure you wish to quit?");
    // Figures go with their labels: a run's details, the weekly totals, the statistics.
    EXPECT_EQ(heard["STATISTICS"].names[101], "Total runs: 6");
    // The shortest label of the statistics stands far from its figure, under the figure of
    // the row above: the figure still goes with the label on its line.
    EXPECT_EQ(heard["STATISTICS"].names[113].rfind("Average pace per KM: ", 0), 0u)
        << heard["STATISTICS"].names[113];
    EXPECT_EQ(heard["CONFIGUREGRAPH"].names[107], "Number of entries to view");
    EXPECT_EQ(heard["CONFIGUREGRAPH"].names[111], "Number of entries to view: 1");
    EXPECT_EQ(heard["IMPORTYEARS"].names[102], "Years found");
    for (int week = 206; week <= 211; ++week)
        EXPECT_EQ(heard["CALENDAR"].names[week].rfind("Weekly Mileages: ", 0), 0u) << week;
}

TEST_F(ScreenReader, ARunsDetailsAndTheDeleteQuestionAreSpokenWithTheirLabels) {
    std::map<int, std::string> details;
    std::string question, description;
    ScriptDialog("DeleteOk", {Inspect([&](HWND dialog) {
                                  question = AccessibleOf(GetDlgItem(dialog, 103)).name;
                                  description = DescriptionOfWindow(dialog);
                              }),
                              PressEscape()});
    ScriptDialog("Calendar", {Click(110), Inspect([&](HWND dialog) {
                                  for (int id = 201; id <= 205; ++id)
                                      details[id] = AccessibleOf(GetDlgItem(dialog, id)).name;
                              }),
                              Click(193), PressEscape()});
    DialogBox(apptest::TestInstance(), "Calendar", nullptr, CALENDARDIALOGPROC);
    EXPECT_EQ(details, (std::map<int, std::string>{{201, "Run #: 2"},
                                                   {202, "Mileage: 4.0"},
                                                   {203, "Pace: 00:07:30"},
                                                   {204, "Time: 00:30:00"},
                                                   {205, "Notes: eighth"}}));
    EXPECT_EQ(question, "Delete this date? 03/08/1994");
    EXPECT_EQ(description, "Delete this date? 03/08/1994");
}

// The summary at the end of an import: its caption, and its list of what was left out
// named by the counts above it.
TEST(ScreenReaderImport, TheImportSummaryAndItsListAreNamed) {
    Reset();
    apptest::Folder folder;
    const std::string database = folder / "march.flg";
    apptest::WriteFile(database, apptest::DatabaseBytes(apptest::Runs(3)));
    apptest::WriteFile(folder / "two.csv", "date,miles,seconds\n1994-03-20,3,1000\n1994-13-40,3,1000\n");
    Heard heard;
    std::string counts;
    WhenIdle([&] {
        ChooseFilesNext({folder / "two.csv"});
        ScriptDialog("ImportSummary", {Inspect([&](HWND dialog) {
                                           heard = Listen(dialog);
                                           counts = apptest::TextOf(GetDlgItem(dialog, 101));
                                       }),
                                       PressEscape()});
        apptest::Command(CMD_IMPORT_RUNS);
        apptest::Quit();
    });
    apptest::RunFootlog(database);
    apptest::ExpectNoScriptFailures();
    EXPECT_NE(heard.window, "");
    EXPECT_EQ(heard.unnamed, std::vector<std::string>{});
    EXPECT_NE(counts, "");
    EXPECT_EQ(heard.names[102], QString::fromStdString(counts).simplified().toStdString());
}

// The main window's graph is told in words: which graph, the runs and dates it covers,
// and the range it plots.
TEST(ScreenReaderGraph, TheGraphIsDescribedInWords) {
    Reset();
    apptest::Folder folder;
    const std::string database = folder / "six.flg";
    apptest::WriteFile(database, apptest::DatabaseBytes(apptest::Runs(6)));
    std::vector<std::string> heard;
    WhenIdle([&] {
        for (UINT graph : {113u, 111u, 112u}) {
            apptest::Command(graph);
            UpdateWindow(apptest::MainWindow());
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(apptest::MainWindow()->paintTarget);
            heard.push_back(face->text(QAccessible::Name).toStdString() + " | " +
                            face->text(QAccessible::Description).toStdString());
        }
        apptest::Quit();
    });
    apptest::RunFootlog(database);
    apptest::ExpectNoScriptFailures();
    // Six runs of March 1994, of 3 to 8 miles, each a minute longer than the one before; the
    // paces truncated as every view shows them (25 minutes over 3 miles: 00:08:19).
    EXPECT_EQ(
        heard,
        (std::vector<std::string>{
            "Pace graph | Runs 1 to 6, 03/01/1994 to 03/06/1994: pace from 00:03:45 to 00:08:19 per mile.",
            "Distance graph | Runs 1 to 6, 03/01/1994 to 03/06/1994: distance from 3.00 to 8.00 miles.",
            "Training lapse graph | Runs 1 to 6, 03/01/1994 to 03/06/1994: the change in time after 1 to 5 "
            "days between runs."}));
}

// The lists are named after their heads, which follow the unit shown.
TEST_F(ScreenReader, ListNamesFollowTheUnit) {
    auto heardWithHeads = [](std::string& name, std::string& heads, int headsId) {
        return Inspect([&name, &heads, headsId](HWND dialog) {
            name = AccessibleOf(GetDlgItem(dialog, 101)).name;
            heads = QString::fromStdString(apptest::TextOf(GetDlgItem(dialog, headsId)))
                        .simplified()
                        .toStdString();
        });
    };
    for (std::int16_t unit : {DISPLAY_MILES, DISPLAY_KILOMETRES}) {
        SCOPED_TRACE(unit);
        displayUnit = unit;
        std::string browse, browseHeads, pick, pickHeads;
        ScriptDialog("Browse", {heardWithHeads(browse, browseHeads, 103), PressEscape()});
        DialogBox(apptest::TestInstance(), "Browse", nullptr, BROWSEDIALOGPROC);
        ScriptDialog("PickData", {heardWithHeads(pick, pickHeads, 104), Click(103)});
        ScriptDialog("Calendar", {Click(114), Click(192), PressEscape()});
        DialogBox(apptest::TestInstance(), "Calendar", nullptr, CALENDARDIALOGPROC);
        EXPECT_EQ(browse, browseHeads);
        EXPECT_EQ(pick, pickHeads);
        const char* distance = unit == DISPLAY_KILOMETRES ? "Km" : "Mile";
        EXPECT_NE(browse.find(distance), std::string::npos) << browse;
        EXPECT_NE(pick.find(distance), std::string::npos) << pick;
    }
}

// Each menu gives every item a mnemonic of its own, so one letter opens any item.
TEST(Menus, EveryItemHasAMnemonicOfItsOwnInItsMenu) {
    for (const MenuTemplate& menu : ProgramMenus()) {
        // One level's items at a time, as the template nests them: a popup opens a level;
        // MF_END closes one, and the one above it too when its popup was the last there.
        struct Level {
            std::vector<std::string> texts;
            bool lastOfParent = false;
        };
        std::vector<Level> open(1);
        std::vector<std::vector<std::string>> levels;
        for (const MenuItemTemplate& item : menu.items) {
            if (!(item.flags & MF_SEPARATOR)) open.back().texts.push_back(item.text);
            if (item.flags & MF_POPUP) {
                open.push_back({{}, (item.flags & MF_END) != 0});
                continue;
            }
            for (bool close = item.flags & MF_END; close && !open.empty();) {
                close = open.back().lastOfParent;
                levels.push_back(open.back().texts);
                open.pop_back();
            }
        }
        for (const Level& level : open) levels.push_back(level.texts);
        ASSERT_GT(levels.size(), 1u);
        for (const std::vector<std::string>& level : levels) {
            std::set<char> keys;
            for (const std::string& text : level) {
                const std::size_t at = text.find('&');
                ASSERT_TRUE(at != std::string::npos && at + 1 < text.size()) << menu.name << ": " << text;
                EXPECT_TRUE(keys.insert(static_cast<char>(std::toupper(text[at + 1]))).second)
                    << menu.name << ": " << text << " shares its mnemonic";
            }
        }
    }
}

}  // namespace
