// The rules of the run fields: number fields, date check and normalising, times, the
// hours-minutes-seconds text, day numbers, distances and paces.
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
        {"03/05/1994", 0, 3},      {"03/05/1994", 3, 5},     {"03/05/1994", 6, 1994},
        {"3/5/1994", 3, 0},        // the day field begins with '/'
        {"12", 2, 0},              {"12", 5, 0},             // at or beyond the end
        {" \t\n\v\f\r42x", 0, 42}, {"+7", 0, 7},             {"-7", 0, -7},
        {"- 7", 0, 0},             {"1:30", 3, 0},           {"0130", 0, 130},  // no separator runs on
        {"32767", 0, 32767},       {"32768", 0, -32768},     {"65537", 0, 1},   // 16 bits, wrapping
        {"-32769", 0, 32767},      {"99999999999999999999", 0, -1},
        {"", 0, 0},                {"12", -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadFieldInt(c.text, c.pos), c.expected) << '"' << c.text << "\" at " << c.pos;
}

TEST(Fields, CheckDateText) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"03/05/1994", true},  {"12/31/3000", true},  {"01/01/1000", true},  {"02/31/1994", true},
        {"-1/-5/1994", true},  // a minus sign passes the month and day tests
        {"3/5/1994", false},   {"12/31/999", false},  {"13/01/1994", false}, {"00/10/1994", false},
        {"01/32/1994", false}, {"01/00/1994", false}, {"01/01/3001", false}, {"01/01/", false},
        {"01/01/1", false},    {"", false},
        // Only the first 10 characters take part: the years read are 1994 and 3000.
        {"01/01/19949", true},   {"01/01/30001", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckDateText(c.text), c.accepted) << '"' << c.text << '"';
}

TEST(Fields, NormaliseDate) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"03-05-1994", "03/05/1994"}, {"03.05.1994", "03/05/1994"}, {"03,05,1994", "03/05/1994"},
        {"03\\05\\1994", "03/05/1994"}, {"03 05 1994", "03 05 1994"}, {"03:05-1994", "03:05/1994"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char text[16];
        std::strcpy(text, c.typed);
        NormaliseDate(text);
        EXPECT_STREQ(text, c.stored) << c.typed;
    }
}

