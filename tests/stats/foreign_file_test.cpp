// A database file written by another program: a run of no distance, one of negative
// distance, a date block without its NUL and notes that fill their block. Everything shows,
// nothing divides by zero or reads past a block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/database.h"
#include "state/shell.h"
#include "stats/browse.h"
#include "stats/statistics.h"
#include "tests/support/run_fill.h"

namespace {

class ForeignFile : public testing::Test {
protected:
    void SetUp() override {
        FillRuns({});
        std::strcpy(databasePath, FOOTLOG_FIXTURES "/stats_zero_distance.flg");
        ASSERT_TRUE(LoadDatabase());
        ASSERT_EQ(lastRun, 2);
    }
    void TearDown() override { FillRuns({}); }
};

TEST_F(ForeignFile, Lines) {
    EXPECT_EQ(FormatRunLine(0, 40), "001  06/12/1994  00:06:00  01.00  00:06:00  P  Track mile");
    EXPECT_EQ(FormatRunLine(1, 40), "002  06/13/1994  --:--:--  00.00  00:10:00  P  Treadmill, no distance");
    EXPECT_EQ(FormatRunLine(2, 40),
              "003  06/14/19945  --:--:--  -2.00  00:15:00  C  " + std::string(40, 'N'));
    EXPECT_EQ(FormatRunLine(2, 70),
              "003  06/14/19945  --:--:--  -2.00  00:15:00  C  " + std::string(70, 'N'));
}

// The runs without a distance count as runs and in the distances but have no pace, so the
// average pace is the one run that has one, and no competition run has a pace.
TEST_F(ForeignFile, Figures) {
    const char* expected[13] = {"3",        "-1.00",    "-1.61", "1.00", "1.61",     "-0.33",   "-0.54",
                                "00:06:00", "00:03:43", "-",     "-",    "00:06:00", "00:03:43"};
    const RunStatistics figures = ComputeRunStatistics(0, lastRun);
    for (int row = 1; row <= 13; ++row) {
        char text[STATISTIC_TEXT_SIZE] = "-";
        FormatStatistic(figures, row, text);
        EXPECT_STREQ(text, expected[row - 1]) << "row " << row;
    }
}

}  // namespace
