// A run's values: the one parse of the typed forms, the kilometre figure every view shows,
// and the checks of a storable run with the words of their questions.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "exchange/rules/typed_run.h"
#include "tests/support/typed_forms.h"
#include "values/distance.h"
#include "values/run_checks.h"
#include "values/run_date.h"
#include "values/run_time.h"

namespace {

TEST(RunValues, TheTypedFormsThroughTheOneParse) {
    for (const TypedForm& form : TYPED_FORMS) {
        SCOPED_TRACE(std::string(form.date) + " " + form.distance + " " + form.time);
        const Result<RunDate> date = RunDate::Parse(form.date);
        const Result<float> miles = ParseDistance(form.distance, true);
        const Result<TypedTime> time = ParseTypedTime(form.time);
        const bool all = date && miles && time;
        EXPECT_EQ(all, form.storedDate != nullptr);
        if (!all || !form.storedDate) continue;
        EXPECT_EQ(date->Text(), form.storedDate);
        EXPECT_EQ(*miles, form.miles);
        EXPECT_EQ(time->seconds, form.seconds);
    }
}

// Blanks around a date are the only other thing a date may have.
TEST(RunValues, DatesWithBlanksAroundThemAndTheirTexts) {
    const Result<RunDate> date = RunDate::Parse(" \t2024-02-29 ");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Text(), "02/29/2024");
    EXPECT_EQ(date->IsoText(), "2024-02-29");
    EXPECT_EQ(date->Words(), "29 February 2024");
    EXPECT_EQ(date->Key(), 20240229);
    EXPECT_EQ(RunDate::Parse("2024-02-30").Reason(), "no such day");
    EXPECT_EQ(RunDate::Parse("tomorrow").Reason(), "not a date");
    // Stored dates are exactly "MM/DD/YYYY" of a real day.
    EXPECT_TRUE(RunDate::FromStored("02/29/2024"));
    EXPECT_FALSE(RunDate::FromStored("02-29-2024"));
    EXPECT_FALSE(RunDate::FromStored("02/30/2024"));
    EXPECT_FALSE(RunDate::FromStored(" 2/29/2024"));
    const char block[11] = {'0', '1', '/', '0', '1', '/', '1', '9', '9', '4', '4'};  // no NUL
    EXPECT_FALSE(RunDate::FromStored(block));
}

// The one reader of a stored date: what each block gives the calendar (its fields), the
// comparisons (its key), the years and the export (its date) and the sort (its day number),
// and the kind of each failure.
TEST(RunValues, AStoredDateIsReadOnce) {
    const struct {
        const char* block;
        int month, day, year;
        int key;                          // -1: no key
        std::optional<FailureKind> date;  // none: the date is read
        const char* dayNumber;            // the day number's failure, "" when it has one
    } cases[] = {
        {"02/29/2024", 2, 29, 2024, 20240229, {}, ""},
        {"12/34/5678", 12, 34, 5678, 56781234, FailureKind::Refused, "bad day"},
        {"02/29/2024 ", 2, 29, 2024, -1, FailureKind::Malformed, ""},
        {"02/30/2024", 2, 30, 2024, 20240230, FailureKind::Refused, ""},
        {"02-29-2024", 2, 29, 2024, 20240229, FailureKind::Malformed, ""},
        {" 2/29/2024", 2, 29, 2024, 20240229, FailureKind::Malformed, ""},
        {"2/29/2024", 2, 9, 24, -1, FailureKind::Malformed, "bad year"},
        {"13/01/1994", 13, 1, 1994, 19941301, FailureKind::Refused, "bad month"},
        {"01/32/1994", 1, 32, 1994, 19940132, FailureKind::Refused, "bad day"},
        {"01/01/3001", 1, 1, 3001, 30010101, FailureKind::Refused, "bad year"},
        {"", 0, 0, 0, -1, FailureKind::Malformed, "bad month"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        const StoredDate stored = StoredDate::Read(c.block);
        EXPECT_EQ(stored.Month(), c.month);
        EXPECT_EQ(stored.Day(), c.day);
        EXPECT_EQ(stored.Year(), c.year);
        EXPECT_TRUE(stored.IsDay(c.month, c.day, c.year));
        const Result<int> key = stored.Key();
        EXPECT_EQ(key ? *key : -1, c.key);
        const Result<RunDate> date = stored.Date();
        if (c.date) {
            EXPECT_TRUE(date.FailedWith(*c.date));
        } else {
            ASSERT_TRUE(date);
            EXPECT_EQ(date->Text(), c.block);
        }
        const Result<std::int32_t> dayNumber = stored.DayNumber();
        EXPECT_EQ(dayNumber.Reason(), c.dayNumber);
        if (!dayNumber) {
            EXPECT_TRUE(dayNumber.FailedWith(FailureKind::Refused));
        }
    }
}

// Today anywhere on Earth: where the clock is 14 hours ahead of UTC.
TEST(RunValues, TheLatestToday) {
    // 2024-05-03 09:59:59 UTC is still 2024-05-03 everywhere; at 10:00 it is the 4th in Kiribati.
    EXPECT_EQ(LatestToday(1714730399), 20240503);
    EXPECT_EQ(LatestToday(1714730400), 20240504);
    EXPECT_TRUE(IsInFuture(20240505, 20240504));
    EXPECT_FALSE(IsInFuture(20240504, 20240504));
}

// One figure: the float widened, times 1.609344, rounded half up to the hundredth. Worked
// out by hand from the floats' exact values.
TEST(RunValues, TheKilometresEveryViewShows) {
    const struct {
        float miles;
        const char* shown;  // "%.2f" of the figure
    } cases[] = {
        // 42.195 km typed: the float 26.21875762939453 miles, 42.195000278 km.
        {26.21875762939453f, "42.20"},
        // 1 mile: 1.609344 km.
        {1.0f, "1.61"},
        // The float 0.0031069000251591206 miles: 0.00500007 km, up to 0.01; the float
        // 0.0031068557873368263 (5 m typed): 0.0049999998 km, down to 0.00.
        {0.0031069f, "0.01"},
        {0.0031068557873368263f, "0.00"},
        // 6.213711738586426 miles (10 km typed): 9.9999997 km.
        {6.213711738586426f, "10.00"},
        // 26.2 miles: 42.16481... km.
        {26.2f, "42.16"},
        {0.0f, "0.00"},
    };
    for (const auto& c : cases) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", ShownKilometres(c.miles));
        EXPECT_STREQ(text, c.shown) << c.miles;
    }
    // The Edit dialog's text of the same figure, without trailing zeros.
    char edited[16];
    FormatEditedDistance(26.21875762939453f, false, edited);
    EXPECT_STREQ(edited, "42.2");
    FormatEditedDistance(26.21875762939453f, true, edited);
    EXPECT_STREQ(edited, "26.22");
}

