// The process entry: answers the program's own options, starts Qt and hands the program
// its classic entry point.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/layer.h"

namespace {

constexpr int USAGE_ERROR = 2;
constexpr int GO_ON = -1;

constexpr char USAGE[] = "usage: footlog [FILE]\n";
constexpr char HELP[] =
    "\n"
    "Footlog, a personal running log: opens FILE, a database of runs (.flg), in its main\n"
    "window, and offers to create it when it does not exist. Every argument after the\n"
    "options is part of FILE, joined with single spaces, so a name with spaces needs no\n"
    "quotes; a file whose name begins with '-' is given as ./NAME.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME and -style NAME, are taken out first.\n"
    "Inside Footlog, Help, On-Line Documentation explains every window; see also footlog(1).\n";

// The program's options are its first argument, read before Qt needs a display (help and
// the version need none) and again once Qt has taken its own. Anything else beginning with
// '-' is refused only then, since it may be one of Qt's: a database named like an option
// would otherwise open as a new file, or a window would start where none was asked for.
int AnswerOptions(int argc, char** argv, bool toolkitOptionsTaken) {
    if (argc < 2 || argv[1][0] != '-' || argv[1][1] == '\0') return GO_ON;
    const char* option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(USAGE, stdout);
        std::fputs(HELP, stdout);
        return 0;
    }
    if (std::strcmp(option, "--version") == 0) {
        std::printf("footlog %s\n", FOOTLOG_VERSION);
        return 0;
    }
    if (!toolkitOptionsTaken) return GO_ON;
    std::fprintf(stderr, "footlog: unknown option '%s' (a file of that name is ./%s)\n%s", option, option,
                 USAGE);
    return USAGE_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = AnswerOptions(argc, argv, false); status != GO_ON) return status;
    layer::TakeUtf8CharacterLocale();
    QApplication app(argc, argv);
    layer::KeepNumbersInCLocale();
    if (const int status = AnswerOptions(argc, argv, true); status != GO_ON) return status;
    QApplication::setApplicationName("Footlog");
    QApplication::setDesktopFileName("footlog");
    layer::KeepNoSettings();
    layer::UseProgramStyle();
    // The command line is the arguments joined by single blanks, otherwise unchanged: a
    // path keeps the file system's bytes, whatever characters it holds.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    const int exitCode = WinMain(layer::AppInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
    // A print job stopped or failed just before the user quit is still being taken back.
    layer::FinishPrintJobs();
    return exitCode;
}
