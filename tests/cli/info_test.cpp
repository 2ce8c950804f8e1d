// flgtool info, run as the built program with no display: what it prints for a database,
// the load's own message for a file that does not load, and its exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/flgtool_run.h"
#include "tests/support/scratch_folder.h"

namespace {

// Runs the built flgtool info on fixture databases and on a scratch copy whose name has a
// non-ASCII character, then compares stdout, stderr and the exit status of each case. A database
// that loads gives status 0 with a settings line, a run count and one tab-separated row per run. A
// file that does not load gives only the load's message and status 1. Argument faults give a
// message, the usage line and status 2.
const std::string FIXTURES = FOOTLOG_FIXTURES;

}  // namespace

TEST(FlgtoolInfo, PrintsTheSettingsAndEveryRun) {
    ScratchFolder folder;
    // A path with a character outside ASCII reaches the file as the command line gives it.
    WriteWhole(folder / "caf\xc3\xa9.flg", ReadWhole(FIXTURES + "/three_runs.flg"));
    struct Case {
        std::string file;
        std::string out;
    };
    // Tabs, carriage returns, newlines and backslashes in notes are printed as escapes, so each
    // run stays on one line. Miles show the float's stored value to more digits, as 3.0999999 for
    // 3.1.
    const std::string three =
        "view: all=0 count=2 fromBeginning=1\n"
        "runs: 3\n"
        "0\t03/05/1994\t3.0999999\t1500\t0\tEasy loop, cold wind\n"
        "1\t03/12/1994\t6.21000004\t2460\t1\tSpring 10K\\tcaf\xc3\xa9 after\\\\ coffee\n"
        "2\t02/01/1994\t26.2000008\t11720\t1\tMarathon\\r\\nfinished!\n";
    // The scratch copy under the non-ASCII name must print exactly what the fixture it was copied
    // from prints.
    const Case cases[] = {
        {FIXTURES + "/three_runs.flg", three},
        {folder / "caf\xc3\xa9.flg", three},
        {FIXTURES + "/header_only.flg", "view: all=0 count=5 fromBeginning=1\nruns: 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = Flgtool("info " + Quoted(c.file));
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

TEST(FlgtoolInfo, AFileThatDoesNotLoadGivesItsMessageAndStatusOne) {
    ScratchFolder folder;
    std::string tooMany = ReadWhole(FIXTURES + "/header_only.flg");
    // The 277 bytes after the fixture's 12-byte header are its first run's record. Appended 1001
    // times after a header, they give a file over the 1000-run limit.
    const std::string run = ReadWhole(FIXTURES + "/three_runs.flg").substr(12, 277);
    for (int i = 0; i < 1001; ++i) tooMany += run;
    WriteWhole(folder / "too_many.flg", tooMany);
    struct Case {
        std::string file;
        std::string err;
    };
    const Case cases[] = {
        {folder / "missing.flg", "File does not exist.\n"},
        {FIXTURES + "/lower_flg.flg", "File is not a Footlog database file.\n"},
        {FIXTURES + "/version_101.flg", "Footlog database file is from a different version or is corrupt.\n"},
        {folder / "too_many.flg",
         "This database holds more than 1000 runs, which is more than Footlog can keep. The file was not "
         "opened.\n"},
    };
    // For each failing load, stdout stays empty and stderr holds just the load's one-line message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = Flgtool("info " + Quoted(c.file));
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, 1);
    }
}

TEST(FlgtoolInfo, WrongUsageNamesTheFaultThenGivesTheUsageLineAndStatusTwo) {
    const std::string file = FIXTURES + "/three_runs.flg";
    const struct {
        std::string arguments, err;
    } cases[] = {
        {"info", "flgtool info: FILE is required\n"},
        {"info " + Quoted(file) + " " + Quoted(file), "flgtool info: unexpected argument '" + file + "'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Flgtool(c.arguments);
        EXPECT_EQ(outcome.out, "");
        // Each usage fault writes its own line first, then the same usage line.
        EXPECT_EQ(outcome.err, c.err + "usage: flgtool info FILE\n");
        EXPECT_EQ(outcome.status, 2);
    }
}
