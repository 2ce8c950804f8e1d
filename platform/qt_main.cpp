// The process entry: starts Qt and hands the program its classic entry point.
#include <QApplication>
#include <string>

#include "platform/layer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    layer::KeepNumbersInCLocale();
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
