// flgtool --units: runs, month, render and print show miles unless told kilometres, from
// one small database whose kilometre figures are worked by hand (1 mile = 1.609344 km).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/app_harness.h"
#include "tests/print/print_harness.h"
#include "tests/support/flgtool_run.h"

namespace {

// Six runs of May 1994 (the 1st a Sunday): 5 mi = 8.04672 km in 40:00 (298.26 s/km);
// 3.25 mi = 5.230368 km in 27:30 (315.47 s/km); a race of 10 mi = 16.09344 km in 1:15:00
// (279.62 s/km); 6.5 mi = 10.460736 km in 52:00; 2 mi = 3.218688 km in 18:00 (335.54 s/km);
// 13.1 mi (13.10000038 as a float) = 21.082407 km in 2:00:00 (341.52 s/km).
std::string MayDatabase(const ScratchFolder& folder) {
    const std::string path = folder / "may.flg";
    // Each entry is date, miles, seconds, kind and notes; kind 1 is printed as C, a race, and the
    // two runs of 05/08 fall on the same calendar day.
    apptest::WriteFile(path, apptest::DatabaseBytes({{"05/01/1994", 5.0f, 2400, 0, "Easy"},
                                                     {"05/03/1994", 3.25f, 1650, 0, "Hills"},
                                                     {"05/05/1994", 10.0f, 4500, 1, "Race"},
                                                     {"05/08/1994", 6.5f, 3120, 0, "Loop"},
                                                     {"05/08/1994", 2.0f, 1080, 0, "Cool"},
                                                     {"05/10/1994", 13.1f, 7200, 0, "Half"}}));
    // This quoted form is the one the cases splice into command lines.
    return Quoted(path);
}

// Paces are truncated here too: 1650 seconds over 3.25 miles is 507.7 seconds, shown as 00:08:27.
const std::string MILES_RUNS =
    "001  05/01/1994  00:08:00  05.00  00:40:00  P  Easy\n"
    "002  05/03/1994  00:08:27  03.25  00:27:30  P  Hills\n"
    "003  05/05/1994  00:07:30  10.00  01:15:00  C  Race\n"
    "004  05/08/1994  00:08:00  06.50  00:52:00  P  Loop\n"
    "005  05/08/1994  00:09:00  02.00  00:18:00  P  Cool\n"
    "006  05/10/1994  00:09:09  13.10  02:00:00  P  Half\n";
// Only distance and pace change with kilometres, and the time column stays: 5 miles becomes 08.05,
// and 298.26 seconds per kilometre is shown as 00:04:58.
const std::string KILOMETRE_RUNS =
    "001  05/01/1994  00:04:58  08.05  00:40:00  P  Easy\n"
    "002  05/03/1994  00:05:15  05.23  00:27:30  P  Hills\n"
    "003  05/05/1994  00:04:39  16.09  01:15:00  C  Race\n"
    "004  05/08/1994  00:04:58  10.46  00:52:00  P  Loop\n"
    "005  05/08/1994  00:05:35  03.22  00:18:00  P  Cool\n"
    "006  05/10/1994  00:05:41  21.08  02:00:00  P  Half\n";
// Weeks of 18.25 mi = 29.370528 km and 21.6 mi = 34.761831 km.
const std::string MAY_GRID_START =
    "May, 1994\n"
    "  1*  2   3*  4   5*  6   7   ";

TEST(FlgtoolUnits, TextVerbs) {
    ScratchFolder folder;
    const std::string may = MayDatabase(folder);
    const struct {
        std::string arguments, out;
    } cases[] = {
        {"runs " + may, MILES_RUNS},
        {"runs " + may + " --units mi", MILES_RUNS},
        {"runs " + may + " --units km", KILOMETRE_RUNS},
        {"runs --units km " + may + " --units mi", MILES_RUNS},  // the last one given counts
        {"month " + may + " 05/1994", MAY_GRID_START + "18.2\n"
                                                       "  8*  9  10* 11  12  13  14   21.6\n"},
        {"month " + may + " 05/1994 --units km", MAY_GRID_START + "29.4\n"
                                                                  "  8*  9  10* 11  12  13  14   34.8\n"},
    };
    // Week totals are rounded to one decimal: May 1 to 7 holds 5 + 3.25 + 10 = 18.25 miles, shown
    // as 18.2, or 29.37 km, shown as 29.4; the starred days are the days with runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Flgtool(c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // Only the start of the output is compared, so the later weeks of the month go unchecked.
        EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
    }
}

