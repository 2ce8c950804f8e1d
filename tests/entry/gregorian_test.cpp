// Real weekdays and month lengths for every month the calendar can be asked for.
#include "entry/gregorian.h"

#include <gtest/gtest.h>

TEST(Gregorian, WeekdayOfTheFirst) {
    struct Case {
        int year, month, weekday;
    } cases[] = {
        {1969, 12, 1},                 // before the 32-bit clock's epoch: a Monday
        {1970, 1, 4},  {2038, 2, 1},   // either side of the 32-bit clock's end
        {2040, 3, 4},                  // a Thursday
        {1000, 1, 3},  {3000, 12, 1},  // the first and last months of the calendar
        {1994, 3, 2},  {2015, 2, 0},  {1996, 2, 4},  {2000, 3, 3},
        {1900, 3, 4},  {999, 12, -1}, {3001, 1, -1},  // outside the calendar: none
    };
    for (const Case& c : cases)
        EXPECT_EQ(Weekday(c.year, c.month, 1).value_or(-1), c.weekday) << c.month << "/" << c.year;
}

TEST(Gregorian, WeekdaysRunOnAcrossMonthsAndYears) {
    // Each 1st follows the 1st of the month before by that month's length: a whole sweep
    // catches a wrong leap rule or month offset anywhere in the range.
    int expected = Weekday(1000, 1, 1).value();
    for (int year = 1000; year <= 3000; ++year)
        for (int month = 1; month <= 12; ++month) {
            ASSERT_EQ(Weekday(year, month, 1).value_or(-1), expected) << month << "/" << year;
            expected = (expected + DaysInMonth(month, year)) % 7;
        }
}

TEST(Gregorian, FebruaryHas29DaysInLeapYearsOnly) {
    struct Case {
        int year, february;
    } cases[] = {{1996, 29}, {1994, 28}, {2000, 29}, {1900, 28}, {2100, 28}, {2400, 29}, {1000, 28}};
    for (const Case& c : cases) EXPECT_EQ(DaysInMonth(2, c.year), c.february) << c.year;
    EXPECT_EQ(DaysInMonth(4, 1994), 30);
    EXPECT_EQ(DaysInMonth(12, 1994), 31);
    EXPECT_EQ(DaysInMonth(0, 1994), 0);
    EXPECT_EQ(DaysInMonth(13, 1994), 0);
}
