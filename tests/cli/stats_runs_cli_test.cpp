// flgtool stats and flgtool runs, run as the real command on small database files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/flgtool_run.h"

namespace {

// Fixture names resolve under the fixture folder given at build time, and the flgtool process
// reads them, not this test.
std::string Fixture(const char* name) { return std::string(FOOTLOG_FIXTURES "/") + name; }

// A row of the statistics: the label padded with blanks to column 40, then the value.
std::string Row(const std::string& label, const std::string& value) {
    // The blank count is 40 minus the label's length, so every label must stay shorter than 40
    // characters; the longest here, "Best competition pace per mile:", has 31, which leaves 9
    // blanks.
    return label + std::string(40 - label.size(), ' ') + value + "\n";
}

std::string Rows(const std::string (&values)[13]) {
    // The labels follow the order in which the command prints its lines, and each values array
    // below is read in the same order; a "-" value marks a pace with no run to come from.
    static const char* const labels[13] = {"Total runs:",
                                           "Total miles run:",
                                           "Total KMS run:",
                                           "Longest miles run:",
                                           "Longest KMS run:",
                                           "Length of average run(miles):",
                                           "Length of average run(KMS):",
                                           "Best practice pace per mile:",
                                           "Best practice pace per KM:",
                                           "Best competition pace per mile:",
                                           "Best competition pace per KM:",
                                           "Average pace per mile:",
                                           "Average pace per KM:"};
    std::string text;
    for (int i = 0; i < 13; ++i) text += Row(labels[i], values[i]);
    return text;
}

// Kilometre figures are the mile figures times 1.609344: 11 miles gives 17.70 km, and a pace of
// 6:00 per mile, 360 seconds, gives 360 / 1.609344 = 223.7 seconds, shown as 00:03:43.
const std::string PRACTICE_STATS = Rows({"2", "11.00", "17.70", "10.00", "16.09", "5.50", "8.85", "00:06:00",
                                         "00:03:43", "-", "-", "00:07:00", "00:04:20"});
// The average pace is the mean of the runs' paces, not total time over total distance: (7:30 +
// 7:30 + 8:30) / 3 is 7:50, whereas 154 minutes over 19.2 miles would be 8:01.
const std::string EXAMPLE_STATS = Rows({"3", "19.20", "30.90", "10.00", "16.09", "6.40", "10.30", "00:07:30",
                                        "00:04:39", "00:07:30", "00:04:39", "00:07:50", "00:04:52"});
// Only the five runs in the file's view window count here: 4 + 5 + 6 + 7 + 8 = 30 miles, 6.00 on
// average, and the 6-mile race sets the competition pace of 00:08:00.
const std::string LAST_FIVE_STATS = Rows({"5", "30.00", "48.28", "8.00", "12.87", "6.00", "9.66", "00:07:30",
                                          "00:04:39", "00:08:00", "00:04:58", "00:08:01", "00:04:58"});
// With --all the three marathons are added: 3 × 26.2 + 30 = 108.6 miles, and 108.6 / 8 = 13.575 is
// printed as 13.58.
const std::string ALL_EIGHT_STATS =
    Rows({"8", "108.60", "174.77", "26.20", "42.16", "13.58", "21.85", "00:07:30", "00:04:39", "00:08:00",
          "00:04:58", "00:08:26", "00:05:14"});
// Negative figures are printed as they come: a total of -1.00 miles over three runs averages
// -0.33, and each mile figure still converts to kilometres as above.
const std::string NO_COMPETITION_STATS = Rows({"3", "-1.00", "-1.61", "1.00", "1.61", "-0.33", "-0.54",
                                               "00:06:00", "00:03:43", "-", "-", "00:06:00", "00:03:43"});

// The columns are number, date, pace per mile, miles, time, P or C for practice or competition,
// and notes; the third line keeps only the first 70 characters of its note.
const std::string EXAMPLE_RUNS =
    "001  06/12/1994  00:07:30  03.00  00:22:30  P  Easy loop\n"
    "002  06/15/1994  00:07:30  06.20  00:46:30  C  10K race, windy\n"
    "003  06/19/1994  00:08:30  10.00  01:25:00  P  "
    "Long run by the river; legs heavy after the race, took it slowly all t\n";
// 3500 seconds over 7 miles is 8.333333 minutes in single precision: 499.99998 seconds.
const std::string LAST_FIVE_RUNS =
    "004  01/04/1995  00:07:30  04.00  00:30:00  P  \n"
    "005  01/05/1995  00:08:00  05.00  00:40:00  P  \n"
    "006  01/06/1995  00:08:00  06.00  00:48:00  C  \n"
    "007  01/07/1995  00:08:19  07.00  00:58:20  P  \n"
    "008  01/08/1995  00:08:15  08.00  01:06:00  P  \n";
// Paces are truncated to whole seconds: 14400 seconds over 26.2 miles is 549.6 seconds, shown as
// 00:09:09 rather than 00:09:10.
const std::string FIRST_THREE_RUNS =
    "001  01/01/1995  00:09:09  26.20  04:00:00  C  \n"
    "002  01/02/1995  00:09:09  26.20  04:00:00  C  \n"
    "003  01/03/1995  00:09:09  26.20  04:00:00  C  \n";

// With no runs, stats writes this to the error stream and exits with 1, while runs writes nothing
// and exits with 0, as the cases below expect.
const std::string NO_RUNS = "It is a bit tricky to display statistics when there are no running entries!\n";

struct CliCase {
    const char* name;
    std::string arguments;
    std::string out, err;
    int status;
};

const CliCase kCases[] = {
    {"StatsOfOnlyPracticeRuns", "stats " + Fixture("stats_practice.flg"), PRACTICE_STATS, "", 0},
    {"StatsOfTheExample", "stats " + Fixture("stats_example.flg"), EXAMPLE_STATS, "", 0},
    {"StatsOfTheViewWindow", "stats " + Fixture("stats_window.flg"), LAST_FIVE_STATS, "", 0},
    {"StatsOfEveryRun", "stats " + Fixture("stats_window.flg") + " --all", ALL_EIGHT_STATS, "", 0},
    {"StatsWithoutCompetitionPace", "stats " + Fixture("stats_zero_distance.flg"), NO_COMPETITION_STATS, "",
     0},
    {"StatsOfNoRuns", "stats " + Fixture("stats_empty.flg"), "", NO_RUNS, 1},
    {"StatsOfAMissingFile", "stats " + Fixture("no_such_file.flg"), "", "File does not exist.\n", 1},
    {"StatsWrongUsage", "stats " + Fixture("stats_example.flg") + " --every", "",
     "flgtool stats: unknown option '--every'\nusage: flgtool stats FILE [--all]\n", 2},
    {"RunsOfTheExample", "runs " + Fixture("stats_example.flg"), EXAMPLE_RUNS, "", 0},
    {"RunsOfTheViewWindow", "runs " + Fixture("stats_window.flg"), LAST_FIVE_RUNS, "", 0},
    {"RunsOfEveryRun", "runs " + Fixture("stats_window.flg") + " --all", FIRST_THREE_RUNS + LAST_FIVE_RUNS,
     "", 0},
    {"RunsOfNoRuns", "runs " + Fixture("stats_empty.flg"), "", "", 0},
    {"RunsOfAMissingFile", "runs " + Fixture("no_such_file.flg"), "", "File does not exist.\n", 1},
    {"RunsWrongUsage", "runs", "",
     "flgtool runs: FILE is required\nusage: flgtool runs FILE [--all] [--units mi|km]\n", 2},
};

// GoogleTest calls this to print a parameter in failure messages, so a failing case shows its name
// instead of the whole structure.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class StatsAndRunsVerbs : public testing::TestWithParam<CliCase> {};

TEST_P(StatsAndRunsVerbs, Output) {
    const Outcome outcome = Flgtool(GetParam().arguments);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err);
    EXPECT_EQ(outcome.status, GetParam().status);
}

// Each case's name becomes the test's name, so names hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, StatsAndRunsVerbs, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
