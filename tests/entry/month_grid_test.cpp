// The month layouts: where the 1st falls, which days are enabled, the next month's days in
// the last row and the weekly mileages. Each grid is compared as flgtool prints it.
#include "entry/month_grid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/run_fill.h"

namespace {
// Seven cells of four characters (the day right-aligned in three, '*' when enabled), two
// blanks, the weekly field; the title first.
std::vector<std::string> GridLines(const MonthGrid& grid) {
    // Each printed line is the title, then one line per grid row. Buttons are read row by row, so
    // row r and column c is buttons[7 * r + c].
    std::vector<std::string> lines{grid.title};
    for (int row = 0; row < GRID_ROWS; ++row) {
        std::string line;
        for (int column = 0; column < 7; ++column) {
            const DayButton& button = grid.buttons[7 * row + column];
            char cell[16];
            // A day that is enabled, such as "7", prints as "  7*". A button with empty text
            // prints four blanks and never a star, whether it is enabled or not.
            std::snprintf(cell, sizeof cell, "%3s%c", button.text,
                          button.text[0] && button.enabled ? '*' : ' ');
            line += cell;
        }
        // The weekly field is appended as it stands. In the expectations a row that begins with a
        // blank cell shows "-", even when it holds an enabled day (December 1994's first row).
        lines.push_back(line + "  " + grid.weekly[row]);
    }
    return lines;
}

// TearDown clears the run table after every test, so no test's runs reach the next.
class MonthGridTest : public testing::Test {
protected:
    void TearDown() override { ClearRuns(); }
};

struct LayoutCase {
    const char* name;
    // The month is counted from zero, so 1 is February and 11 is December. The title still names
    // the month itself.
    int month, year;  // month 0 January .. 11
    std::vector<TestRun> runs;
    std::vector<std::string> lines;
};
}  // namespace

TEST_F(MonthGridTest, Layouts) {
    // Take February 2015, whose 1st is a Sunday. The first row's 3.0 and 2.5 sum to 5.5. The fifth
    // row, 1 to 7 March, sums 1.5 and 2.0 to 3.5. Neither 8 March, which lies past the grid's last
    // cell, nor 3 February 2014 enables a button or adds to a week.
    const LayoutCase cases[] = {
        {"February beginning on a Sunday fills four rows; March completes the fifth",
         1,
         2015,
         {{"02/01/2015", 3.0f, 1, 0, ""},
          {"02/07/2015", 2.5f, 1, 0, ""},
          {"02/10/2015", 4.0f, 1, 0, ""},
          {"02/28/2015", 1.0f, 1, 0, ""},
          {"03/02/2015", 1.5f, 1, 0, ""},
          {"03/07/2015", 2.0f, 1, 0, ""},
          {"03/08/2015", 9.0f, 1, 0, ""},
          {"02/03/2014", 9.0f, 1, 0, ""}},
         {"February, 2015", "  1*  2   3   4   5   6   7*  5.5", "  8   9  10* 11  12  13  14   4.0",
          " 15  16  17  18  19  20  21   0.0", " 22  23  24  25  26  27  28*  1.0",
          "  1   2*  3   4   5   6   7*  3.5", "                              -"}},
        {"a 31-day December beginning on a Thursday: January of the next year in row 6",
         11,
         1994,
         {{"12/01/1994", 5.0f, 1, 0, ""},
          {"12/31/1994", 3.1f, 1, 0, ""},
          {"01/01/1995", 2.0f, 1, 0, ""},
          {"01/07/1995", 1.0f, 1, 0, ""},
          {"01/08/1995", 9.0f, 1, 0, ""},
          {"01/01/1994", 9.0f, 1, 0, ""}},
         {"December, 1994", "                  1*  2   3   -", "  4   5   6   7   8   9  10   0.0",
          " 11  12  13  14  15  16  17   0.0", " 18  19  20  21  22  23  24   0.0",
          " 25  26  27  28  29  30  31*  3.1", "  1*  2   3   4   5   6   7*  3.0"}},
        {"a leap February shows its 29th",
         1,
         1996,
         {{"02/29/1996", 4.0f, 1, 0, ""}, {"03/01/1996", 1.0f, 1, 0, ""}, {"03/03/1996", 9.0f, 1, 0, ""}},
         {"February, 1996", "                  1   2   3   -", "  4   5   6   7   8   9  10   0.0",
          " 11  12  13  14  15  16  17   0.0", " 18  19  20  21  22  23  24   0.0",
          " 25  26  27  28  29*  1*  2   5.0", "                              -"}},
        {"February of a common year has no 29th; a run dated so is on no button",
         1,
         1994,
         {{"02/29/1994", 4.0f, 1, 0, ""}, {"03/01/1994", 1.0f, 1, 0, ""}},
         {"February, 1994", "          1   2   3   4   5   -", "  6   7   8   9  10  11  12   0.0",
          " 13  14  15  16  17  18  19   0.0", " 20  21  22  23  24  25  26   0.0",
          " 27  28   1*  2   3   4   5   1.0", "                              -"}},
        {"December 1969 begins on a Monday",
         11,
         1969,
         {{"12/01/1969", 1.0f, 1, 0, ""}},
         {"December, 1969", "      1*  2   3   4   5   6   -", "  7   8   9  10  11  12  13   0.0",
          " 14  15  16  17  18  19  20   0.0", " 21  22  23  24  25  26  27   0.0",
          " 28  29  30  31   1   2   3   0.0", "                              -"}},
        {"a month outside the calendar puts its 1st on the second row",
         0,
         3001,
         {{"01/01/3001", 2.0f, 1, 0, ""}, {"02/04/3001", 1.0f, 1, 0, ""}},
         {"January, 3001", "                              -", "  1*  2   3   4   5   6   7   2.0",
          "  8   9  10  11  12  13  14   0.0", " 15  16  17  18  19  20  21   0.0",
          " 22  23  24  25  26  27  28   0.0", " 29  30  31   1   2   3   4*  1.0"}},
    };
    // Each case fills the table with its own runs before its grid is built.
    for (const LayoutCase& c : cases) {
        FillRuns(c.runs);
        MonthGrid grid;
        BuildMonthGrid(c.month, c.year, grid);
        // The whole list of lines is compared at once, and a failure names its case.
        EXPECT_EQ(GridLines(grid), c.lines) << c.name;
    }
}

