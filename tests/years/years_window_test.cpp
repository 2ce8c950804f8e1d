// The years in the window: Data, "All Years..." through the scripted user, the Years Graph
// chosen from the Visuals menu, and a log made by flgtool import --per-year opened at one
// of its years.
#include <gtest/gtest.h>

#include <set>

#include "app/commands.h"
#include "tests/support/flgtool_run.h"
#include "tests/years/years_support.h"
#include "visuals/years_graph.h"

using namespace yearstest;

namespace {

// Reads every line of the list box with this id, each into a zeroed 512-byte buffer, in list
// order.
std::vector<std::string> ListLines(HWND dialog, int list) {
    std::vector<std::string> lines;
    const auto count = SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        SendDlgItemMessage(dialog, list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

// Reads the text of one dialog item; here the head line above the year list.
std::string Head(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

TEST(YearsWindow, AllYearsShowsEveryYearWithTheUnsavedRunsAndTheFileLeftOut) {
    apptest::Folder folder;
    WriteYear(folder / "runs-2017.flg", SomeRuns(2017, 3));
    // A file of four bytes is expected left out as "from a different version or is corrupt", a
    // message other than the one for a file that is no database.
    apptest::WriteFile(folder / "runs-2018.flg", "FLG1");
    WriteYear(folder / "runs-2019.flg", SomeRuns(2019, 2));
    std::vector<std::string> years, records;
    std::string heads;
    UINT itemState = 0;
    scripted::WhenIdle([&] {
        // Read while runs-2019.flg is open, so All Years is expected enabled.
        itemState = apptest::MenuState(CMD_ALL_YEARS);
        // A run typed since the last save counts.
        RunTable[0].miles = 26.2188f;
        RunTable[0].seconds = 3 * 3600;
        // The dialog script is set before the command, so when "AllYears" opens its lists are
        // captured and OK closes it.
        scripted::ScriptDialog("AllYears", {scripted::Inspect([&](HWND dialog) {
                                                years = ListLines(dialog, 101);
                                                records = ListLines(dialog, 102);
                                                heads = Head(dialog, 103);
                                            }),
                                            scripted::Click(IDOK)});
        apptest::Command(CMD_ALL_YEARS);
        apptest::Quit();
    });
    apptest::RunFootlog(folder / "runs-2019.flg");
    apptest::ExpectNoScriptFailures();
    EXPECT_EQ(itemState & MF_GRAYED, 0u);
    // Four lines: 2017 with 3 runs, 2019 with 2, Lifetime 3 + 2 = 5, then the broken 2018 file,
    // which gives no year line.
    ASSERT_EQ(years.size(), 4u);
    EXPECT_EQ(years[0].substr(0, 11), "2017      3");
    EXPECT_EQ(years[1].substr(0, 11), "2019      2");
    EXPECT_EQ(years[2].substr(0, 11), "Lifetime  5");
    EXPECT_EQ(years[3],
              "Left out: " + (folder / "runs-2018.flg") + " is from a different version or is corrupt");
    EXPECT_EQ(heads.substr(0, 17), "Year      Runs   ");
    ASSERT_EQ(records.size(), 5u);
    // 26.2188 miles is the marathon to the hundredth: its record is the time run.
    EXPECT_EQ(records[4], "Marathon        03:00:00   01/01/2019   26.22");
}

TEST(YearsWindow, AllYearsIsGrayedWithoutADatabaseAndTheYearsGraphIsChecked) {
    UINT closed = 0, checked = 0, unchecked = 0;
    apptest::Folder folder;
    WriteYear(folder / "runs-2019.flg", SomeRuns(2019, 8));
    scripted::WhenIdle([&] {
        // The yes answers the box CMD_CLOSE may show, so the close goes through and the menu is
        // read with no database open.
        scripted::AnswerNextMessageBox(IDYES);
        apptest::Command(CMD_CLOSE);
        // ANDing the two states keeps MF_GRAYED only when both items are grayed.
        closed = apptest::MenuState(CMD_ALL_YEARS) & apptest::MenuState(CMD_PRINT_YEARS);
        scripted::ChooseFileNext(folder / "runs-2019.flg");
        apptest::Command(CMD_OPEN);
        // After the reopen, choosing Years Graph should check it, and choosing Pace Graph should
        // uncheck it again.
        apptest::Command(CMD_YEARS_GRAPH);
        checked = apptest::MenuState(CMD_YEARS_GRAPH);
        apptest::Command(CMD_PACE_GRAPH);
        unchecked = apptest::MenuState(CMD_YEARS_GRAPH);
        apptest::Quit();
    });
    apptest::RunFootlog(folder / "runs-2019.flg");
    apptest::ExpectNoScriptFailures();
    EXPECT_NE(closed & MF_GRAYED, 0u);
    EXPECT_NE(checked & MF_CHECKED, 0u);
    EXPECT_EQ(unchecked & MF_CHECKED, 0u);
}

TEST(YearsWindow, OneOfTenYearDatabasesMadeByTheImportShowsEveryYear) {
    apptest::Folder folder;
    std::string csv = "date,miles,seconds,kind\n";
    // Ten years of twelve 6.2-mile runs on the 10th of each month, each taking 3000 + (year −
    // 2015) seconds: 3000 in 2015, 3009 in 2024.
    for (int year = 2015; year <= 2024; ++year)
        for (int month = 1; month <= 12; ++month)
            csv += std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-10,6.2," +
                   std::to_string(3000 + year - 2015) + ",\n";
    apptest::WriteFile(folder / "export.csv", csv);
    // With --per-year and runs-%Y.flg the import writes one database per year, runs-2015.flg to
    // runs-2024.flg; the program then opens runs-2020.flg.
    const Outcome import =
        Flgtool("import --per-year " + Quoted(folder / "runs-%Y.flg") + " " + Quoted(folder / "export.csv"));
    ASSERT_EQ(import.status, 0) << import.out << import.err;

    std::vector<std::string> years;
    std::set<int> lines;
    bool openHeaviest = false;
    scripted::WhenIdle([&] {
        scripted::ScriptDialog(
            "AllYears",
            {scripted::Inspect([&](HWND dialog) { years = ListLines(dialog, 101); }), scripted::Click(IDOK)});
        apptest::Command(CMD_ALL_YEARS);
        apptest::Command(CMD_YEARS_GRAPH);
        // Forces the paint now, so yearsGraphLines is filled before it is read below.
        UpdateWindow(apptest::MainWindow());  // the paint reads the log for the graph
        // The set counts each year once; openHeaviest is true only if the last line marked open is
        // 2020.
        for (const YearsGraphLine& line : yearsGraphLines) {
            lines.insert(line.year);
            if (line.open) openHeaviest = line.year == 2020;
        }
        apptest::Quit();
    });
    apptest::RunFootlog(folder / "runs-2020.flg");
    apptest::ExpectNoScriptFailures();
    // Ten year lines of 12 runs each, then Lifetime 10 × 12 = 120, and no line for a file left
    // out.
    ASSERT_EQ(years.size(), 11u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(years[i].substr(0, 13), std::to_string(2015 + i) + "      12 ");
    EXPECT_EQ(years[10].substr(0, 13), "Lifetime  120");
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_TRUE(openHeaviest);
}

}  // namespace
