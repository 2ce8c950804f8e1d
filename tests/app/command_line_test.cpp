// footlog's own options, run as the real program: help and the version on standard output
// with status 0 and no display at all; an unknown option named on standard error with
// status 2 before any window or file, and before Qt looks for a display; Qt's options
// taken out first. A shell that sets no locale starts it without Qt's warning about the
// character encoding.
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
        // Qt's options before it, in either form, still need no display.
        {"-platform xcb --help", USAGE, "--version"},
        {"--style=fusion -reverse -qwindowtitle Runs --help", USAGE, "--version"},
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

TEST(FootlogCommandLine, UnknownOptionsAreRefusedBeforeAnyDisplayIsSought) {
    const auto unknown = [](const std::string& option) {
        return "footlog: unknown option '" + option + "' (a file of that name is ./" + option + ")\n" + USAGE;
    };
    const struct {
        std::string arguments, environment;
        std::string err;
    } cases[] = {
        {"--colour", "", unknown("--colour")},
        {"-x runs.flg", "", unknown("-x")},
        // After Qt's options, with their values, in either form: an X11 display is never
        // looked for.
        {"-platform xcb --verbose", "", unknown("--verbose")},
        {"--platform xcb -style=fusion -stylesheet s.qss -reverse -v", "", unknown("-v")},
        // A name that only begins like one of Qt's is no option of Qt's.
        {"-platformx offscreen", "", unknown("-platformx")},
        // No LANG or LC_ALL: the character encoding is the program's choice, without a word.
        {"--colour", BARE_SHELL, unknown("--colour")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments + " with " + c.environment);
        const Outcome outcome = RunBuilt("footlog", c.arguments, c.environment);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(FootlogCommandLine, QtsOwnOptionsReachQt) {
    // Qt, once started, wants a private runtime folder, as a desktop session gives one.
    ScratchFolder runtime;
    // -platform is Qt's, so Qt starts without a display; -display is the X11 plugin's
    // alone, so that with no X11 it is left, and refused once Qt has taken its own.
    const Outcome outcome = RunBuilt("footlog", "-platform offscreen -display :9 runs.flg",
                                     BARE_SHELL + " XDG_RUNTIME_DIR=" + runtime.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "footlog: unknown option '-display' (a file of that name is ./-display)\n" + USAGE);
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