// The verdicts on a run's figures and the words of each question, in the runner's unit.
TEST(RunValues, QuestionsInWordsInTheRunnersUnit) {
    const struct {
        const char* date;
        const char* distance;
        bool miles;  // the dialog's unit
        const char* time;
        const char* future;  // "" for none
        const char* fast;
        const char* slow;
    } cases[] = {
        {"2042-12-31", "5", true, "0:40:00", "The date 12/31/2042 is 31 December 2042, after today.", "", ""},
        {"2024-05-03", "50", true, "0:20", "",
         "50.00 miles in 20 minutes is a pace of 24 seconds a mile, faster than 3 minutes a mile.", ""},
        // 10 km in 10 minutes: a minute a kilometre.
        {"2024-05-03", "10", false, "0:10:00", "",
         "10.00 kilometres in 10 minutes is a pace of 1 minute a kilometre, faster than 1 minute 52 "
         "seconds a kilometre.",
         ""},
        // 25 hours over 5 km (the float 3.1068559 miles): 1500 minutes / 5.0000 km.
        {"2024-05-03", "5", false, "25:00", "", "",
         "The time 25:00 is read as 25 hours: a pace of 5 hours a kilometre."},
        {"2024-05-03", "5", true, "45:30", "", "",
         "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile."},
        // Exactly 3:00 and exactly 30:00 a mile are neither.
        {"2024-05-03", "10", true, "0:30:00", "", "", ""},
        {"2024-05-03", "2", true, "1:00", "", "", ""},
        {"2024-05-03", "10", true, "0:29:59", "",
         "10.00 miles in 29 minutes 59 seconds is a pace of 2 minutes 59 seconds a mile, faster than 3 "
         "minutes "
         "a mile.",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.distance + " " + c.time);
        RunRecord run;
        TypedRunForms forms{c.miles};
        forms.latestToday = 20240503;
        const TypedRunCheck check = CheckTypedRun({c.date, c.distance, c.time}, forms, run);
        ASSERT_EQ(check.refused, TypedField::None);
        EXPECT_EQ(check.futureSentence, c.future);
        EXPECT_EQ(check.future, *c.future != 0);
        EXPECT_EQ(check.fastSentence, c.fast);
        EXPECT_EQ(check.fastPace, *c.fast != 0);
        EXPECT_EQ(check.paceSentence, c.slow);
        EXPECT_EQ(check.slowPace, *c.slow != 0);
    }
}

// A two-field time in a file is read by the pace it gives: minutes:seconds when hours:minutes
// is slower than 30:00 a mile and minutes:seconds is a pace one can run; hours:minutes in
// the opposite case; neither when both or neither fit.
TEST(RunValues, TwoFieldTimesByTheirPace) {
    const struct {
        const char* distance;
        const char* time;
        std::int32_t seconds;  // 0: refused
        const char* reading;
    } cases[] = {
        {"10 km", "45:30", 2730, "minutes:seconds"},  // a 10K
        {"5 km", "18:05", 1085, "minutes:seconds"},
        {"26.2", "3:05", 11100, "hours:minutes"},  // a marathon
        {"5", "0:34", 2040, "hours:minutes"},
        {"1", "2:00", 0, "2 hours as hours:minutes, 2 minutes as minutes:seconds"},
        {"5", "1:02:03", 3723, ""},  // three fields are what they say
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " in " + c.time);
        RunRecord run;
        const TypedRunCheck check =
            CheckTypedRun({"2024-05-03", c.distance, c.time}, {true, TwoFieldTimes::ByPace, 20240503}, run);
        EXPECT_EQ(check.refused, c.seconds ? TypedField::None : TypedField::Time);
        EXPECT_EQ(check.twoFieldReading, c.reading);
        if (c.seconds) {
            EXPECT_EQ(run.seconds, c.seconds);
        }
    }
}

}  // namespace
