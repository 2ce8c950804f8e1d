// The thirteen statistics figures, checked readout by readout both as the figures compute them
// and as the Statistics dialog shows them.
#include "stats/statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <limits>
#include <string>

#include "db/fields.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/run_fill.h"
#include "visuals/view_window.h"

namespace {

using Readouts = std::array<std::string, 13>;  // 101..113; "0" where nothing is written

struct StatisticsCase {
    const char* name;
    std::vector<TestRun> runs;
    ViewSettings view;
    Readouts readouts;
};

TestRun Practice(float miles, int seconds) { return {"06/12/1994", miles, seconds, 0, ""}; }
TestRun Competition(float miles, int seconds) { return {"06/12/1994", miles, seconds, 1, ""}; }
TestRun OfKind(float miles, int seconds, std::int16_t kind) {
    return {"06/12/1994", miles, seconds, kind, ""};
}

const ViewSettings ALL = {1, 1, 0};
// Three long competitions, then five shorter runs: any figure that strays outside the window
// of five shows it.
const std::vector<TestRun> EIGHT_RUNS = {
    Competition(26.2f, 14400), Competition(26.2f, 14400), Competition(26.2f, 14400), Practice(4, 1800),
    Practice(5, 2400),         Competition(6, 2880),      Practice(7, 3500),         Practice(8, 3960)};

const StatisticsCase kCases[] = {
    {"FirstWorkedExample",
     {Practice(1, 360), Practice(10, 4800)},
     ALL,
     {"2", "11.00", "17.70", "10.00", "16.09", "5.50", "8.85", "00:06:00", "00:03:43", "0", "0", "00:07:00",
      "00:04:20"}},
    {"SecondWorkedExample",
     {Practice(3.0f, 1350), Competition(6.2f, 2790), Practice(10.0f, 5100)},
     ALL,
     {"3", "19.20", "30.90", "10.00", "16.09", "6.40", "10.30", "00:07:30", "00:04:39", "00:07:30",
      "00:04:39", "00:07:50", "00:04:52"}},
    {"OnlyCompetitionRuns",
     {Competition(3.1f, 1500), Competition(6.2f, 2790)},
     ALL,
     {"2", "9.30", "14.97", "6.20", "9.98", "4.65", "7.48", "0", "0", "00:07:30", "00:04:39", "00:07:46",
      "00:04:50"}},
    {"OnlyPracticeRuns",
     {Practice(3.1f, 1500), Practice(26.2f, 11720)},
     ALL,
     {"2", "29.30", "47.15", "26.20", "42.16", "14.65", "23.58", "00:07:27", "00:04:37", "0", "0", "00:07:45",
      "00:04:49"}},
    {"WindowOfTheLastFive",
     EIGHT_RUNS,
     {0, 5, 0},
     {"5", "30.00", "48.28", "8.00", "12.87", "6.00", "9.66", "00:07:30", "00:04:39", "00:08:00", "00:04:58",
      "00:08:01", "00:04:58"}},
    {"WindowOfTheFirstFive",
     EIGHT_RUNS,
     {0, 5, 1},
     {"5", "87.60", "140.98", "26.20", "42.16", "17.52", "28.20", "00:07:30", "00:04:39", "00:09:09",
      "00:05:41", "00:08:35", "00:05:20"}},
    // 23.98 minutes over 3 miles is 7.994 minutes a mile: 479.67 seconds, shown truncated.
    {"PaceJustUnderEightMinutesIsTruncated",
     {Practice(3, 1439)},
     ALL,
     {"1", "3.00", "4.83", "3.00", "4.83", "3.00", "4.83", "00:07:59", "00:04:58", "0", "0", "00:07:59",
      "00:04:58"}},
    // Kept in single precision, 72.75 minutes over 14.55 miles is exactly 5 minutes a mile,
    // and the average distance prints 9.90; kept in double they would give 00:04:59 and 9.89.
    {"SinglePrecisionDecidesTheLastDigit",
     {Practice(14.55f, 4365), Competition(5.24f, 629)},
     ALL,
     {"2", "19.79", "31.85", "14.55", "23.42", "9.90", "15.92", "00:05:00", "00:03:06", "00:02:00",
      "00:01:14", "00:03:30", "00:02:10"}},
    // Each of these would print another last digit if that one value were kept in double.
    {"MinutesHeldAsSingle",
     {Practice(1.38f, 1173)},
     ALL,
     {"1", "1.38", "2.22", "1.38", "2.22", "1.38", "2.22", "00:14:09", "00:08:48", "0", "0", "00:14:09",
      "00:08:48"}},
    // Added up in single precision after each run the three distances make 45.269997 miles,
    // 72.854996 km (72.85) and an average of 24.284999 km (24.28); summed in double they would
    // make 45.2699995 miles, 72.855003 km (72.86) and 24.285002 km (24.29).
    {"RunningSumReducedAfterEachRun",
     {Practice(25.14f, 12000), Competition(11.21f, 5400), Competition(8.92f, 4200)},
     ALL,
     {"3", "45.27", "72.85", "25.14", "40.46", "15.09", "24.28", "00:07:57", "00:04:56", "00:07:50",
      "00:04:52", "00:07:56", "00:04:56"}},
    {"KilometresReducedFromTheMileFigure",
     {Competition(11.02f, 4058), Practice(15.0f, 6371), Competition(1.3f, 5035)},
     ALL,
     {"3", "27.32", "43.97", "15.00", "24.14", "9.11", "14.66", "00:07:04", "00:04:23", "00:06:08",
      "00:03:48", "00:25:55", "00:16:06"}},
    {"BestPaceReducedBeforeComparing",
     {Practice(6.15f, 6334), Practice(8.17f, 1634), Practice(1.12f, 5075)},
     ALL,
     {"3", "15.44", "24.85", "8.17", "13.15", "5.15", "8.28", "00:03:19", "00:02:04", "0", "0", "00:32:00",
      "00:19:53"}},
    {"AveragePaceSumReducedAfterEachRun",
     {Practice(10.96f, 2740), Practice(2.0f, 2248)},
     ALL,
     {"2", "12.96", "20.86", "10.96", "17.64", "6.48", "10.43", "00:04:10", "00:02:35", "0", "0", "00:11:27",
      "00:07:06"}},
    {"AveragePaceAddedAtFullPrecision",
     {Competition(11.4f, 4584), Practice(1.71f, 612)},
     ALL,
     {"2", "13.11", "21.10", "11.40", "18.35", "6.55", "10.55", "00:05:57", "00:03:42", "00:06:42",
      "00:04:09", "00:06:20", "00:03:56"}},
    // A run of no or negative distance counts as a run and in the distances, but has no pace:
    // the average pace is the mean over the two runs that have one (6 and 5 minutes). A run of
    // kind 2 is neither practice nor competition.
    {"RunsWithoutPaceAndOfOtherKind",
     {Practice(1, 360), Practice(0, 600), Competition(-2, 900), OfKind(5, 1500, 2)},
     ALL,
     {"4", "4.00", "6.44", "5.00", "8.05", "1.00", "1.61", "00:06:00", "00:03:43", "0", "0", "00:05:30",
      "00:03:25"}},
    {"NoRunWithAPace",
     {Practice(0, 600)},
     ALL,
     {"1", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0", "0", "0", "0", "0", "0"}},
    {"EmptyTable", {}, ALL, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
};

void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }

class Statistics : public testing::TestWithParam<StatisticsCase> {
protected:
    void SetUp() override { FillRuns(GetParam().runs, GetParam().view); }
    void TearDown() override { FillRuns({}); }
};

TEST_P(Statistics, Figures) {
    const ViewWindow window = GetViewWindow();
    const RunStatistics figures = ComputeRunStatistics(window.first, window.last);
    for (int row = 1; row <= 13; ++row) {
        char text[STATISTIC_TEXT_SIZE] = "0";
        if (window.last >= window.first) FormatStatistic(figures, row, text);
        EXPECT_EQ(text, GetParam().readouts[row - 1]) << "readout " << 100 + row;
    }
}

TEST_P(Statistics, Dialog) {
    Readouts shown;
    scripted::ScriptDialog("Statistics", {scripted::Inspect([&](HWND dialog) {
                                              for (int row = 1; row <= 13; ++row) {
                                                  char text[64] = "";
                                                  GetDlgItemText(dialog, 100 + row, text, sizeof text);
                                                  shown[row - 1] = text;
                                              }
                                          }),
                                          scripted::Click(200)});
    EXPECT_EQ(DialogBox(nullptr, "Statistics", nullptr, STATISTICSDIALOGPROC), 0);
    for (int row = 1; row <= 13; ++row)
        EXPECT_EQ(shown[row - 1], GetParam().readouts[row - 1]) << "readout " << 100 + row;
    EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, Statistics, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The figures never divide by zero nor read outside the window they are given.
TEST(StatisticsFigures, WindowWithoutRunsHasNoFigures) {
    FillRuns({Practice(1, 360)});
    const RunStatistics figures = ComputeRunStatistics(0, -1);
    EXPECT_EQ(figures.totalRuns, 0);
    EXPECT_EQ(figures.averageMiles, 0.0f);
    EXPECT_EQ(figures.averagePacePerMile, NO_PACE);
    EXPECT_EQ(figures.bestPracticePacePerMile, NO_PACE);
    FillRuns({});
}

// Distances a foreign file may hold: one too small for any pace to fit a float, one at the
// top of the float range. Nothing is undefined; what cannot be shown is "--:--:--" or inf.
TEST(StatisticsFigures, ExtremeDistancesStayDefined) {
    FillRuns({Practice(1e-40f, 600), Competition(FLT_MAX, 600)});
    const RunStatistics figures = ComputeRunStatistics(0, 1);
    const struct {
        int row;
        const char* text;  // nullptr: the row is not written
    } rows[] = {{3, "inf"},       {8, nullptr},     {9, nullptr},    {10, "00:00:00"},
                {11, "00:00:00"}, {12, "--:--:--"}, {13, "--:--:--"}};
    for (const auto& r : rows) {
        char text[STATISTIC_TEXT_SIZE] = "";
        const bool written = FormatStatistic(figures, r.row, text);
        EXPECT_EQ(written, r.text != nullptr) << "row " << r.row;
        if (r.text) {
            EXPECT_STREQ(text, r.text) << "row " << r.row;
        }
    }
    FillRuns({});
}

TEST(StatisticsFigures, WholeSecondsOfAPace) {
    const struct {
        float minutes;
        std::int32_t seconds;
    } cases[] = {
        {7.5f, 450},
        {7.999f, 479},
        {0.0f, 0},
        {-1.5f, -90},
        {3.6e7f, NO_PACE_SECONDS},
        {1.0e30f, NO_PACE_SECONDS},
        {-1.0e30f, NO_PACE_SECONDS},
        {std::numeric_limits<float>::infinity(), NO_PACE_SECONDS},
        {std::numeric_limits<float>::quiet_NaN(), NO_PACE_SECONDS},
    };
    for (const auto& c : cases) EXPECT_EQ(PaceWholeSeconds(c.minutes), c.seconds) << c.minutes;
}

// Only its button ends it (Esc and the close button press that button too): any other
// command leaves it open.
TEST(StatisticsDialog, OtherCommandsLeaveItOpen) {
    FillRuns({Practice(1, 360)});
    int inspected = 0;
    scripted::ScriptDialog(
        "STATISTICS",
        {scripted::Inspect([](HWND dialog) { SendMessage(dialog, WM_COMMAND, 1000, 0); }),
         scripted::Inspect([&](HWND dialog) { inspected = IsWindow(dialog); }), scripted::PressEscape()});
    EXPECT_EQ(DialogBox(nullptr, "Statistics", nullptr, STATISTICSDIALOGPROC), 0);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(scripted::Failures().empty()) << scripted::Failures().front();
    FillRuns({});
}

}  // namespace
