// flgtool print, run as the built program with no display: the PDF pages hold what the
// print commands print (the lines of flgtool runs, the figures of flgtool stats, the
// chosen graph), on the chosen paper; wrong usage, files that do not load and an empty
// view window are refused with their messages.
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/print/print_harness.h"
#include "tests/support/flgtool_run.h"

using namespace printtest;

namespace {

// Drives the built flgtool print into PDFs in fresh folders and reads them back through the print
// harness. The words on each page are checked against the text that flgtool runs and flgtool stats
// print for the same file. Lines and RightTrimmed turn command output into lines that can be
// compared, since the page drops trailing spaces. Each case gets its own Folder, so a refused
// command can be checked to leave its folder empty.
const std::string FIXTURES = FOOTLOG_FIXTURES;

// Splits at newlines; a final newline adds no empty line, because getline fails at the end of the
// input without producing one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Only spaces are removed; a trailing tab stays.
std::string RightTrimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(FlgtoolPrint, RunListHoldsTheLinesOfFlgtoolRuns) {
    for (const char* name : {"app_season.flg", "stats_example.flg"}) {
        SCOPED_TRACE(name);
        Folder folder;
        const std::string file = FIXTURES + "/" + name, pdf = folder / "list.pdf";
        Outcome printed = Flgtool("print " + Quoted(file) + " --what list -o " + Quoted(pdf));
        ASSERT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(printed.out, "");
        Outcome runs = Flgtool("runs " + Quoted(file));
        ASSERT_EQ(runs.status, 0);

        PdfText text = ReadPdf(pdf);
        ASSERT_EQ(text.pages.size(), 1u);
        std::vector<std::string> got;
        // A quarter inch, then a tenth of the 576 points between the quarter inches.
        for (const std::string& line : FixedPitchLines(text.pages[0], 18 + 57.6))
            got.push_back(RightTrimmed(line));
        // The column heads, then the lines of flgtool runs.
        std::vector<std::string> expected = {"Num  Date        Pace      Miles  Time      PC Notes"};
        for (const std::string& line : Lines(runs.out)) expected.push_back(RightTrimmed(line));
        EXPECT_EQ(got, expected);
        // The document title is the database path exactly as it was given on the command line.
        EXPECT_EQ(PdfInfo(pdf, "Title"), file);
        // The list is printed on letter paper when no --paper option is given.
        EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
    }
}

TEST(FlgtoolPrint, StatisticsPageHoldsTheFiguresOfFlgtoolStats) {
    Folder folder;
    const std::string file = FIXTURES + "/stats_example.flg", pdf = folder / "stats.pdf";
    Outcome printed = Flgtool("print " + Quoted(file) + " --what stats -o " + Quoted(pdf));
    ASSERT_EQ(printed.status, 0) << printed.err;
    Outcome stats = Flgtool("stats " + Quoted(file));
    ASSERT_EQ(stats.status, 0);

    // flgtool stats pads each label to column 40 and writes "-" for a pace with no run of its
    // kind, which the page leaves blank.
    std::vector<std::string> expected;
    for (const std::string& line : Lines(stats.out)) {
        // The label is the first 40 columns, trimmed, and the value is the rest. A line shorter
        // than 40 characters would make substr(40) throw std::out_of_range.
        std::string label = RightTrimmed(line.substr(0, 40)), value = line.substr(40);
        if (value != "-") expected.push_back(label + " | " + value);
    }
    PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    std::map<long, std::vector<Word>> rows;
    // Groups words into rows by their top edge rounded to whole points. The map keeps rows in
    // ascending y, which is top to bottom on the page, as the graph margin checks below also
    // assume.
    for (const Word& w : text.pages[0]) rows[std::lround(w.yMin)].push_back(w);
    std::vector<std::string> got;
    for (auto& [y, words] : rows) {
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        std::string row;
        // The words before the last, sorted left to right, are joined as the label, and the row's
        // last word is the value. A value must therefore be a single word.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) row += (i ? " " : "") + words[i].text;
        got.push_back(row + " | " + words.back().text);
    }
    EXPECT_EQ(got, expected);
}

// On a German desktop the C library writes a decimal comma once Qt has set the locale from
// the desktop's; the page and flgtool stats still write every figure with its point.
TEST(FlgtoolPrint, FiguresKeepTheirPointOnAGermanDesktop) {
    // Skips only when the system cannot make the locale; the probe locale is freed straight away.
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (!german) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps makes it)";
    freelocale(german);
    const std::string environment = "LC_ALL=de_DE.UTF-8";
    Folder folder;
    const std::string file = FIXTURES + "/stats_example.flg", pdf = folder / "stats.pdf";
    // The environment string is given to both runs, so the program starts under the German locale.
    Outcome printed = Flgtool("print " + Quoted(file) + " --what stats -o " + Quoted(pdf), environment);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    // Every word is padded with spaces on both sides, so " 19.20 " matches only a whole word and
    // never part of a longer figure.
    std::string figures = " ";
    for (const Word& w : text.pages[0])
        if (!w.text.empty() && w.text.find_first_not_of("0123456789.,:-") == std::string::npos)
            figures += w.text + " ";
    // The total and the average miles of the three runs: 3 + 6.2 + 10 miles.
    EXPECT_NE(figures.find(" 19.20 "), std::string::npos) << figures;
    // The average is 19.20 / 3 = 6.40 miles.
    EXPECT_NE(figures.find(" 6.40 "), std::string::npos) << figures;
    // Any decimal comma anywhere among the figures fails this check.
    EXPECT_EQ(figures.find(','), std::string::npos) << figures;

