// The figures of a log's years: each year's are the statistics of its database, the
// lifetime's those of every run, and the records follow the 2 % rule at both of its ends.
#include "years/years_figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/display_unit.h"
#include "stats/statistics.h"
#include "tests/years/years_support.h"
#include "values/distance.h"

using namespace yearstest;

namespace {

// The thirteen texts the Statistics dialog shows for a figure set.
std::vector<std::string> Texts(const RunStatistics& figures) {
    std::vector<std::string> texts;
    for (int row = 1; row <= 13; ++row) {
        char text[STATISTIC_TEXT_SIZE];
        texts.push_back(FormatStatistic(figures, row, text) ? text : "none");
    }
    return texts;
}

TEST(YearsFigures, EachYearIsTheStatisticsOfItsDatabaseAndTheLifetimeOfAllRuns) {
    apptest::Folder folder;
    const YearRuns years[] = {SomeRuns(2016, 240), SomeRuns(2017, 1), SomeRuns(2018, 0), SomeRuns(2019, 97)};
    for (const YearRuns& y : years) {
        const int year = y.dates.empty() ? 2018 : std::stoi(y.dates[0].substr(6));
        WriteYear(folder / ("runs-" + std::to_string(year) + ".flg"), y);
    }
    const YearRuns open = SomeRuns(2020, 31);
    OpenAs(folder / "runs-2020.flg", open);
    const YearsSummary summary = SumYears(ReadOpenLog());
    ASSERT_EQ(summary.years.size(), 5u);

    // Each year as the Statistics dialog shows its database opened alone and viewed whole.
    std::vector<TestRun> every;
    for (std::size_t i = 0; i < 5; ++i) {
        const YearRuns& y = i < 4 ? years[i] : open;
        SCOPED_TRACE(summary.years[i].year);
        FillRuns(y.TableRuns());
        for (const TestRun& run : y.TableRuns()) every.push_back(run);
        EXPECT_EQ(summary.years[i].runs, lastRun + 1);
        if (lastRun >= 0) {
            EXPECT_EQ(Texts(summary.years[i].figures), Texts(ComputeRunStatistics(0, lastRun)));
        }
    }
    FillRuns(every);
    EXPECT_EQ(summary.lifetime.runs, lastRun + 1);
    EXPECT_EQ(Texts(summary.lifetime.figures), Texts(ComputeRunStatistics(0, lastRun)));
    std::int64_t seconds = 0;
    for (const TestRun& run : every) seconds += run.seconds;
    EXPECT_EQ(summary.lifetime.seconds, seconds);
    ClearRuns();
}

// The float miles whose kilometres lie last inside (inside true) or first outside the
// margin's upper (upper true) or lower end of a standard distance.
float EdgeMiles(double standard, bool upper, bool inside) {
    const double limit = standard * (upper ? 1 + RECORD_MARGIN : 1 - RECORD_MARGIN);
    float miles = static_cast<float>(limit / KilometresOf(1.0f));
    auto in = [&](float m) {
        const double km = KilometresOf(m);
        return upper ? km <= limit : km >= limit;
    };
    const float outward = upper ? INFINITY : 0.0f, inward = upper ? 0.0f : INFINITY;
    while (!in(miles)) miles = std::nextafter(miles, inward);
    while (in(std::nextafter(miles, outward))) miles = std::nextafter(miles, outward);
    return inside ? miles : std::nextafter(miles, outward);
}

TEST(YearsFigures, ARecordCountsARunWithinTwoPercentOfItsDistanceWithItsTimeScaled) {
    const double standards[RECORD_DISTANCES] = {KilometresOf(1.0f), 5.0, 10.0, 21.0975, 42.195};
    for (int d = 0; d < RECORD_DISTANCES; ++d) {
        for (bool upper : {false, true}) {
            SCOPED_TRACE(std::string(RecordName(d)) + (upper ? " upper end" : " lower end"));
            const std::int32_t time = static_cast<std::int32_t>(standards[d] * 300);  // 5:00 per km
            YearRuns y;
            // Outside the margin and much faster: it must not count.
            y.Add("03/01/2019", EdgeMiles(standards[d], upper, false), time / 2);
            y.Add("03/02/2019", EdgeMiles(standards[d], upper, true), time);
            y.Add("03/03/2019", static_cast<float>(standards[d] / KilometresOf(1.0f)), time + 60);
            OpenAs("/nonexistent-folder/runs-2019.flg", y);
            const YearsSummary summary = SumYears(ReadOpenLog());
            const YearRecord& record = summary.records[d];
            ASSERT_TRUE(record.found);
            const float miles = EdgeMiles(standards[d], upper, true);
            const std::int32_t scaled =
                static_cast<std::int32_t>(time * (standards[d] / KilometresOf(miles)));
            // The run at the edge wins only if its scaled time is the faster; either way the
            // run outside never does.
            EXPECT_NE(std::string(record.run.date), "03/01/2019");
            if (scaled < time + 60) {
                EXPECT_EQ(std::string(record.run.date), "03/02/2019");
                EXPECT_EQ(record.seconds, scaled);
            }
            ClearRuns();
        }
    }
}

TEST(YearsFigures, TheFastestRunWinsAndTheEarlierOfTwoEqualOnes) {
    YearRuns y;
    y.Add("04/01/2018", 3.10686f, 1500);      // 5 km in 25:00
    y.Add("05/01/2018", 3.10686f, 1320);      // 22:00
    y.Add("06/01/2018", 3.10686f, 1320, 1);   // 22:00 again, later
    y.Add("07/01/2018", 26.2188f, 14400, 1);  // a marathon in 4:00:00
    y.Add("08/01/2018", 0.0f, 100);           // no distance: no record
    OpenAs("/nonexistent-folder/runs-2018.flg", y);
    const YearsSummary summary = SumYears(ReadOpenLog());
    EXPECT_FALSE(summary.records[0].found);
    ASSERT_TRUE(summary.records[1].found);
    EXPECT_EQ(std::string(summary.records[1].run.date), "05/01/2018");
    EXPECT_FALSE(summary.records[2].found);
    EXPECT_FALSE(summary.records[3].found);
    ASSERT_TRUE(summary.records[4].found);
    EXPECT_EQ(std::string(summary.records[4].run.date), "07/01/2018");

    displayUnit = DISPLAY_KILOMETRES;
    char expected[160];
    // 1320 s over 5.00000... km is a hair under 22:00, truncated.
    const double km = KilometresOf(3.10686f);
    char time[32];
    std::snprintf(time, sizeof time, "00:%02d:%02d", static_cast<int>(1320 * 5.0 / km) / 60,
                  static_cast<int>(1320 * 5.0 / km) % 60);
    std::snprintf(expected, sizeof expected, "%-14s  %-9s  %-11s  %.2f", "5 km", time, "05/01/2018", km);
    EXPECT_EQ(FormatRecordLine(summary, 1), expected);
    EXPECT_EQ(FormatRecordLine(summary, 2), "10 km           -          -            -");
    displayUnit = DISPLAY_MILES;
    ClearRuns();
}

TEST(YearsFigures, LinesShowTheStatisticsFiguresInTheSessionsUnit) {
    YearRuns y;
    y.Add("01/05/2019", 5.0f, 2400);     // practice, 8:00 per mile
    y.Add("02/05/2019", 3.0f, 1080, 1);  // competition, 6:00 per mile
    OpenAs("/nonexistent-folder/runs-2019.flg", y);
    const YearsSummary summary = SumYears(ReadOpenLog());
    EXPECT_EQ(FormatYearLine(summary.years[0]),
              "2019      2      8.00        00:58:00     00:07:00    5.00      00:08:00    00:06:00");
    EXPECT_EQ(FormatYearLine(summary.lifetime),
              "Lifetime  2      8.00        00:58:00     00:07:00    5.00      00:08:00    00:06:00");
    displayUnit = DISPLAY_KILOMETRES;
    char texts[4][STATISTIC_TEXT_SIZE];
    FormatStatistic(summary.years[0].figures, 3, texts[0]);
    FormatStatistic(summary.years[0].figures, 13, texts[1]);
    FormatStatistic(summary.years[0].figures, 5, texts[2]);
    FormatStatistic(summary.years[0].figures, 9, texts[3]);
    char expected[400];
    std::snprintf(expected, sizeof expected, "2019      2      %-10s  00:58:00     %-10s  %-8s  %-10s  ",
                  texts[0], texts[1], texts[2], texts[3]);
    EXPECT_EQ(FormatYearLine(summary.years[0]).substr(0, std::strlen(expected)), expected);
    displayUnit = DISPLAY_MILES;
    ClearRuns();
}

TEST(YearsFigures, TotalTimesKeepEveryHour) {
    EXPECT_EQ(FormatTotalTime(0), "00:00:00");
    EXPECT_EQ(FormatTotalTime(3 * 3600 + 4 * 60 + 5), "03:04:05");
    EXPECT_EQ(FormatTotalTime(1234 * 3600 + 59), "1234:00:59");
    EXPECT_EQ(FormatTotalTime(-1), "--:--:--");
}

}  // namespace
