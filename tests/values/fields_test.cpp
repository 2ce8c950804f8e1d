// The rules of the run fields: number fields, times, the hours-minutes-seconds text, day
// numbers, distances and paces.
#include "db/fields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "platform/scripted/scripted_user.h"

TEST(Fields, ReadFieldInt) {
    struct Case {
        const char* text;
        int pos;
        int expected;
    };
    const Case cases[] = {
        {"03/05/1994", 0, 3},
        {"03/05/1994", 3, 5},
        {"03/05/1994", 6, 1994},
        {"3/5/1994", 3, 0},  // the day field begins with '/'
        {"12", 2, 0},
        {"12", 5, 0},  // at or beyond the end
        {" \t\n\v\f\r42x", 0, 42},
        {"+7", 0, 7},
        {"-7", 0, -7},
        {"- 7", 0, 0},
        {"1:30", 3, 0},
        {"0130", 0, 130},  // no separator runs on
        {"32767", 0, 32767},
        {"32768", 0, -32768},
        {"65537", 0, 1},  // 16 bits, wrapping
        {"-32769", 0, 32767},
        {"99999999999999999999", 0, -1},
        {"", 0, 0},
        {"12", -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadFieldInt(c.text, c.pos), c.expected) << '"' << c.text << "\" at " << c.pos;
}

// A typed time is read by its separators, ':' or '.', not by where its fields stand.
TEST(Fields, ParseHms) {
    struct Case {
        const char* text;
        std::int32_t seconds;  // 0: refused
    };
    const Case cases[] = {
        // Three fields: hours, minutes, seconds, with either separator.
        {"0:34:10", 2050},
        {"1:05:00", 3900},
        {"00:41.07", 2467},
        {"01:02.05", 3725},
        {"1.2.3", 3723},
        {"99:59:59", 359999},
        {" 1:02:03 ", 3723},
        // Two fields: hours and minutes.
        {"0:34", 2040},
        {"45:30", 163800},
        {"1:30", 5400},
        {"0.34", 2040},
        // The program's own text of a stored time reads back to it.
        {"61:01:00", 219660},
        // Refused: one field, a field of three digits or none, 60 minutes or seconds, a sign,
        // a blank inside, a fourth field, other separators, and a total of 0.
        {"90", 0},
        {"100:00:00", 0},
        {"1:060", 0},
        {"00:60.00", 0},
        {"00:00.60", 0},
        {"1::30", 0},
        {":30", 0},
        {"1:30:", 0},
        {"-1:00", 0},
        {"+1:00", 0},
        {"1: 30", 0},
        {"1:02:03:04", 0},
        {"1/30", 0},
        {"1h30", 0},
        {"00:00.00", 0},
        {"0:0", 0},
        {"", 0},
        {"   ", 0},
        // Only the first 10 characters take part.
        {"01:02:03  x", 3723},
        {"01:02:03 x", 0},
    };
    for (const Case& c : cases) {
        const Result<std::int32_t> seconds = ParseHms(c.text);
        EXPECT_EQ(seconds ? *seconds : 0, c.seconds) << '"' << c.text << '"';
    }
}

TEST(Fields, FormatHms) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},        {60, "00:01:00"},     {3725, "01:02:05"},
        {219660, "61:01:00"},  {359999, "99:59:59"},    {360000, "100:00:0"}, {1966079, "546:07:5"},
        {1966080, "--:--:--"}, {INT32_MAX, "--:--:--"}, {-1, "--:--:--"},     {NO_PACE_SECONDS, "--:--:--"},
    };
    for (const Case& c : cases) {
        char buffer[9];
        std::memset(buffer, 'x', sizeof buffer);
        FormatHms(c.seconds, buffer);
        EXPECT_STREQ(buffer, c.text) << c.seconds;
    }
}

TEST(Fields, FormatHmsIsAlwaysEightCharactersWithoutBlanks) {
    for (std::int32_t s = 0; s < 360000; s += 7) {
        char buffer[9];
        FormatHms(s, buffer);
        ASSERT_EQ(std::strlen(buffer), 8u) << s;
        ASSERT_EQ(std::strchr(buffer, ' '), nullptr) << s;
    }
}