// The words of every page are gathered in page order into one list.
std::vector<std::string> PdfWords(const std::string& pdf) {
    std::vector<std::string> words;
    for (const auto& page : printtest::ReadPdf(pdf).pages)
        for (const printtest::Word& word : page) words.push_back(word.text);
    return words;
}

// Matching is by whole word, so a label such as "(per km)" is looked for as its two words.
bool Has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The graphs name their unit and label it; the printed list holds the lines of runs.
TEST(FlgtoolUnits, PicturesAndPages) {
    ScratchFolder folder;
    const std::string may = MayDatabase(folder);
    const std::string pdf = Quoted(folder / "out.pdf");
    // In the statistics case, 39.85 is the six runs' total in miles, 5 + 3.25 + 10 + 6.5 + 2 +
    // 13.1, and it is printed even though kilometres were asked for.
    const struct {
        std::string arguments;
        std::vector<std::string> words, absent;
    } cases[] = {
        {"render " + may + " --graph distance -o " + pdf, {"Distance", "Graph", "13.10"}, {"(km)", "21.08"}},
        {"render " + may + " --graph distance --units km -o " + pdf, {"(km)", "21.08", "15.81"}, {"13.10"}},
        {"render " + may + " --graph pace --units km -o " + pdf,
         {"(per", "km)", "00:04:39", "00:05:41"},
         {"00:07:30"}},
        {"print " + may + " --what graph --graph pace -o " + pdf, {"00:07:30", "00:09:09"}, {"(per"}},
        {"print " + may + " --what graph --graph pace --units km -o " + pdf, {"(per", "km)", "00:04:39"}, {}},
        {"print " + may + " --what list --units km -o " + pdf, {"08.05", "00:04:58", "21.08"}, {"05.00"}},
        // The statistics always show both units.
        {"print " + may + " --what stats --units km -o " + pdf, {"39.85", "Total", "KMS"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Flgtool(c.arguments);
        // Stopping here keeps the loop from reading a PDF left by an earlier case, since every
        // case writes the same out.pdf.
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::vector<std::string> words = PdfWords(folder / "out.pdf");
        for (const std::string& word : c.words) EXPECT_TRUE(Has(words, word)) << word;
        for (const std::string& word : c.absent) EXPECT_FALSE(Has(words, word)) << word;
    }
}

TEST(FlgtoolUnits, OnlyMilesOrKilometres) {
    ScratchFolder folder;
    const std::string may = MayDatabase(folder);
    for (const char* verb : {"runs", "month", "render", "print"}) {
        SCOPED_TRACE(verb);
        // Only the exact spellings mi and km are accepted; the longer word is a usage error with
        // status 2, for each of the four verbs.
        const Outcome outcome = Flgtool(std::string(verb) + " " + may + " --units miles");
        EXPECT_EQ(outcome.status, 2);
        // Only the first line of the error is compared, because more text can follow it.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
                  std::string("flgtool ") + verb + ": --units: miles not in {mi,km}");
    }
    // add keeps its own suffixes and has no --units.
    const Outcome add = Flgtool("add " + may + " --date 05/11/1994 --distance 5km --time 0:25:00 --units km");
    EXPECT_EQ(add.status, 2);
    EXPECT_EQ(add.err.substr(0, add.err.find('\n')), "flgtool add: unknown option '--units'");
}

}  // namespace
