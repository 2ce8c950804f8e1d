// The display unit: every view of one small database in miles and in kilometres, the
// desktop's measurement setting choosing the first unit, and the Visuals menu's marks.
#include "state/display_unit.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "entry/calendar.h"
#include "entry/enter_data.h"
#include "entry/pick_data.h"
#include "entry/shown_month.h"
#include "platform/layer.h"
#include "platform/user/window_internal.h"
#include "print/print_job.h"
#include "stats/browse.h"
#include "tests/app/app_harness.h"
#include "tests/support/run_fill.h"
#include "visuals/graph.h"

using namespace apptest;

namespace {

// Six runs of May 1994, which begins on a Sunday. Worked by hand, with 1 mile = 1.609344 km:
//   5 mi = 8.04672 km in 40:00: 298.258 s/km
//   3.25 mi = 5.230368 km in 27:30: 315.465 s/km
//   10 mi = 16.09344 km in 1:15:00: 279.617 s/km, the fastest (a race)
//   6.5 mi = 10.460736 km in 52:00: 298.258 s/km
//   2 mi = 3.218688 km in 18:00: 335.540 s/km
//   13.1 mi (as a float 13.10000038) = 21.082407 km in 2:00:00: 341.517 s/km, the slowest
// Weeks: May 1-7 18.25 mi = 29.370528 km; May 8-14 21.6000004 mi = 34.761831 km.
const std::vector<TestRun> kMay = {
    {"05/01/1994", 5.0f, 2400, 0, "Easy"},  {"05/03/1994", 3.25f, 1650, 0, "Hills"},
    {"05/05/1994", 10.0f, 4500, 1, "Race"}, {"05/08/1994", 6.5f, 3120, 0, "Loop"},
    {"05/08/1994", 2.0f, 1080, 0, "Cool"},  {"05/10/1994", 13.1f, 7200, 0, "Half"},
};
constexpr int MAY_10 = 110, MAY_8 = 108;  // day buttons: the 1st is on the first one

std::string ItemText(HWND dialog, int id) {
    char text[300] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Opens the calendar on May 1994, runs the steps and closes it with "OK".
void OnMayCalendar(std::vector<scripted::Step> steps) {
    shownMonthSet = true;
    shownMonth = 4;
    shownYear = 1994;
    steps.push_back(scripted::Click(194));
    scripted::ScriptDialog("Calendar", std::move(steps));
    DialogBox(nullptr, "Calendar", nullptr, CALENDARDIALOGPROC);
}

std::vector<std::string> CalendarWeeks() {
    std::vector<std::string> shown;
    OnMayCalendar({scripted::Inspect([&](HWND dialog) {
        shown = {ItemText(dialog, 212), ItemText(dialog, 213)};
        for (int id = 206; id <= 211; ++id) shown.push_back(ItemText(dialog, id));
    })});
    return shown;
}

std::vector<std::string> CalendarDetails() {
    std::vector<std::string> shown;
    OnMayCalendar({scripted::Click(MAY_10), scripted::Inspect([&](HWND dialog) {
                       for (int id = 201; id <= 204; ++id) shown.push_back(ItemText(dialog, id));
                   })});
    return shown;
}

std::vector<std::string> BrowseList() {
    std::vector<std::string> shown;
    scripted::ScriptDialog("Browse", {scripted::Inspect([&](HWND dialog) {
                                          shown = ListLines(dialog, 101);
                                          shown.insert(shown.begin(), ItemText(dialog, 103));
                                      }),
                                      scripted::Click(102)});
    DialogBox(nullptr, "Browse", nullptr, BROWSEDIALOGPROC);
    return shown;
}

// The two runs of May 8, offered by "Edit..." in the calendar; "Nevermind" leaves.
std::vector<std::string> PickList() {
    std::vector<std::string> shown;
    scripted::ScriptDialog("PickData", {scripted::Inspect([&](HWND dialog) {
                                            shown = ListLines(dialog, 101);
                                            shown.insert(shown.begin(), ItemText(dialog, 104));
                                        }),
                                        scripted::Click(103)});
    OnMayCalendar({scripted::Click(MAY_8), scripted::Click(192)});
    return shown;
}

std::vector<std::string> PrintedList() {
    scripted::RecordingOptions options;
    options.printer = true;
    options.textHeight = 50;
    HDC printer = scripted::CreateRecordingDC(options);
    PrintRunList(printer, 2888);
    std::vector<std::string> shown;
    for (const auto& call : scripted::RecordedOf(printer, "TextOut")) shown.push_back(call.text);
    DeleteDC(printer);
    return shown;
}

// A graph drawn on a recording of 800 x 600 with characters 12 wide and 20 high: the plot
// runs from (120, 5) to (795, 540). What it shows: the title, the value labels top to
// bottom, and (distance graph) the height of the longest run's point.
std::vector<std::string> Graph(std::uint8_t kind) {
    scripted::RecordingOptions options;
    options.textHeight = 20;
    options.textAveWidth = 12;
    HDC dc = scripted::CreateRecordingDC(options);
    DrawGraph(dc, 800, 600, kind, 0);
    std::vector<std::string> shown;
    const int labelX = kind == 1 ? 10 : 30;  // 2 edges, or a quarter of the left margin
    for (const auto& call : scripted::RecordedOf(dc, "TextOut")) {
        if (call.args[1] == 570) shown.insert(shown.begin(), call.text);  // the caption's line
        if (call.args[0] == labelX) shown.push_back(call.text);
    }
    if (kind == 3)
        shown.push_back("top y " + std::to_string(scripted::RecordedOf(dc, "LineTo").back().args[1]));
    DeleteDC(dc);
    return shown;
}

// The enter-run dialog from "Edit..." on May 10 and from "New Run...": the distance shown
// and the unit checked.
std::vector<std::string> EnterDialog() {
    std::vector<std::string> shown;
    auto look = [&](HWND dialog) {
        shown.push_back(ItemText(dialog, 102));
        shown.push_back(IsDlgButtonChecked(dialog, 103) ? "Miles" : "");
        shown.push_back(IsDlgButtonChecked(dialog, 104) ? "Kilometers" : "");
    };
    scripted::ScriptDialog("EnterData", {scripted::Inspect(look), scripted::Click(110)});
    scripted::ScriptDialog("EnterData", {scripted::Inspect(look), scripted::Click(110)});
    OnMayCalendar({scripted::Click(MAY_10), scripted::Click(192), scripted::Click(195)});
    return shown;
}

class DisplayUnit : public testing::Test {
protected:
    void SetUp() override { FillRuns(kMay); }
    void TearDown() override {
        displayUnit = DISPLAY_MILES;
        ClearRuns();
        ExpectNoScriptFailures();
    }
};

TEST_F(DisplayUnit, EveryViewInMilesAndInKilometres) {
    const struct {
        const char* view;
        std::function<std::vector<std::string>()> shown;
        std::vector<std::string> miles, kilometres;
    } cases[] = {
        // Weeks: only whole rows; the miles summed as floats, then shown in the unit.
        {"calendar weeks",
         CalendarWeeks,
         {"Weekly Mileages", "Mileage", "18.2", "21.6", "0.0", "0.0", "0.0", "-"},
         {"Weekly Kilometres", "Kilometres", "29.4", "34.8", "0.0", "0.0", "0.0", "-"}},
        {"calendar details",
         CalendarDetails,
         {"6", "13.1", "00:09:09", "02:00:00"},
         {"6", "21.1", "00:05:41", "02:00:00"}},
        {"browse list",
         BrowseList,
         {"Num  Date        Pace      Miles  Time      PC Notes",
          "001  05/01/1994  00:08:00  05.00  00:40:00  P  Easy",
          "002  05/03/1994  00:08:27  03.25  00:27:30  P  Hills",
          "003  05/05/1994  00:07:30  10.00  01:15:00  C  Race",
          "004  05/08/1994  00:08:00  06.50  00:52:00  P  Loop",
          "005  05/08/1994  00:09:00  02.00  00:18:00  P  Cool",
          "006  05/10/1994  00:09:09  13.10  02:00:00  P  Half"},
         {"Num  Date        Pace/km   Km     Time      PC Notes",
          "001  05/01/1994  00:04:58  08.05  00:40:00  P  Easy",
          "002  05/03/1994  00:05:15  05.23  00:27:30  P  Hills",
          "003  05/05/1994  00:04:39  16.09  01:15:00  C  Race",
          "004  05/08/1994  00:04:58  10.46  00:52:00  P  Loop",
          "005  05/08/1994  00:05:35  03.22  00:18:00  P  Cool",
          "006  05/10/1994  00:05:41  21.08  02:00:00  P  Half"}},
        {"pick list",
         PickList,
         {"Mileage     Time         P/C  Notes", "06.50       00:52:00     P    Loop",
          "02.00       00:18:00     P    Cool"},
         {"Km          Time         P/C  Notes", "10.46       00:52:00     P    Loop",
          "03.22       00:18:00     P    Cool"}},
        {"printed list",
         PrintedList,
         {"Num  Date        Pace      Miles  Time      PC Notes",
          "001  05/01/1994  00:08:00  05.00  00:40:00  P  Easy",
          "002  05/03/1994  00:08:27  03.25  00:27:30  P  Hills",
          "003  05/05/1994  00:07:30  10.00  01:15:00  C  Race",
          "004  05/08/1994  00:08:00  06.50  00:52:00  P  Loop",
          "005  05/08/1994  00:09:00  02.00  00:18:00  P  Cool",
          "006  05/10/1994  00:09:09  13.10  02:00:00  P  Half"},
         {"Num  Date        Pace/km   Km     Time      PC Notes",
          "001  05/01/1994  00:04:58  08.05  00:40:00  P  Easy",
          "002  05/03/1994  00:05:15  05.23  00:27:30  P  Hills",
          "003  05/05/1994  00:04:39  16.09  01:15:00  C  Race",
          "004  05/08/1994  00:04:58  10.46  00:52:00  P  Loop",
          "005  05/08/1994  00:05:35  03.22  00:18:00  P  Cool",
          "006  05/10/1994  00:05:41  21.08  02:00:00  P  Half"}},
        // Fastest, a quarter, the middle, three quarters, slowest: 7.5 to 9.160305 minutes a
        // mile, 4.660284 to 5.691950 minutes a kilometre.
        {"pace graph",
         [] { return Graph(1); },
         {"Pace Graph", "00:07:30", "00:07:54", "00:08:19", "00:08:44", "00:09:09"},
         {"Pace Graph (per km)", "00:04:39", "00:04:55", "00:05:10", "00:05:26", "00:05:41"}},
        // The longest run, 13.1 mi or 21.082407 km, and its point: 535 / 13.1 gives 40 pixels
        // a mile (524 above the bottom), 535 / 21.08 gives 25 a kilometre (527 above it).
        {"distance graph",
         [] { return Graph(3); },
         {"Distance Graph", "13.10", "9.83", "6.55", "3.28", "0.00", "top y 16"},
         {"Distance Graph (km)", "21.08", "15.81", "10.54", "5.27", "0.00", "top y 13"}},
        // Edit, then New Run: 13.1 miles shown as 21.08 km, with the decimals it needs up to two.
        {"enter dialog",
         EnterDialog,
         {"13.1", "Miles", "", "", "Miles", ""},
         {"21.08", "", "Kilometers", "", "", "Kilometers"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        displayUnit = DISPLAY_MILES;
        EXPECT_EQ(c.shown(), c.miles);
        displayUnit = DISPLAY_KILOMETRES;
        EXPECT_EQ(c.shown(), c.kilometres);
    }
}

// Distances that only a foreign file can hold have no pace per kilometre either, and
// draw without a fault.
TEST_F(DisplayUnit, ForeignDistancesInKilometres) {
    FillRuns({{"05/01/1994", 0.0f, 600, 0, "zero"},
              {"05/02/1994", 1e-40f, 600, 0, "tiny"},
              {"05/03/1994", -3.0f, 600, 0, "negative"},
              {"05/04/1994", std::numeric_limits<float>::infinity(), 600, 0, "endless"},
              {"05/05/1994", std::numeric_limits<float>::quiet_NaN(), 600, 0, "no number"},
              {"05/06/1994", 5.0f, 2400, 0, "Easy"}});
    displayUnit = DISPLAY_KILOMETRES;
    const std::vector<std::string> lines = {
        "001  05/01/1994  --:--:--  00.00  00:10:00  P  zero",
        "002  05/02/1994  --:--:--  00.00  00:10:00  P  tiny",
        "003  05/03/1994  --:--:--  -4.83  00:10:00  P  negative",  // -4.828032 km
        "004  05/04/1994  00:00:00    inf  00:10:00  P  endless",
        "005  05/05/1994  --:--:--    nan  00:10:00  P  no number",
        "006  05/06/1994  00:04:58  08.05  00:40:00  P  Easy",
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(FormatRunLine(i, 40), lines[i]);
    EXPECT_EQ(Graph(1).front(), "Pace Graph (per km)");
    EXPECT_EQ(Graph(3).front(), "Distance Graph (km)");
}

// An edit whose distance is left as shown keeps the stored float, in either unit; the
// shown text taken in the other unit is a new distance.
TEST_F(DisplayUnit, EditKeepsTheStoredDistanceWhenLeftAsShown) {
    const struct {
        const char* what;
        std::int16_t unit;
        std::vector<scripted::Step> steps;
        float miles;
    } cases[] = {
        {"miles, unchanged", DISPLAY_MILES, {}, 13.1f},
        {"kilometres, unchanged", DISPLAY_KILOMETRES, {}, 13.1f},
        {"kilometres, typed again as shown", DISPLAY_KILOMETRES, {scripted::Type(102, "21.08")}, 13.1f},
        {"kilometres shown, taken as miles", DISPLAY_KILOMETRES, {scripted::Click(103)}, 21.08f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FillRuns(kMay);
        displayUnit = c.unit;
        std::vector<scripted::Step> steps = c.steps;
        steps.push_back(scripted::Click(109));
        scripted::ScriptDialog("EnterData", steps);
        OnMayCalendar({scripted::Click(MAY_10), scripted::Click(192)});
        EXPECT_EQ(RunTable[5].miles, c.miles);
    }
}

// Both heads of a list name their columns at the same places, whichever unit they name:
// each head starts within a blank's width of where the mile head has it.
TEST_F(DisplayUnit, KilometreHeadsStandWhereTheMileHeadsStand) {
    const struct {
        const char* dialog;
        int head;
        std::function<void()> open;
    } lists[] = {
        {"Browse", 103, [] { DialogBox(nullptr, "Browse", nullptr, BROWSEDIALOGPROC); }},
        {"PickData", 104,
         [] {
             OnMayCalendar({scripted::Click(MAY_8), scripted::Click(192)});
         }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.dialog);
        std::vector<int> starts[2];
        int blank = 0;
        for (std::int16_t unit : {DISPLAY_MILES, DISPLAY_KILOMETRES}) {
            displayUnit = unit;
            scripted::ScriptDialog(
                list.dialog, {scripted::Inspect([&](HWND dialog) {
                                  auto* label =
                                      qobject_cast<QLabel*>(layer::WidgetOf(GetDlgItem(dialog, list.head)));
                                  ASSERT_NE(label, nullptr);
                                  const QFontMetrics metrics(label->font());
                                  blank = metrics.horizontalAdvance(' ');
                                  const QString text = label->text();
                                  for (int i = 0; i < text.size(); ++i)
                                      if (text[i] != ' ' && (i == 0 || text[i - 1] == ' '))
                                          starts[unit].push_back(metrics.horizontalAdvance(text.left(i)));
                              }),
                              scripted::Click(list.head == 103 ? 102 : 103)});
            list.open();
        }
        ASSERT_EQ(starts[0].size(), starts[1].size());
        for (std::size_t i = 0; i < starts[0].size(); ++i)
            EXPECT_LE(std::abs(starts[1][i] - starts[0][i]), blank) << "head " << i;
    }
}

// The desktop's measurement setting, read in a process of its own: metric gives kilometres,
// the US and UK systems miles, and so does the "C" locale, which names no country. LC_ALL
// wins over LC_MEASUREMENT, which wins over LANG.
TEST(DesktopUnit, MeasurementSettingChoosesTheFirstUnit) {
    const struct {
        const char* environment;
        const char* unit;
    } cases[] = {
        {"LANG=de_DE.UTF-8", "km"},
        {"LANG=en_US.UTF-8", "mi"},
        {"LANG=en_GB.UTF-8", "mi"},
        {"LANG=fr_CA.UTF-8", "km"},
        {"LANG=C.UTF-8", "mi"},
        {"LANG=en_US.UTF-8 LC_MEASUREMENT=de_DE.UTF-8", "km"},
        {"LANG=de_DE.UTF-8 LC_MEASUREMENT=en_US.UTF-8", "mi"},
        {"LC_MEASUREMENT=de_DE.UTF-8 LC_ALL=en_US.UTF-8", "mi"},
        {"LC_MEASUREMENT=en_US.UTF-8 LC_ALL=de_DE.UTF-8", "km"},
        {"LC_ALL=C", "mi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const std::string command = std::string("env -u LC_ALL -u LC_MEASUREMENT -u LANG ") + c.environment +
                                    " " FOOTLOG_BINARY_DIR "/tests/desktop_unit_probe";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[16] = "";
        if (!std::fgets(line, sizeof line, pipe)) line[0] = 0;
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(std::string(line), std::string(c.unit) + "\n");
    }
}

// The Visuals menu: the desktop's unit is checked from the start, with or without a
// database; choosing the other moves the mark and invalidates the whole window, so the
// graph is drawn again in the new unit. Closing the database keeps the choice.
TEST(DisplayUnitMenu, DesktopChoosesTheFirstUnitAndTheMenuChangesIt) {
    Folder folder;
    const std::string path = folder / "six.flg";
    WriteFile(path, DatabaseBytes(Runs(6)));
    const struct {
        int measure;  // what the desktop says: 0 metric, 1 US
        UINT first, other;
        std::int16_t otherUnit;
    } cases[] = {{0, 126, 125, DISPLAY_MILES}, {1, 125, 126, DISPLAY_KILOMETRES}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        scripted::Reset();
        scripted::SetMeasurementSystem(c.measure);
        displayUnit = c.measure == 0 ? DISPLAY_MILES : DISPLAY_KILOMETRES;  // the last session's
        scripted::WhenIdle([&] {
            EXPECT_EQ(displayUnit, c.measure == 0 ? DISPLAY_KILOMETRES : DISPLAY_MILES);
            EXPECT_TRUE(MenuState(c.first) & MF_CHECKED);
            EXPECT_FALSE(MenuState(c.other) & MF_CHECKED);
            UpdateWindow(MainWindow());
            ASSERT_TRUE(MainWindow()->invalid.isEmpty());
            Command(c.other);
            EXPECT_EQ(displayUnit, c.otherUnit);
            RECT client;
            GetClientRect(MainWindow(), &client);
            EXPECT_TRUE(MainWindow()->invalid.contains(QRect(0, 0, client.right, client.bottom)));
            EXPECT_TRUE(MenuState(c.other) & MF_CHECKED);
            EXPECT_FALSE(MenuState(c.first) & MF_CHECKED);
            scripted::AnswerNextMessageBox(IDYES);
            Command(102);  // Close
            EXPECT_EQ(displayUnit, c.otherUnit);
            EXPECT_TRUE(MenuState(c.other) & MF_CHECKED);
            EXPECT_FALSE(MenuState(c.other) & MF_GRAYED);
            Command(c.first);
            EXPECT_TRUE(MenuState(c.first) & MF_CHECKED);
            Quit();
        });
        EXPECT_EQ(RunFootlog(path), 0);
        ExpectNoScriptFailures();
    }
    displayUnit = DISPLAY_MILES;
}

}  // namespace
