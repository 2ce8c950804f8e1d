// Footlog as the start-up bench starts it: the program's own process entry, unchanged,
// compiled here under another name, and a hook (installed as Qt's application is
// constructed) that ends the message loop the program's way once the main window's first
// frame is painted. The program gets no option or switch of its own for this.
#include <QApplication>
#include <string>

#include "first_paint.h"
#include "platform/layer.h"
#include "platform/platform.h"

#define main FootlogProcessMain
#include "platform/qt_main.cpp"
#undef main

namespace {

void Quit() { PostQuitMessage(0); }

// The frame must show the program's client area (background and graph), not only the frame.
void InstallHook() { QuitAfterFirstPaint(Quit, true); }
Q_COREAPP_STARTUP_FUNCTION(InstallHook)

}  // namespace

int main(int argc, char** argv) { return FootlogProcessMain(argc, argv); }