// A bad stored date has no day number, and the reason names its field; where it sorts
// (before every valid date) is its code. Below the window nothing beeps.
TEST(Fields, DateDayNumber) {
    struct Case {
        const char* date;
        std::int32_t day;
        const char* reason;
    };
    const Case cases[] = {
        {"02/29/1992", 727140, ""},       {"03/01/1992", 727140, ""},      {"01/01/1994", 727811, ""},
        {"12/31/1994", 727811 + 364, ""}, {"00/01/1994", -2, "bad month"}, {"13/01/1994", -2, "bad month"},
        {"01/00/1994", -1, "bad day"},    {"01/32/1994", -1, "bad day"},   {"01/01/0999", -3, "bad year"},
        {"01/01/3001", -3, "bad year"},   {"", -2, "bad month"},
    };
    for (const Case& c : cases) {
        scripted::Reset();
        const StoredDate stored = StoredDate::Read(c.date);
        EXPECT_EQ(stored.Place(), c.day) << c.date;
        const Result<std::int32_t> number = stored.DayNumber();
        EXPECT_EQ(number.Reason(), c.reason) << c.date;
        if (number) {
            EXPECT_EQ(*number, c.day) << c.date;
        }
        EXPECT_TRUE(scripted::Beeps().empty()) << c.date;
    }
}

TEST(Fields, DateDayNumberStopsAtTheEndOfTheDateBlock) {
    // A date block from a foreign file with no NUL: 11 characters, then other memory.
    const char block[16] = {'0', '1', '/', '0', '1', '/', '1', '9', '9', '4', '4', '9', '9', '9', '9', '9'};
    EXPECT_EQ(StoredDate::Read(block).Place(), -3);  // year field "19944", not "1994499999"
}

TEST(Fields, ReadDistance) {
    struct Case {
        const char* text;
        bool miles;  // the unit when the text names none
        float stored;
    };
    const Case cases[] = {
        {"26.2", true, 26.2f},
        {"3.1", true, 3.1f},
        {"  +5", true, 5.0f},
        {".5", true, 0.5f},
        {"7.", true, 7.0f},
        {"1000", true, 1000.0f},
        {"1609.344 km", true, 1000.0f},
        // A decimal comma is a decimal point.
        {"5,5", true, 5.5f},
        {"13,1", true, 13.1f},
        {",5", true, 0.5f},
        // Units in any case, with or without a blank, win over the unit chosen.
        {"6 miles", false, 6.0f},
        {"6mi", false, 6.0f},
        {"6 MILE", false, 6.0f},
        {"6.2 Mi", false, 6.2f},
        // Refused: no number, a sign, more than one separator, text that is no unit, no float.
        {"abc", true, 0},
        {"", true, 0},
        {"-3", true, 0},
        {"5.5.5", true, 0},
        {"1,000.5", true, 0},
        {"10kmh", true, 0},
        {"10 m", true, 0},
        {"5x", true, 0},
        {"10 km/h", true, 0},
        {"5e", true, 0},
        {"km", true, 0},
        {".", true, 0},
        {"inf", true, 0},
        {"nan", true, 0},
        {"9e99", true, 0},
        {"1e999", true, 0},
        {"0x10", true, 0},
        // No exponent and no more than 1000 miles: a slip, not a run.
        {"1e1", true, 0},
        {"1.23e+03", true, 0},
        {"3.4e38", true, 0},
        {"1000.01", true, 0},
        {"1234567891", true, 0},
        {"1610 km", true, 0},
        // Kilometres: the typed value rounded to a float, times 1 / 1.609344 in double
        // precision, rounded once to a float. Worked out by hand:
        // 10 / 1.609344 = 6.21371192237334, nearest float 6.213711738586426 (6.2137 miles).
        {"10", false, 6.213711738586426f},
        {"10 km", true, 6.213711738586426f},
        {"10KM", true, 6.213711738586426f},
        {"10K", true, 6.213711738586426f},
        {"10 kilometres", true, 6.213711738586426f},
        {"10 Kilometers", true, 6.213711738586426f},
        {"10 kilometre", true, 6.213711738586426f},
        // 5.5 / 1.609344 = 3.41754155730534, nearest float 3.41754150390625.
        {"5,5km", true, 3.41754150390625f},
        {"5,5", false, 3.41754150390625f},
        // 8 / 1.609344 = 4.97096953789867, nearest float 4.9709696769714355.
        {"8", false, 4.9709696769714355f},
        // 0.3 is first the float 0.300000011920928955; / 1.609344 = 0.186411365078522,
        // nearest float 0.18641136586666107.
        {"0.3", false, 0.18641136586666107f},
        // 42.195 is first the float 42.19499969482421875; / 1.609344 = 26.2187572668269,
        // nearest float 26.21875762939453: the marathon.
        {"42.195", false, 26.21875762939453f},
    };
    for (const Case& c : cases) {
        const Result<float> read = ParseDistance(c.text, c.miles);
        EXPECT_EQ(read ? *read : 0.0f, c.stored) << '"' << c.text << '"' << (c.miles ? " mi" : " km");
    }
}

