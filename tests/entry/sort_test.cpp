// The date order of the run table: ascending day numbers, runs of one day number in their
// former order, bad dates first; each entry keeps its own blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/calendar.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/run_fill.h"

namespace {
class SortTest : public testing::Test {
protected:
    void TearDown() override { ClearRuns(); }
};

struct SortCase {
    const char* name;
    std::vector<TestRun> runs;          // notes name each run
    std::vector<std::string> expected;  // the notes in table order after the sort
    std::size_t beeps;
};
}  // namespace

TEST_F(SortTest, Orders) {
    const SortCase cases[] = {
        {"runs of the same date keep the order they came in",
         {{"03/05/1994", 1, 1, 0, "a"},
          {"01/01/1994", 1, 1, 0, "b"},
          {"03/05/1994", 1, 1, 0, "c"},
          {"02/01/1994", 1, 1, 0, "d"},
          {"03/05/1994", 1, 1, 0, "e"}},
         {"b", "d", "a", "c", "e"},
         0},
        {"a table in reverse date order",
         {{"12/31/1995", 1, 1, 0, "a"},
          {"06/15/1995", 1, 1, 0, "b"},
          {"01/01/1995", 1, 1, 0, "c"},
          {"12/31/1994", 1, 1, 0, "d"}},
         {"d", "c", "b", "a"},
         0},
        {"one run out of place: the one just added",
         {{"01/01/1994", 1, 1, 0, "a"},
          {"01/03/1994", 1, 1, 0, "b"},
          {"01/05/1994", 1, 1, 0, "c"},
          {"01/02/1994", 1, 1, 0, "d"}},
         {"a", "d", "b", "c"},
         0},
        {"29 February and 1 March share a day number and keep their order",
         {{"03/01/1992", 1, 1, 0, "a"}, {"02/29/1992", 1, 1, 0, "b"}, {"02/28/1992", 1, 1, 0, "c"}},
         {"c", "a", "b"},
         0},
        {"bad dates go first, a bad year before a bad month before a bad day, each beeping once",
         {{"03/05/1994", 1, 1, 0, "good"},
          {"01/32/1994", 1, 1, 0, "day"},
          {"13/01/1994", 1, 1, 0, "month"},
          {"01/01/0999", 1, 1, 0, "year"}},
         {"year", "month", "day", "good"},
         3},
        {"a single run is left alone, unread", {{"13/13/1313", 1, 1, 0, "only"}}, {"only"}, 0},
        // Enough runs that an unstable sort would reorder a day's runs: the runs of each
        // day come in the order they were entered, wherever they lay.
        {"24 runs, several days each with runs out of place",
         {{"03/09/1994", 1, 1, 0, "9a"}, {"03/01/1994", 1, 1, 0, "1a"}, {"03/05/1994", 1, 1, 0, "5a"},
          {"03/09/1994", 1, 1, 0, "9b"}, {"03/01/1994", 1, 1, 0, "1b"}, {"03/05/1994", 1, 1, 0, "5b"},
          {"03/03/1994", 1, 1, 0, "3a"}, {"03/09/1994", 1, 1, 0, "9c"}, {"03/01/1994", 1, 1, 0, "1c"},
          {"03/05/1994", 1, 1, 0, "5c"}, {"03/03/1994", 1, 1, 0, "3b"}, {"03/09/1994", 1, 1, 0, "9d"},
          {"03/01/1994", 1, 1, 0, "1d"}, {"03/05/1994", 1, 1, 0, "5d"}, {"03/03/1994", 1, 1, 0, "3c"},
          {"03/09/1994", 1, 1, 0, "9e"}, {"03/01/1994", 1, 1, 0, "1e"}, {"03/05/1994", 1, 1, 0, "5e"},
          {"03/03/1994", 1, 1, 0, "3d"}, {"03/09/1994", 1, 1, 0, "9f"}, {"03/01/1994", 1, 1, 0, "1f"},
          {"03/05/1994", 1, 1, 0, "5f"}, {"03/03/1994", 1, 1, 0, "3e"}, {"03/09/1994", 1, 1, 0, "9g"}},
         {"1a", "1b", "1c", "1d", "1e", "1f", "3a", "3b", "3c", "3d", "3e", "5a",
          "5b", "5c", "5d", "5e", "5f", "9a", "9b", "9c", "9d", "9e", "9f", "9g"},
         0},
    };
    for (const SortCase& c : cases) {
        FillRuns(c.runs);
        const std::size_t beepsBefore = scripted::Beeps().size();
        SortRunsByDate();
        EXPECT_EQ(TableNotes(), c.expected) << c.name;
        EXPECT_EQ(scripted::Beeps().size() - beepsBefore, c.beeps) << c.name;
    }
}

