// flgtool's command line itself: help and the version on standard output with status 0;
// a usage error as one line naming the fault, then the usage of the verb (of every verb
// when none was recognised) on standard error with status 2, before any file is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/flgtool_run.h"

namespace {

const std::string EVERY_USAGE =
    "usage: flgtool info FILE\n"
    "       flgtool render FILE --graph pace|lapse|distance|years [--size WxH] [--printer] [--units mi|km] "
    "-o OUT\n"
    "       flgtool month FILE MM/YYYY [--units mi|km]\n"
    "       flgtool stats FILE [--all]\n"
    "       flgtool runs FILE [--all] [--units mi|km]\n"
    "       flgtool print FILE --what graph|stats|list|years [--graph pace|lapse|distance|years] [--dpi N]"
    " [--paper letter|a4] [--units mi|km] -o OUT.pdf\n"
    "       flgtool import DB|--per-year PATTERN SOURCE... [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--dry-run] "
    "[--keep-near]\n"
    "       flgtool export DB [-o OUT.csv]\n"
    "       flgtool add DB --date D --distance X[mi|km] --time T [--kind practice|competition] [--notes TEXT]"
    " [--keep-slow]\n"
    "       flgtool years FILE... [--units mi|km]\n";
const std::string PRINT_USAGE =
    "usage: flgtool print FILE --what graph|stats|list|years [--graph pace|lapse|distance|years] [--dpi N] "
    "[--paper "
    "letter|a4]"
    " [--units mi|km] -o OUT.pdf\n";

TEST(FlgtoolCommandLine, HelpAndVersionGoToStandardOutput) {
    const struct {
        std::string arguments;
        std::string start;  // of standard output
        const char* also;   // somewhere in it
    } cases[] = {
        {"--help", EVERY_USAGE, "\n  stats "},
        {"-h", EVERY_USAGE, "--version"},
        {"print --help", PRINT_USAGE, "--paper PAPER"},
        {"render -h", "usage: flgtool render FILE", "--size WxH"},
        {"month --help", "usage: flgtool month FILE MM/YYYY [--units mi|km]\n", "--units UNITS "},
        // Help wins over everything else on the line, even a verb's missing arguments.
        {"print --what list --help", PRINT_USAGE, "-o OUT.pdf "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Flgtool(c.arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out.substr(0, c.start.size()), c.start);
        EXPECT_NE(outcome.out.find(c.also), std::string::npos) << outcome.out;
    }
    const Outcome version = Flgtool("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(std::regex_match(version.out, std::regex("flgtool [0-9]+\\.[0-9]+\n"))) << version.out;
}

TEST(FlgtoolCommandLine, UsageErrorsNameTheFaultThenTheUsage) {
    ScratchFolder folder;
    const std::string file = Quoted(folder / "never.flg");  // never read: usage is checked first
    const struct {
        std::string arguments, line, usage;
    } cases[] = {
        {"", "flgtool: no verb given", EVERY_USAGE},
        {"inport", "flgtool: unknown verb 'inport'", EVERY_USAGE},
        {"--colour", "flgtool: unknown option '--colour'", EVERY_USAGE},
        {"info --version", "flgtool info: unknown option '--version'", "usage: flgtool info FILE\n"},
        {"print " + file + " --what list -o out.pdf --colour red", "flgtool print: unknown option '--colour'",
         PRINT_USAGE},
        {"print " + file + " -o out.pdf --what", "flgtool print: --what needs a value", PRINT_USAGE},
        {"print " + file + " -o out.pdf", "flgtool print: --what is required", PRINT_USAGE},
        {"print " + file + " --what list -o out.pdf --dpi 0300x",
         "flgtool print: --dpi: '0300x' is no resolution from 72 to 2400", PRINT_USAGE},
        {"print " + file + " --what table -o out.pdf",
         "flgtool print: --what: table not in {graph,stats,list,years}", PRINT_USAGE},
        {"render " + file + " --graph pace -o out.png --size 800x",
         "flgtool render: --size: '800x' is no size from 1x1 to 16384x16384",
         "usage: flgtool render FILE --graph pace|lapse|distance|years [--size WxH] [--printer] [--units "
         "mi|km] -o "
         "OUT\n"},
        {"month " + file + " 03/1994 04/1994", "flgtool month: unexpected argument '04/1994'",
         "usage: flgtool month FILE MM/YYYY [--units mi|km]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Flgtool(c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.line + "\n" + c.usage);
    }
    EXPECT_TRUE(folder.Names().empty());
}

// A shell that sets no locale (LANG, LC_ALL and the rest unset, as a bare login or a
// cron job gives): Qt, started to draw, would warn that the characters are not UTF-8.
TEST(FlgtoolCommandLine, ABareShellDrawsWithoutAWordAboutTheLocale) {
    ScratchFolder folder;
    const Outcome outcome =
        Flgtool("render '" FOOTLOG_FIXTURES "/app_season.flg' --graph pace -o " + Quoted(folder / "pace.png"),
                "-u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(std::filesystem::exists(folder / "pace.png"));
}

}  // namespace
