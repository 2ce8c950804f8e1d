// The yardstick of the start-up bench: the least a Qt 6 program of this kind does, a main
// window of the program's size with a one-menu menu bar, shown and quit after its first
// paint.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "first_paint.h"

namespace {

void Quit() { QCoreApplication::quit(); }

void InstallHook() { QuitAfterFirstPaint(Quit, false); }
Q_COREAPP_STARTUP_FUNCTION(InstallHook)

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    window.menuBar()->addMenu("&File");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
