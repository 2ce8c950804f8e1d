// footlog's own options, run as the real program: help and the version on standard output
// with status 0 and no display at all; an unknown option named on standard error with
// status 2 before any window or file; Qt's options taken out first. A shell that sets no
// locale starts it without Qt's warning about the character encoding.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/flgtool_run.h"

namespace {

const std::string USAGE = "usage: footlog [FILE]\n";
// A shell that sets no locale at all: Qt would otherwise find ASCII and say so.
const std::string BARE_SHELL = "-u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES";

TEST(FootlogCommandLine, HelpAndTheVersionNeedNoDisplay) {
    const struct {
        std::string arguments;
        std::string start;  // of standard output
        const char* also;   // somewhere in it
    } cases[] = {
        {"--help", USAGE, "--version"},
        {"-h", USAGE, "./NAME"},
        // Help wins over a file named after it.
        {"--help runs.flg", USAGE, "-h, --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunBuilt("footlog", c.arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out.substr(0, c.start.size()), c.start);
        EXPECT_NE(outcome.out.find(c.also), std::string::npos) << outcome.out;
    }
    for (const std::string& environment : {std::string(), BARE_SHELL}) {
        const Outcome version = RunBuilt("footlog", "--version", environment);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.err, "");
        EXPECT_TRUE(std::regex_match(version.out, std::regex("footlog [0-9]+\\.[0-9]+\n"))) << version.out;
    }
}

TEST(FootlogCommandLine, UnknownOptionsAreRefusedAndQtsOwnAreTakenFirst) {
    // Qt, once started, wants a private runtime folder, as a desktop session gives one.
    ScratchFolder runtime;
    const std::string offscreen = "XDG_RUNTIME_DIR=" + runtime.path() + " QT_QPA_PLATFORM=offscreen";
    const struct {
        std::string arguments, environment;
        int status;
        std::string out, err;
    } cases[] = {
        {"--colour", offscreen, 2, "",
         "footlog: unknown option '--colour' (a file of that name is ./--colour)\n" + USAGE},
        {"-x runs.flg", offscreen, 2, "",
         "footlog: unknown option '-x' (a file of that name is ./-x)\n" + USAGE},
        // Qt's own option goes to Qt, and what follows is read as the first argument.
        {"-platform offscreen --version", "XDG_RUNTIME_DIR=" + runtime.path(), 0, "footlog", ""},
        {"-platform offscreen --verbose", "XDG_RUNTIME_DIR=" + runtime.path(), 2, "",
         "footlog: unknown option '--verbose' (a file of that name is ./--verbose)\n" + USAGE},
        // No LANG or LC_ALL: the character encoding is the program's choice, without a word.
        {"--colour", BARE_SHELL + " " + offscreen, 2, "",
         "footlog: unknown option '--colour' (a file of that name is ./--colour)\n" + USAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments + " with " + c.environment);
        const Outcome outcome = RunBuilt("footlog", c.arguments, c.environment);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
    }
}

}  // namespace
