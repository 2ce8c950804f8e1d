// The figures of a log's years: each year's are the statistics of its database, the
// lifetime's those of every run, and the records follow the 2 % rule at both of its ends.
#include "years/years_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "state/display_unit.h"
#include "stats/statistics.h"
#include "tests/years/years_support.h"
#include "values/distance.h"
#include "values/run_time.h"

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

// A column of a year line, its padding trimmed.
std::string Column(const std::string& line, std::size_t start, std::size_t width) {
    std::string text = line.substr(start, width);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Each year's total is the exact sum of its runs, and the lifetime's the sum of the rows
// shown above it, however many runs there are and in either unit.
TEST(YearsFigures, TheLifetimeIsTheSumOfTheYearsShownAndEachYearAnExactSum) {
    const struct {
        const char* what;
        int years;
        int runsAYear;
        float miles;
        const char* yearMiles;
        const char* yearKm;
        const char* lifetimeMiles;
        const char* lifetimeKm;
    } cases[] = {
        // 10 km typed is 6.2137117 miles: 365 of them are 2268.0048 miles, 3650.0000 km.
        {"ten years of daily 10 km", 10, 365, MilesOfTypedKilometres(10.0f), "2268.00", "3650.00", "22680.00",
         "36500.00"},
        // 0.33 miles is 0.531 km: a row rounds up, and the lifetime is what the rows show.
        {"three years of one short run", 3, 1, 0.33f, "0.33", "0.53", "0.99", "1.59"},
        {"two years of 1000 runs of 999.99 miles", 2, 1000, 999.99f, "999989.99", "1609327.89", "1999979.98",
         "3218655.78"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Folder folder;
        std::vector<std::string> paths;
        for (int year = 2010; year < 2010 + c.years; ++year) {
            YearRuns y;
            for (int i = 0; i < c.runsAYear; ++i) y.Add(DateOf(year, 1 + i % 365), c.miles, 3000);
            paths.push_back(folder / ("runs-" + std::to_string(year) + ".flg"));
            WriteYear(paths.back(), y);
        }
        const YearsSummary summary = SumYears(ReadNamedLog(paths));
        ASSERT_EQ(summary.years.size(), static_cast<std::size_t>(c.years));
        EXPECT_EQ(summary.lifetime.runs, c.years * c.runsAYear);
        for (const bool km : {false, true}) {
            displayUnit = km ? DISPLAY_KILOMETRES : DISPLAY_MILES;
            for (const YearFigures& row : summary.years)
                EXPECT_EQ(Column(FormatYearLine(row), 18, 12), km ? c.yearKm : c.yearMiles) << row.year;
            EXPECT_EQ(Column(FormatYearLine(summary.lifetime), 18, 12), km ? c.lifetimeKm : c.lifetimeMiles);
            EXPECT_EQ(Column(FormatYearLine(summary.lifetime), 32, 14),
                      FormatTotalTime(std::int64_t{3000} * c.years * c.runsAYear));
        }
        displayUnit = DISPLAY_MILES;
    }
}

// The columns hold the most a log can have, 101 databases besides the open one of 1000
// runs of 1000 miles and 99:59:59 each: every figure starts under its head.
TEST(YearsFigures, TheColumnsHoldTheLargestLog) {
    YearFigures row{};
    row.runs = 102000;
    row.seconds = std::int64_t{102000} * (99 * 3600 + 59 * 60 + 59);
    row.mileHundredths = 102000.0 * 1000 * 100;
    row.kmHundredths = std::floor(102000.0 * 1000 * KM_PER_MILE * 100 + 0.5);
    std::vector<StatisticsRun> runs(3, StatisticsRun{1000.0f, 99 * 3600 + 59 * 60 + 59, 0});
    runs[1].kind = 1;
    row.figures = ComputeStatisticsOf(runs);
    for (const bool km : {false, true}) {
        SCOPED_TRACE(km ? "km" : "miles");
        displayUnit = km ? DISPLAY_KILOMETRES : DISPLAY_MILES;
        const std::string line = FormatYearLine(row);
        for (int h = 1; h < YEAR_LINE_HEAD_COUNT; ++h) {
            const std::size_t column = static_cast<std::size_t>(YearLineHeads()[h].column);
            SCOPED_TRACE(YearLineHeads()[h].text);
            ASSERT_GT(line.size(), column) << line;
            EXPECT_NE(line[column], ' ') << line;
            EXPECT_EQ(line[column - 1], ' ') << line;
            EXPECT_EQ(line[column - 2], ' ') << line;
        }
    }
    displayUnit = DISPLAY_MILES;
}

// A database named twice, by another path or through a link, counts once.
TEST(YearsFigures, ADatabaseNamedSeveralWaysIsReadOnce) {
    apptest::Folder folder;
    WriteYear(folder / "runs-2014.flg", SomeRuns(2014, 365));
    WriteYear(folder / "runs-2015.flg", SomeRuns(2015, 10));
    std::filesystem::create_symlink(folder / "runs-2014.flg", folder / "link-2014.flg");
    const std::string relative = std::filesystem::relative(folder / "runs-2014.flg").string();
    const YearsLog log = ReadNamedLog({folder / "runs-2014.flg", folder / "runs-2014.flg", "./" + relative,
                                       folder / "link-2014.flg", folder / "runs-2015.flg"});
    EXPECT_EQ(log.leftOut, std::vector<std::string>{});
    const YearsSummary summary = SumYears(log);
    ASSERT_EQ(summary.years.size(), 2u);
    EXPECT_EQ(summary.years[0].runs, 365);
    EXPECT_EQ(summary.lifetime.runs, 375);

    // Beside an open database, a link to it under a year's name is the open database.
    std::filesystem::create_symlink(folder / "runs-2015.flg", folder / "runs-2016.flg");
    OpenAs(folder / "runs-2015.flg", SomeRuns(2015, 10));
    const YearsSummary open = SumYears(ReadOpenLog());
    EXPECT_EQ(open.lifetime.runs, 375);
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
                static_cast<std::int32_t>(std::lround(time * (standards[d] / KilometresOf(miles))));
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

// A run of the standard distance, as typed, holds the record with the time it was run;
// another within the margin has its time scaled and rounded to the nearest second.
TEST(YearsFigures, ARecordIsTheTimeRunAtTheDistanceTypedAndRoundedWhenScaled) {
    const struct {
        const char* what;
        float miles;
        std::int32_t seconds;
        int distance;
        const char* time;  // the record
    } cases[] = {
        {"13.11 miles", 13.11f, 5730, 3, "01:35:30"},
        {"21.0975 km typed", MilesOfTypedKilometres(21.0975f), 5730, 3, "01:35:30"},
        {"26.22 miles", 26.22f, 12599, 4, "03:29:59"},
        {"42.195 km typed", MilesOfTypedKilometres(42.195f), 12599, 4, "03:29:59"},
        {"1 mile", 1.0f, 299, 0, "00:04:59"},
        {"5 km typed", MilesOfTypedKilometres(5.0f), 1199, 1, "00:19:59"},
        {"3.11 miles", 3.11f, 1199, 1, "00:19:59"},
        {"10 km typed", MilesOfTypedKilometres(10.0f), 2999, 2, "00:49:59"},
        // 10.1 km in 50:30 is 50:00 for 10 km; a hair under it in floats, and not 49:59.
        {"10.1 km typed", MilesOfTypedKilometres(10.1f), 3030, 2, "00:50:00"},
        // 9.9 km in 49:30 is 50:00 for 10 km, however the product falls.
        {"9.9 km typed", MilesOfTypedKilometres(9.9f), 2970, 2, "00:50:00"},
        // 5.05 km in 25:50 is 25:34.65 for 5 km: the nearest second is above.
        {"5.05 km typed", MilesOfTypedKilometres(5.05f), 1550, 1, "00:25:35"},
        // 4.95 km in 24:46 is 25:01.01 for 5 km: the nearest second is below.
        {"4.95 km typed", MilesOfTypedKilometres(4.95f), 1486, 1, "00:25:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        YearRuns y;
        y.Add("03/01/2019", c.miles, c.seconds);
        OpenAs("/nonexistent-folder/runs-2019.flg", y);
        const YearsSummary summary = SumYears(ReadOpenLog());
        ASSERT_TRUE(summary.records[c.distance].found);
        char time[16];
        FormatHms(summary.records[c.distance].seconds, time);
        EXPECT_STREQ(time, c.time);
        ClearRuns();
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
    // 3.10686 miles is 5 km to the hundredth of a mile: the record is the run's own time.
    const double km = KilometresOf(3.10686f);
    std::snprintf(expected, sizeof expected, "%-14s  %-9s  %-11s  %.2f", "5 km", "00:22:00", "05/01/2018",
                  km);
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
              "2019      2       8.00          00:58:00        00:07:00    5.00      00:08:00    00:06:00");
    EXPECT_EQ(FormatYearLine(summary.lifetime),
              "Lifetime  2       8.00          00:58:00        00:07:00    5.00      00:08:00    00:06:00");
    displayUnit = DISPLAY_KILOMETRES;
    char texts[4][STATISTIC_TEXT_SIZE];
    FormatStatistic(summary.years[0].figures, 3, texts[0]);
    FormatStatistic(summary.years[0].figures, 13, texts[1]);
    FormatStatistic(summary.years[0].figures, 5, texts[2]);
    FormatStatistic(summary.years[0].figures, 9, texts[3]);
    char expected[400];
    std::snprintf(expected, sizeof expected, "2019      2       %-12s  00:58:00        %-10s  %-8s  %-10s  ",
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
