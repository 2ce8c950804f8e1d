// A program that prints the run list to a desktop printer of the spooler at argv[1], freezes
// that spooler (process argv[2]) the moment it has made the job, stops the job from the
// progress dialog and quits while the spooler is still frozen, as a user would. The spooler
// test runs it in a process of its own, since only the end of a process shows what the
// spooler is left holding once nobody is there to wait for it. Prints what happened.
#include <cups/cups.h>
#include <signal.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/layer.h"
#include "platform/platform.h"
#include "platform/print/cups_spooler.h"
#include "platform/scripted/scripted_user.h"
#include "print/print_job.h"
#include "state/shell.h"
#include "tests/support/run_fill.h"

namespace {

LRESULT PROBEPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SPOOLER-SOCKET SPOOLER-PID\n", argv[0]);
        return 2;
    }
    const pid_t spooler = static_cast<pid_t>(std::atoi(argv[2]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    layer::KeepNumbersInCLocale();
    scripted::Reset();
    cupsSetServer(argv[1]);

    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = PROBEPROC;
    windowClass.hInstance = appInstance;
    windowClass.lpszClassName = "ProbeMain";
    RegisterClass(&windowClass);
    HWND main = CreateWindow("ProbeMain", "Footlog 1.00", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                             nullptr, appInstance, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    std::snprintf(databasePath, sizeof databasePath, "%s", "/home/runner/logs/stopped.flg");
    std::vector<TestRun> runs;
    for (int i = 0; i < 300; ++i) runs.push_back({"03/01/1994", 5.0f, 2400, 0, "Run " + std::to_string(i)});
    FillRuns(runs);

    bool stopped = false;
    scripted::SetSpoolerPatience(0);
    scripted::DuringHandOver(scripted::HandOverMoment::JobCreated, [&] {
        kill(spooler, SIGSTOP);
        scripted::DuringHandOver(scripted::HandOverMoment::SpoolerSilent, [&] {
            if (!printDialogWindow) return;
            scripted::Click(101)(printDialogWindow);
            stopped = true;
        });
    });
    scripted::PrinterChoice desktop;
    desktop.kind = scripted::PrinterChoice::Desktop;
    desktop.printerName = "footlog";
    scripted::ChoosePrinterNext(desktop);
    PrintJob(main, 3);
    DestroyWindow(main);
    FreeRunTable();

    // The program ends as the real one does, but once the withdrawal has gone to the frozen
    // spooler it waits only a moment for the answer, which cannot come.
    for (int waited = 0; layer::WithdrawalsSent() == 0 && waited < 60000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    scripted::SetWaitAtExit(300);
    const bool withdrawn = layer::FinishPrintJobs();
    std::printf("%s %s %s\n", stopped ? "stopped" : "not-stopped",
                layer::WithdrawalsSent() ? "sent" : "not-sent", withdrawn ? "withdrawn" : "gave-up");
    return stopped ? 0 : 1;
}
