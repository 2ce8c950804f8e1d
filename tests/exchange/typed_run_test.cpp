// A run given as text (flgtool add) passes the enter-run dialog's checks and conversions
// or names the field that was refused.
#include "exchange/rules/typed_run.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedRun, ConversionsOfTheDialog) {
    const struct {
        TypedRun typed;
        const char* date;
        float miles;
        int seconds;
        int kind;
    } cases[] = {
        {{"03-05-1994", "10km", "01:02.03", "", ""},
         "03/05/1994",
         static_cast<float>(10.0f * 0.621),
         3723,
         0},
        {{"1994-03-05", "6.2", "1:02:03", "competition", ""}, "03/05/1994", 6.2f, 3723, 1},
        {{"02/29/2024", "3.1 mi", "00:25.00", "practice", ""}, "02/29/2024", 3.1f, 1500, 0},
        {{"12/31/3000", " 5 km ", "00:60.60", "", ""},
         "12/31/3000",
         static_cast<float>(5.0f * 0.621),
         3660,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.date + " " + c.typed.distance + " " + c.typed.time);
        RunRecord run;
        EXPECT_EQ(CheckTypedRun(c.typed, run), "");
        EXPECT_EQ(run.date, c.date);
        EXPECT_EQ(run.miles, c.miles);
        EXPECT_EQ(run.seconds, c.seconds);
        EXPECT_EQ(run.kind, c.kind);
    }
}

TEST(TypedRun, RefusalsNameTheField) {
    const struct {
        TypedRun typed;
        const char* field;
    } cases[] = {
        {{"3/5/1994", "3", "00:25.00", "", ""}, "the date"},
        {{"02/30/1994", "3", "00:25.00", "", ""}, "the date"},
        {{"02/29/2023", "3", "00:25.00", "", ""}, "the date"},
        {{"12/31/999", "3", "00:25.00", "", ""}, "the date"},
        {{"2024-13-01", "3", "00:25.00", "", ""}, "the date"},
        {{"03/05/1994", "0", "00:25.00", "", ""}, "the distance"},
        {{"03/05/1994", "-3", "00:25.00", "", ""}, "the distance"},
        {{"03/05/1994", "miles", "00:25.00", "", ""}, "the distance"},
        {{"03/05/1994", "1e39", "00:25.00", "", ""}, "the distance"},
        {{"03/05/1994", "3", "00:00.00", "", ""}, "the time"},
        {{"03/05/1994", "3", "61:00.00", "", ""}, "the time"},
        {{"03/05/1994", "3", "-1:00.00", "", ""}, "the time"},
        {{"03/05/1994", "3", "00:25.00", "race", ""}, "the kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.date + " " + c.typed.distance + " " + c.typed.time + " " + c.typed.kind);
        RunRecord run;
        EXPECT_TRUE(CheckTypedRun(c.typed, run).starts_with(c.field));
    }
}

TEST(TypedRun, NotesBecomeWindows1252) {
    RunRecord run;
    ASSERT_EQ(
        CheckTypedRun(
            {"03/05/1994", "3", "00:25.00", "", "Caf\xC3\xA9 \xE2\x86\x92 " + std::string(300, 'x')}, run),
        "");
    EXPECT_EQ(run.notes.size(), 254u);
    EXPECT_EQ(run.notes.substr(0, 7), "Caf\xE9 ? ");
}

}  // namespace
