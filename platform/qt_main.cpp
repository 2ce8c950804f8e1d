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

// Qt's own command-line options, as QCoreApplication, QGuiApplication, QApplication and the
// X11 plugin take them out of the arguments (with one dash or two), and whether each is
// followed by a value. Knowing them, an unknown option is refused before Qt starts, which
// needs a display: a shell without one gets the usage, not Qt's failure to find one.
enum class Takes { Nothing, Value, ValueOrJoined };
struct ToolkitOption {
    const char* name;
    Takes takes;  // ValueOrJoined: -style NAME or -style=NAME
};
constexpr ToolkitOption TOOLKIT_OPTIONS[] = {
    {"platform", Takes::Value},
    {"platformpluginpath", Takes::Value},
    {"platformtheme", Takes::Value},
    {"plugin", Takes::Value},
    {"qwindowgeometry", Takes::Value},
    {"geometry", Takes::Value},
    {"qwindowtitle", Takes::Value},
    {"title", Takes::Value},
    {"qwindowicon", Takes::Value},
    {"icon", Takes::Value},
    {"session", Takes::Value},
    {"display", Takes::Value},
    {"name", Takes::Value},
    {"visual", Takes::Value},
    {"style", Takes::ValueOrJoined},
    {"stylesheet", Takes::ValueOrJoined},
    {"qmljsdebugger", Takes::ValueOrJoined},
    {"reverse", Takes::Nothing},
    {"testability", Takes::Nothing},
    {"widgetcount", Takes::Nothing},
    {"sync", Takes::Nothing},
    {"nograb", Takes::Nothing},
    {"dograb", Takes::Nothing},
    {"qdebug", Takes::Nothing},
    {"qdevel", Takes::Nothing},
};

// How many arguments Qt takes from `argument` on: 0 when it is none of Qt's options.
int ToolkitArguments(const char* argument) {
    if (argument[0] != '-') return 0;
    const char* name = argument + (argument[1] == '-' ? 2 : 1);
    for (const ToolkitOption& option : TOOLKIT_OPTIONS) {
        const std::size_t length = std::strlen(option.name);
        if (std::strncmp(name, option.name, length) != 0) continue;
        if (name[length] == '\0') return option.takes == Takes::Nothing ? 1 : 2;
        if (name[length] == '=' && option.takes == Takes::ValueOrJoined) return 1;
    }
    return 0;
}

// The program's options are the first argument Qt does not take. They are answered before
// Qt starts, since help and the version need no display, and an unknown one is refused then
// too: a database named like an option would otherwise open as a new file, or a window
// would start where none was asked for. They are read again once Qt has taken its own,
// from the first argument, for an option of Qt's that the platform at hand leaves
// (-geometry outside X11).
int AnswerOptions(int argc, char** argv, bool toolkitOptionsTaken) {
    int first = 1;
    while (!toolkitOptionsTaken && first < argc && ToolkitArguments(argv[first]) > 0)
        first += ToolkitArguments(argv[first]);
    if (first >= argc || argv[first][0] != '-' || argv[first][1] == '\0') return GO_ON;
    const char* option = argv[first];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(USAGE, stdout);
        std::fputs(HELP, stdout);
        return 0;
    }
    if (std::strcmp(option, "--version") == 0) {
        std::printf("footlog %s\n", FOOTLOG_VERSION);
        return 0;
    }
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