TEST_F(MonthGridTest, WeeklyMileageIsSummedInSinglePrecision) {
    // 2^24 + 1 has no float: a double sum would show 16777217.0.
    FillRuns({{"02/02/2015", 16777216.0f, 1, 0, ""}, {"02/03/2015", 1.0f, 1, 0, ""}});
    MonthGrid grid;
    // The 2nd and 3rd of February 2015 both lie in the first row, because the 1st is a Sunday, so
    // both runs add to weekly[0].
    BuildMonthGrid(1, 2015, grid);
    EXPECT_STREQ(grid.weekly[0], "16777216.0");
}

// None of "3/7/1994" (no zero padding), "13/08/1994" (month 13) or "03/09/994" (a three-digit
// year) may enable a day. Only 5 March, from the first run, is valid.
TEST_F(MonthGridTest, BadDatesEnableNothingAndAFullDateBlockIsReadToItsEnd) {
    FillRuns({{"03/05/1994", 1.0f, 1, 0, ""},
              {"3/7/1994", 1.0f, 1, 0, ""},
              {"13/08/1994", 1.0f, 1, 0, ""},
              {"03/09/994", 1.0f, 1, 0, ""}});
    // A foreign file may fill the whole 11-byte date block with no NUL.
    char* bytes = static_cast<char*>(GlobalLock(RunTable[0].dateBlock));
    // The literal has eleven characters plus its NUL. Copying DATE_BLOCK_SIZE bytes leaves the
    // block with no terminator, and 5 March must still be read from it.
    std::memcpy(bytes, "03/05/1994x", DATE_BLOCK_SIZE);
    GlobalUnlock(RunTable[0].dateBlock);
    MonthGrid grid;
    BuildMonthGrid(2, 1994, grid);
    // Every button is checked, blank and next-month cells included. Only the one reading "5" may
    // be enabled.
    for (const DayButton& button : grid.buttons)
        EXPECT_EQ(button.enabled, std::string(button.text) == "5") << button.text;
}