TEST(Fields, ParseHms) {
    struct Case {
        const char* text;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {"00:00.00", 0},     {"61:00.00", 0},  {"00:61.00", 0},     {"00:00.61", 0},    {"00:60.60", 3660},
        {"60:60.60", 219660}, {"1:30", 3600},  {"1:02:03", 3723},   {"01:02.05", 3725}, {"00:-1.00", -60},
        {"-1:00.00", -3600}, {"", 0},          {"00:00.0012", 12},  // the 10th character is the last
        {"00:00.00123", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHms(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(Fields, FormatHms) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"},         {59, "00:00:59"},        {60, "00:01:00"},         {3725, "01:02:05"},
        {219660, "61:01:00"},    {359999, "99:59:59"},    {360000, "100:00:0"},     {1966079, "546:07:5"},
        {1966080, "--:--:--"},   {INT32_MAX, "--:--:--"}, {-1, "--:--:--"},         {NO_PACE_SECONDS, "--:--:--"},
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

TEST(Fields, DateDayNumber) {
    struct Case {
        const char* date;
        std::int32_t day;
        bool beeps;
    };
    const Case cases[] = {
        {"02/29/1992", 727140, false}, {"03/01/1992", 727140, false}, {"01/01/1994", 727811, false},
        {"12/31/1994", 727811 + 364, false},
        {"00/01/1994", -2, true},      {"13/01/1994", -2, true},      {"01/00/1994", -1, true},
        {"01/32/1994", -1, true},      {"01/01/0999", -3, true},      {"01/01/3001", -3, true},
        {"", -2, true},
    };
    for (const Case& c : cases) {
        scripted::Reset();
        EXPECT_EQ(DateDayNumber(c.date), c.day) << c.date;
        if (c.beeps) {
            EXPECT_EQ(scripted::Beeps(), std::vector<UINT>{0}) << c.date;
        } else {
            EXPECT_TRUE(scripted::Beeps().empty()) << c.date;
        }
    }
}

TEST(Fields, DateDayNumberStopsAtTheEndOfTheDateBlock) {
    // A date block from a foreign file with no NUL: 11 characters, then other memory.
    const char block[16] = {'0', '1', '/', '0', '1', '/', '1', '9', '9', '4', '4', '9', '9', '9', '9', '9'};
    EXPECT_EQ(DateDayNumber(block), -3);  // year field "19944", not "1994499999"
}

TEST(Fields, ReadDistance) {
    struct Case {
        const char* text;
        bool miles;
        float stored;
    };
    const Case cases[] = {
        {"26.2", true, 26.2f},        {"3.1", true, 3.1f},       {"  +5", true, 5.0f},
        {"1e1", true, 10.0f},         {".5", true, 0.5f},        {"7.", true, 7.0f},
        {"6 miles", true, 6.0f},      {"abc", true, 0},          {"", true, 0},
        {"-3", true, -3.0f},          {"1234567891", true, 123456789.0f},  // 9 characters take part
        {"inf", true, 0},             {"nan", true, 0},          {"9e99", true, 0},  // no float
        // Kilometres: the typed value rounded to a float, times 0.621 in double precision,
        // rounded once to a float. Worked out by hand:
        // 10 x 0.621 = 6.21, nearest float 6.21000003814697265625.
        {"10", false, 6.21000003814697265625f},
        // 5 x 0.621 = 3.105, nearest float 3.1050000190734863.
        {"5", false, 3.1050000190734863f},
        // 3 x 0.621 = 1.863 lies between the floats 1.86299991607666 and 1.86300003528595
        // and is nearer the upper. A product taken in floats (3 x 0.62099999189376831 =
        // 1.86299997568) falls midway and rounds to the lower.
        {"3", false, 1.86300003528594970703125f},
        // 0.3 is first the float 0.300000011920928955; x 0.621 = 0.18630000740289687,
        // nearest float 0.18630000948905945. Unrounded, 0.3 x 0.621 = 0.1863 would give the
        // float 0.18629999458789825.
        {"0.3", false, 0.18630000948905945f},
        // 42.195 is first the float 42.19499969482421875; x 0.621 = 26.2030948105..., nearest
        // float 26.203094482421875.
        {"42.195", false, 26.203094482421875f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadDistance(c.text, c.miles), c.stored) << '"' << c.text << '"' << (c.miles ? " mi" : " km");
}

TEST(Fields, FormatDistance) {
    struct Case {
        float miles;
        const char* text;
    };
    const Case cases[] = {
        {26.2f, "26.2"},  {3.1069f, "3.11"}, {13.13f, "13.1"},       {10.0f, "10"},
        {1234.0f, "1.23e+03"}, {static_cast<float>(5.0f * 0.621), "3.11"}, {0.05f, "0.05"},
        {FLT_MAX, "3.4e+38"}, {-FLT_MAX, "-3.4e+38"},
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
        {13.13f, "13.13"},   {13.1f, "13.1"},     {5.0f, "5"},          {26.2188f, "26.22"},  {0.05f, "0.05"},
        {100.0f, "100"},     {9.999f, "10"},      {-3.5f, "-3.5"},      {123456.78f, "123456.78"},
        // Beyond the nine characters of the distance field, and below what two decimals show.
        {1234567.9f, "1.23e+06"}, {1.0e9f, "1e+09"}, {0.004f, "0.004"}, {FLT_MAX, "3.4e+38"},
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
        {1500, 3.1f, false, 483},   {11720, 26.2f, false, 447},  {11720, 26.2f, true, 279},
        {3600, 6.21f, true, 361},   {-600, 1.0f, false, -600},
        {1500, 0.0f, false, NO_PACE_SECONDS},  {1500, -3.1f, false, NO_PACE_SECONDS},
        {1500, -0.0f, true, NO_PACE_SECONDS},  {1500, __builtin_nanf(""), false, NO_PACE_SECONDS},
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