TEST(Fields, FormatDistance) {
    struct Case {
        float miles;
        const char* text;
    };
    const Case cases[] = {
        {26.2f, "26.2"}, {3.1069f, "3.11"},     {13.13f, "13.1"},
        {10.0f, "10"},   {1234.0f, "1.23e+03"}, {3.106855869293213f, "3.11"},
        {0.05f, "0.05"}, {FLT_MAX, "3.4e+38"},  {-FLT_MAX, "-3.4e+38"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        FormatDistance(c.miles, buffer);
        EXPECT_STREQ(buffer, c.text) << c.miles;
    }
}

TEST(Fields, FormatStoredDistance) {
    struct Case {
        float miles;
        const char* text;
    };
    const Case cases[] = {
        {13.13f, "13.13"},
        {13.1f, "13.1"},
        {5.0f, "5"},
        {26.2188f, "26.22"},
        {0.05f, "0.05"},
        {100.0f, "100"},
        {9.999f, "10"},
        {-3.5f, "-3.5"},
        {123456.78f, "123456.78"},
        // Beyond the nine characters of the distance field, and below what two decimals show.
        {1234567.9f, "1.23e+06"},
        {1.0e9f, "1e+09"},
        {0.004f, "0.004"},
        {FLT_MAX, "3.4e+38"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        FormatStoredDistance(c.miles, buffer);
        EXPECT_STREQ(buffer, c.text) << c.miles;
    }
}

TEST(Fields, PaceSeconds) {
    struct Case {
        std::int32_t seconds;
        float miles;
        bool perKm;
        std::int32_t pace;
    };
    const Case cases[] = {
        // 26.2 miles in 11720 s: 195.333 minutes / 26.2 = 7.4555 a mile (447 s), and over
        // 26.2 x 1.609344 = 42.1648 km 4.63262 a km (277 s). 10 km typed, run in an hour:
        // 60 / 9.9999997 km is 6.0000002, the float 6 minutes a km (360 s).
        {1500, 3.1f, false, 483},
        {11720, 26.2f, false, 447},
        {11720, 26.2f, true, 277},
        {3600, 6.213711738586426f, true, 360},
        {-600, 1.0f, false, -600},
        {1500, 0.0f, false, NO_PACE_SECONDS},
        {1500, -3.1f, false, NO_PACE_SECONDS},
        {1500, -0.0f, true, NO_PACE_SECONDS},
        {1500, __builtin_nanf(""), false, NO_PACE_SECONDS},
        {INT32_MAX, FLT_MIN, false, NO_PACE_SECONDS},  // far too slow to count in seconds
        {INT32_MAX, 1e-30f, true, NO_PACE_SECONDS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaceSeconds(c.seconds, c.miles, c.perKm), c.pace)
            << c.seconds << " s over " << c.miles << (c.perKm ? " per km" : " per mile");

    char shown[9];
    FormatHms(PaceSeconds(1500, 3.1f, false), shown);
    EXPECT_STREQ(shown, "00:08:03");
    FormatHms(PaceSeconds(11720, 26.2f, false), shown);
    EXPECT_STREQ(shown, "00:07:27");
}