// Tables of the sizes the program holds, where an unstable sort would reorder a day's runs:
// the notes "D-N" name the day D and the run's place N among that day's runs as entered.
// After the sort the days ascend, and each day's runs keep the order they were entered in.
TEST_F(SortTest, ADaysRunsKeepTheirOrderInTablesOfEverySize) {
    struct Case {
        const char* what;
        int runs, days;
        int step;  // run k lies on day 1 + (k x step) mod days
    } cases[] = {
        {"a thousand runs, fifty on each of twenty days, spread over the table", 1000, 20, 7},
        {"a hundred runs on two days, taking turns", 100, 2, 1},
        {"three hundred runs on one day", 300, 1, 1},
        {"a table in reverse order, three runs a day", 999, 333, 332},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TestRun> runs;
        std::vector<int> entered(c.days + 1, 0);
        for (int k = 0; k < c.runs; ++k) {
            const int day = 1 + (k * c.step) % c.days;
            char date[32];
            std::snprintf(date, sizeof date, "%02d/%02d/1994", 1 + (day - 1) / 28, 1 + (day - 1) % 28);
            runs.push_back({date, 1, 1, 0, std::to_string(day) + "-" + std::to_string(entered[day]++)});
        }
        FillRuns(runs);
        SortRunsByDate();
        const std::vector<std::string> notes = TableNotes();
        ASSERT_EQ(notes.size(), static_cast<std::size_t>(c.runs));
        int lastDay = 0, lastPlace = -1, wrong = 0;
        for (const std::string& n : notes) {
            const int day = std::stoi(n.substr(0, n.find('-'))), place = std::stoi(n.substr(n.find('-') + 1));
            if (day < lastDay || (day == lastDay && place != lastPlace + 1) || (day > lastDay && place != 0))
                ++wrong;
            lastDay = day;
            lastPlace = place;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(lastDay, c.days);
    }
}

// The usual case: a table in date order, and a run just added at its end on a day that has
// runs already. Thirty days of ten runs; the new run of day 15 goes after that day's ten.
TEST_F(SortTest, ARunAddedToADayGoesAfterItsRuns) {
    std::vector<TestRun> runs;
    for (int day = 1; day <= 30; ++day)
        for (int i = 0; i < 10; ++i) {
            char date[32];
            std::snprintf(date, sizeof date, "04/%02d/1994", day);
            runs.push_back({date, 1, 1, 0, std::to_string(day) + "-" + std::to_string(i)});
        }
    runs.push_back({"04/15/1994", 1, 1, 0, "new"});
    FillRuns(runs);
    SortRunsByDate();
    const std::vector<std::string> notes = TableNotes();
    ASSERT_EQ(notes.size(), 301u);
    EXPECT_EQ(notes[139], "14-9");
    EXPECT_EQ(notes[140], "15-0");
    EXPECT_EQ(notes[149], "15-9");
    EXPECT_EQ(notes[150], "new");
    EXPECT_EQ(notes[151], "16-0");
    EXPECT_EQ(notes[300], "30-9");
}

TEST_F(SortTest, EveryFieldMovesWithItsRun) {
    FillRuns({{"02/01/1994", 5.5f, 2000, 1, "later"}, {"01/01/1994", 3.1f, 1500, 0, "earlier"}});
    SortRunsByDate();
    ASSERT_EQ(TableDates(), (std::vector<std::string>{"01/01/1994", "02/01/1994"}));
    EXPECT_EQ(TableNotes(), (std::vector<std::string>{"earlier", "later"}));
    EXPECT_EQ(RunTable[0].miles, 3.1f);
    EXPECT_EQ(RunTable[0].seconds, 1500);
    EXPECT_EQ(RunTable[0].kind, 0);
    EXPECT_EQ(RunTable[1].miles, 5.5f);
    EXPECT_EQ(RunTable[1].seconds, 2000);
    EXPECT_EQ(RunTable[1].kind, 1);
}