    Outcome stats = Flgtool("stats " + Quoted(file), environment);
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.out.find("19.20\n"), std::string::npos) << stats.out;
    EXPECT_EQ(stats.out.find(','), std::string::npos) << stats.out;
}

TEST(FlgtoolPrint, GraphIsTheOneAskedFor) {
    struct Case {
        const char* option;
        const char* shows;
    };
    // With no --graph option the pace graph is printed; the lapse graph is recognised by the word
    // "Skip" on its page.
    const Case cases[] = {
        {"", "Pace"}, {"--graph pace", "Pace"}, {"--graph distance", "Distance"}, {"--graph lapse", "Skip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Folder folder;
        const std::string pdf = folder / "graph.pdf";
        Outcome printed = Flgtool("print " + Quoted(FIXTURES + "/app_season.flg") + " --what graph " +
                                  c.option + " -o " + Quoted(pdf));
        ASSERT_EQ(printed.status, 0) << printed.err;
        PdfText text = ReadPdf(pdf);
        ASSERT_EQ(text.pages.size(), 1u);
        bool shown = false;
        for (const Word& w : text.pages[0]) {
            // Matching a single word is enough for the graph to count as shown.
            shown = shown || w.text == c.shows;
            // The graph stays in the top half of the printable area (18 + 756 / 2 points
            // down), between the side margins (18 + 57.6 points in from either edge).
            EXPECT_GE(w.yMin, 18);
            // The extra point here, and the half point at the sides, allow for rounding of the
            // word boxes.
            EXPECT_LE(w.yMax, 396 + 1);
            EXPECT_GE(w.xMin, 75.6 - 0.5);
            EXPECT_LE(w.xMax, 612 - 75.6 + 0.5);
        }
        EXPECT_TRUE(shown);
    }
}

TEST(FlgtoolPrint, PaperAndResolution) {
    struct Case {
        const char* options;
        const char* pageSize;
    };
    // --dpi changes neither the paper size nor the single page; options may come in either order.
    const Case cases[] = {{"", "612 x 792 pts (letter)"},
                          {"--paper a4", "595 x 842 pts (A4)"},
                          {"--paper letter --dpi 600", "612 x 792 pts (letter)"},
                          {"--dpi 72 --paper a4", "595 x 842 pts (A4)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Folder folder;
        const std::string pdf = folder / "list.pdf";
        Outcome printed = Flgtool("print " + Quoted(FIXTURES + "/app_season.flg") + " --what list " +
                                  c.options + " -o " + Quoted(pdf));
        ASSERT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(PdfInfo(pdf, "Page size"), c.pageSize);
        EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    }
}

TEST(FlgtoolPrint, RefusesWhatItCannotPrint) {
    struct Case {
        const char* name;
        std::string arguments;  // the output file is added
        int status;
        const char* message;  // on stderr
    };
    const std::string season = Quoted(FIXTURES + "/app_season.flg");
    const Case cases[] = {
        {"no arguments", "", 2, "usage: flgtool print"},
        {"no --what", season, 2, "usage: flgtool print"},
        {"an unknown kind", season + " --what calendar", 2, "usage: flgtool print"},
        {"an unknown graph", season + " --what graph --graph speed", 2, "usage: flgtool print"},
        {"a resolution that is no number", season + " --what list --dpi high", 2, "usage: flgtool print"},
        {"a resolution too low", season + " --what list --dpi 10", 2, "usage: flgtool print"},
        {"an unknown paper", season + " --what list --paper legal", 2, "usage: flgtool print"},
        {"an unknown option", season + " --what list --colour", 2, "usage: flgtool print"},
        {"a missing value", season + " --what", 2, "usage: flgtool print"},
        {"another version", Quoted(FIXTURES + "/version_101.flg") + " --what list", 1,
         "Footlog database file is from a different version or is corrupt.\n"},
        {"not a database", Quoted(FIXTURES + "/lower_flg.flg") + " --what graph", 1,
         "File is not a Footlog database file.\n"},
        {"no such file", Quoted(FIXTURES + "/no such file.flg") + " --what stats", 1,
         "File does not exist.\n"},
        {"no runs for the statistics", Quoted(FIXTURES + "/header_only.flg") + " --what stats", 1,
         "There are no runs to print.\n"},
        {"no runs for the list", Quoted(FIXTURES + "/header_only.flg") + " --what list", 1,
         "There are no runs to print.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string pdf = folder / "out.pdf";
        // With no arguments no -o is added, so that case tests the bare command.
        Outcome printed = Flgtool("print " + c.arguments + (c.arguments.empty() ? "" : " -o " + Quoted(pdf)));
        EXPECT_EQ(printed.status, c.status);
        EXPECT_NE(printed.err.find(c.message), std::string::npos) << printed.err;
        // A refused print leaves no output file behind, not even an empty one.
        EXPECT_TRUE(folder.Names().empty());
    }
    // No -o at all.
    Outcome printed = Flgtool("print " + season + " --what list");
    // A missing -o counts as a usage fault, exit 2, like the cases above.
    EXPECT_EQ(printed.status, 2);
}

TEST(FlgtoolPrint, OutputThatCannotBeWrittenFails) {
    Folder folder;
    Outcome printed = Flgtool("print " + Quoted(FIXTURES + "/app_season.flg") + " --what list -o " +
                              Quoted(folder / "no such folder/list.pdf"));
    EXPECT_EQ(printed.status, 1);
    // The target's folder does not exist, so nothing is created in the scratch folder either.
    EXPECT_NE(printed.err.find("cannot write"), std::string::npos) << printed.err;
    EXPECT_TRUE(folder.Names().empty());
}

TEST(FlgtoolPrint, EmptyDatabaseGraphSaysItHasTooFewRuns) {
    Folder folder;
    const std::string pdf = folder / "graph.pdf";
    Outcome printed =
        Flgtool("print " + Quoted(FIXTURES + "/header_only.flg") + " --what graph -o " + Quoted(pdf));
    ASSERT_EQ(printed.status, 0) << printed.err;
    PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    std::string words;
    for (const Word& w : text.pages[0]) words += w.text + " ";
    // An empty database still prints one page with status 0, and the graph's refusal text is the
    // only thing on it.
    EXPECT_EQ(words, "CANNOT DISPLAY GRAPH WITH FIVE RUNS OR LESS! ");
}

}  // namespace
