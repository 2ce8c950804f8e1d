// flgtool years, render --graph years and print --what years, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/flgtool_run.h"
#include "tests/years/years_support.h"

using namespace yearstest;

namespace {

YearRuns Two(int year) {
    YearRuns y;
    // Two's runs give 4,500 s over 9.32 miles, and each is paced 482.8 s a mile, shown truncated
    // as 00:08:02. So every year row below, and the lifetime row, show the same pace. The 5 km
    // falls on day 40 (02/09) and the 10 km race, kind 1, on day 90 (03/31).
    y.Add(DateOf(year, 40), 3.10686f, 1500);     // a 5 km
    y.Add(DateOf(year, 90), 6.21371f, 3000, 1);  // a 10 km race
    return y;
}

TEST(YearsCli, ShowsTheYearsBesideAFileTheLifetimeAndTheRecords) {
    apptest::Folder folder;
    WriteYear(folder / "runs-2018.flg", Two(2018));
    WriteYear(folder / "runs-2020.flg", Two(2020));
    // Only runs-2020 is named, yet its year-named neighbours are read too. The unreadable 2019
    // file is reported on stderr and left out of the table, while the status stays 0.
    apptest::WriteFile(folder / "runs-2019.flg", "not a database");
    const Outcome o = Flgtool("years " + Quoted(folder / "runs-2020.flg"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "flgtool: " + (folder / "runs-2019.flg") + " is not a Footlog database file\n");
    // 2020's runs only tie 2018's times, so the records keep the earlier run and show 2018 dates.
    // The lifetime row is the sum of both years: 4 runs and 18.64 miles.
    EXPECT_EQ(o.out,
              "Year      Runs    Miles         Time            Avg pace    Longest   Best prac   Best comp\n"
              "2018      2       9.32          01:15:00        00:08:02    6.21      00:08:02    00:08:02\n"
              "2020      2       9.32          01:15:00        00:08:02    6.21      00:08:02    00:08:02\n"
              "Lifetime  4       18.64         02:30:00        00:08:02    6.21      00:08:02    00:08:02\n"
              "\n"
              "Record          Time       Date         Miles run\n"
              "1 mile          -          -            -\n"
              "5 km            00:25:00   02/09/2018   3.11\n"
              "10 km           00:50:00   03/31/2018   6.21\n"
              "Half marathon   -          -            -\n"
              "Marathon        -          -            -\n");
}

TEST(YearsCli, ShowsTheDatabasesNamedInKilometres) {
    apptest::Folder folder;
    WriteYear(folder / "a.flg", Two(2011));
    WriteYear(folder / "b.flg", Two(2014));
    const Outcome o =
        Flgtool("years --units km " + Quoted(folder / "a.flg") + " " + Quoted(folder / "b.flg"));
    EXPECT_EQ(o.status, 0) << o.err;
    // With --units km, the column heads change to Km, Avg pace/km and Km run. Each year's 9.32
    // miles shows as 15.00 km.
    EXPECT_NE(o.out.find("Year      Runs    Km            Time            Avg pace/km"), std::string::npos)
        << o.out;
    // Only the two named databases appear here, since a.flg and b.flg carry no year in their
    // names.
    EXPECT_NE(o.out.find("\n2011      2       15.00 "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n2014      2       15.00 "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nRecord          Time       Date         Km run\n"), std::string::npos) << o.out;
}

TEST(YearsCli, FailsOnlyWhenNoDatabaseCouldBeRead) {
    apptest::Folder folder;
    apptest::WriteFile(folder / "x.flg", "garbage");
    // y.flg does not exist and x.flg is garbage, so nothing is read. The status is 1 and stdout
    // stays empty.
    const Outcome none = Flgtool("years " + Quoted(folder / "x.flg") + " " + Quoted(folder / "y.flg"));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    // One bad database named twice is still none read.
    const Outcome twice = Flgtool("years " + Quoted(folder / "x.flg") + " " + Quoted(folder / "x.flg"));
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.out, "");
    // One good database named three ways is read once.
    WriteYear(folder / "runs-2014.flg", Two(2014));
    // A relative path with "./" in front names the same file a third way.
    const std::string relative = std::filesystem::relative(folder / "runs-2014.flg").string();
    const Outcome thrice = Flgtool("years " + Quoted(folder / "runs-2014.flg") + " " +
                                   Quoted(folder / "runs-2014.flg") + " " + Quoted("./" + relative));
    EXPECT_EQ(thrice.status, 0) << thrice.err;
    // Read once, the year shows 2 runs and 9.32 miles, not 6 runs and 27.96 miles.
    EXPECT_NE(thrice.out.find("\n2014      2       9.32 "), std::string::npos) << thrice.out;
    // A single unreadable database named alone fails in the same way.
    const Outcome one = Flgtool("years " + Quoted(folder / "x.flg"));
    EXPECT_EQ(one.status, 1);
}

TEST(YearsCli, RendersAndPrintsTheYears) {
    apptest::Folder folder;
    WriteYear(folder / "runs-2018.flg", Two(2018));
    WriteYear(folder / "runs-2019.flg", Two(2019));
    for (const char* command :
         {"render --graph years -o ", "render --graph years --printer --units km -o "}) {
        SCOPED_TRACE(command);
        const Outcome o = Flgtool(std::string(command) + Quoted(folder / "years.png") + " " +
                                  Quoted(folder / "runs-2019.flg"));
        EXPECT_EQ(o.status, 0) << o.err;
        // Bytes 1 to 3 of the PNG signature spell "PNG", after a non-text first byte.
        EXPECT_EQ(apptest::ReadFile(folder / "years.png").substr(1, 3), "PNG");
    }
    // Both ways of asking print for the years graph must produce a PDF.
    for (const char* what : {"--what years", "--what graph --graph years"}) {
        SCOPED_TRACE(what);
        const Outcome o = Flgtool("print " + std::string(what) + " -o " + Quoted(folder / "years.pdf") + " " +
                                  Quoted(folder / "runs-2019.flg"));
        EXPECT_EQ(o.status, 0) << o.err;
        // Every PDF file begins with the "%PDF-" header.
        EXPECT_EQ(apptest::ReadFile(folder / "years.pdf").substr(0, 5), "%PDF-");
    }
}

}  // namespace
