// The one check of a typed run that the enter-run dialog, flgtool add and the CSV import
// share: dates in their forms, distances with their units, times by their separators,
// and the verdict on a pace that is most likely minutes typed as hours.
#include "exchange/rules/typed_run.h"

#include <gtest/gtest.h>

#include "tests/support/typed_forms.h"

namespace {

TypedRunCheck Check(const TypedRun& typed, RunRecord& run, TypedRunForms forms = {}) {
    return CheckTypedRun(typed, forms, run);
}

// The forms every way in takes alike: the dialog, add and CSV all check a run here.
TEST(TypedRun, TheTypedFormsOfEveryWayIn) {
    for (const TypedForm& form : TYPED_FORMS) {
        SCOPED_TRACE(std::string(form.date) + " " + form.distance + " " + form.time);
        RunRecord run;
        const TypedRunCheck check = Check({form.date, form.distance, form.time}, run);
        EXPECT_EQ(check.refused == TypedField::None, form.storedDate != nullptr) << check.refusal;
        EXPECT_FALSE(check.future || check.fastPace || check.slowPace);
        if (!form.storedDate) continue;
        EXPECT_EQ(run.date, form.storedDate);
        EXPECT_EQ(run.miles, form.miles);
        EXPECT_EQ(run.seconds, form.seconds);
    }
}

TEST(TypedRun, DistancesWithTheirUnits) {
    const struct {
        const char* text;
        bool milesWhenNoUnit;
        float miles;  // 0: refused
    } cases[] = {
        // 10 km / 1.609344 = 6.21371192 miles, nearest float 6.213711738586426.
        {"10km", true, 6.213711738586426f},
        {"10KM", true, 6.213711738586426f},
        {"10K", true, 6.213711738586426f},
        {"10 kilometers", true, 6.213711738586426f},
        {"10", false, 6.213711738586426f},
        // 5.5 km: 3.41754155730534, nearest float 3.41754150390625.
        {"5,5km", true, 3.41754150390625f},
        {"5,5 km", true, 3.41754150390625f},
        {"5,5", true, 5.5f},
        {"6.2", true, 6.2f},
        {"6.2 mi", false, 6.2f},
        {"3 Miles", false, 3.0f},
        {"10kmh", true, 0},
        {"10 m", true, 0},
        {"5x", true, 0},
        {"0km", true, 0},
        {"-3", true, 0},
        {"1e39", true, 0},
        {"miles", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RunRecord run;
        const TypedRunCheck check = Check({"2024-05-03", c.text, "1:00:00"}, run, {c.milesWhenNoUnit});
        EXPECT_EQ(check.refused, c.miles > 0 ? TypedField::None : TypedField::Distance);
        if (c.miles > 0) {
            EXPECT_EQ(run.miles, c.miles);
        }
    }
}

TEST(TypedRun, TimesByTheirSeparators) {
    const struct {
        const char* text;
        std::int32_t seconds;  // 0: refused
    } cases[] = {
        {"0:34:10", 2050}, {"1:05:00", 3900},   {"00:41.07", 2467},
        {"0:34", 2040},    {" 1:02:03", 3723},  {"90", 0},
        {"0:60", 0},       {"100:00", 0},       {"00:00.00", 0},
        {"-1:00", 0},      {"1:02:03:04", 0},   {"1h02", 0},
        {"", 0},           {"01:02:03   x", 0},  // longer than a field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RunRecord run;
        const TypedRunCheck check = Check({"2024-05-03", "3", c.text}, run);
        EXPECT_EQ(check.refused, c.seconds ? TypedField::None : TypedField::Time);
        if (c.seconds) {
            EXPECT_EQ(run.seconds, c.seconds);
        }
    }
    // A file's count of seconds stands for the time.
    RunRecord run;
    TypedRun counted{"2024-05-03", "3", ""};
    counted.seconds = 1500;
    EXPECT_EQ(Check(counted, run).refused, TypedField::None);
    EXPECT_EQ(run.seconds, 1500);
    counted.seconds = 0;
    EXPECT_EQ(Check(counted, run).refused, TypedField::Time);
    // A count cannot be misread as hours and minutes: however slow, no question.
    counted.seconds = 163800;
    EXPECT_FALSE(Check(counted, run).slowPace);
}

// Slower than 30:00 a mile passes every field but is a question: most likely a time of
// minutes and seconds read as hours and minutes. The sentence says how it was read.
TEST(TypedRun, ASlowPaceIsAVerdictInWords) {
    const struct {
        const char* distance;
        const char* time;
        const char* sentence;  // "": no question
    } cases[] = {
        // 45 h 30 min over 5 miles: 32760 s a mile.
        {"5", "45:30", "The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile."},
        // 25 h over 5 km (the float 3.1068559 miles): 1500 minutes / 3.1068559 = 482.80322
        // minutes a mile as a float, 28968.19 s, whole 28968 s.
        {"5km", "25:00",
         "The time 25:00 is read as 25 hours: a pace of 8 hours 2 minutes 48 seconds a mile."},
        // 1 h 1 min over 2 miles: 30:30 a mile.
        {"2", "1:01", "The time 1:01 is read as 1 hour 1 minute: a pace of 30 minutes 30 seconds a mile."},
        // 1 h over 0.0001 miles: 36000000 s, ten thousand hours a mile.
        {"0.0001", "01:00.00", "The time 01:00.00 is read as 1 hour: a pace of 10000 hours a mile."},
        {"2", "1:00", ""},     // exactly 30:00 a mile
        {"5", "0:45:30", ""},  // 9:06 a mile
        {"13,1", "1:45", ""},  // a half marathon in 1 h 45
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " in " + c.time);
        RunRecord run;
        const TypedRunCheck check = Check({"2024-05-03", c.distance, c.time}, run);
        EXPECT_EQ(check.refused, TypedField::None);
        EXPECT_EQ(check.slowPace, *c.sentence != 0);
        EXPECT_EQ(check.paceSentence, c.sentence);
    }
}

TEST(TypedRun, KindAndNotes) {
    RunRecord run;
    EXPECT_EQ(Check({"2024-05-03", "3", "0:25", "competition", "Caf\xC3\xA9 \xE2\x86\x92"}, run).refused,
              TypedField::None);
    EXPECT_EQ(run.kind, 1);
    EXPECT_EQ(run.notes, "Caf\xE9 ?");  // Windows-1252, '?' for what it lacks
    EXPECT_EQ(Check({"2024-05-03", "3", "0:25", "", std::string(300, 'x')}, run).refused, TypedField::None);
    EXPECT_EQ(run.kind, 0);
    EXPECT_EQ(run.notes.size(), 254u);
    const TypedRunCheck race = Check({"2024-05-03", "3", "0:25", "race"}, run);
    EXPECT_EQ(race.refused, TypedField::Kind);
    EXPECT_EQ(race.refusal, "the kind \"race\" is refused: give practice or competition");
}

// The first field refused decides, in the dialog's order, and its sentence names it.
TEST(TypedRun, RefusalsNameTheFirstFieldRefused) {
    const struct {
        TypedRun typed;
        TypedField field;
        const char* refusal;
    } cases[] = {
        {{"3/5/1994", "0", "0"},
         TypedField::Date,
         "the date \"3/5/1994\" is refused: give an existing day as YYYY-MM-DD, MM/DD/YYYY or DD.MM.YYYY"},
        {{"2024-05-03", "10kmh", "0"},
         TypedField::Distance,
         "the distance \"10kmh\" is refused: give a number above 0 and up to 1000 miles (5.5 or 5,5), then "
         "km "
         "or mi"},
        {{"2024-05-03", "10", "90"},
         TypedField::Time,
         "the time \"90\" is refused: give hours:minutes or hours:minutes:seconds above 0 (0:34 is 34 "
         "minutes, 1:05:00 an hour and 5 minutes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        RunRecord run;
        const TypedRunCheck check = Check(c.typed, run);
        EXPECT_EQ(check.refused, c.field);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_FALSE(check.slowPace);
    }
}

}  // namespace
