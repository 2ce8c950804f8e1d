// The progress of reading an import. Reading runs on the program's thread, with workers of
// its own; its progress callback comes back here every tenth of a second, and that is when
// the window's events are taken: paints go through, the progress dialog answers its Cancel,
// and the messages posted meanwhile (a menu command, a drop, Exit) wait until the import is
// over, so that nothing re-enters the window's procedure half-way through.
#include "app/import_progress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "res/dialogs/import_progress_template.h"
#include "state/shell.h"

namespace {

using namespace import_progress_dialog;

constexpr char IMPORTING_TEXT[] = "Importing runs into one database per year...";

std::atomic<bool> importCancelled;
HWND progressDialog;
HWND progressOwner;
DLGPROC progressProc;
DWORD readingStarted;
std::string shownText;
// Messages posted while the import runs, posted again once it is over.
std::vector<MSG> heldMessages;

void TakeEvents() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (progressDialog && IsDialogMessage(progressDialog, &message)) continue;
        heldMessages.push_back(message);
        if (message.message == WM_QUIT) break;  // nothing after it is looked at now
    }
}

// Shows text in the progress dialog (made once the work has gone on for a while) and takes
// the window's events.
void ShowText(const std::string& text) {
    // The clock is read at every call, so that time moves for a scripted clock too.
    const DWORD elapsed = GetTickCount() - readingStarted;
    if (!progressDialog && !importCancelled && elapsed > PROGRESS_AFTER_MS) {
        progressProc = MakeProcInstance(IMPORTPROGRESSPROC, appInstance);
        progressDialog = CreateDialog(appInstance, "ImportProgress", progressOwner, progressProc);
    }
    if (progressDialog && !importCancelled) {
        if (text != shownText) SetDlgItemText(progressDialog, PROGRESS_TEXT, text.c_str());
        shownText = text;
    }
    TakeEvents();
}

void ShowProgress(std::size_t read, std::size_t found, bool allFound) {
    ShowText(ProgressText(read, found, allFound));
}

}  // namespace

std::string ProgressText(std::size_t read, std::size_t found, bool allFound) {
    return "Reading files: " + std::to_string(read) + " of " + std::to_string(found) +
           (allFound ? "" : " found so far");
}

namespace {

void BeginProgress(HWND window) {
    importCancelled = false;
    progressDialog = nullptr;
    progressOwner = window;
    shownText.clear();
    heldMessages.clear();
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Disabled, the window takes no input and no drop, but it still paints.
    EnableWindow(window, FALSE);
    readingStarted = GetTickCount();
}

void EndProgress(HWND window) {
    EnableWindow(window, TRUE);
    if (progressDialog) {
        DestroyWindow(progressDialog);
        FreeProcInstance(progressProc);
        progressDialog = nullptr;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    for (const MSG& message : heldMessages) {
        if (message.message == WM_QUIT)
            PostQuitMessage(static_cast<int>(message.wParam));
        else
            PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
    }
    heldMessages.clear();
}

}  // namespace

ImportRead ReadWithProgress(HWND window, const std::vector<std::string>& paths) {
    BeginProgress(window);
    ReadingOptions how;
    how.cancel = &importCancelled;
    how.progress = ShowProgress;
    ImportRead read = ReadImport(paths, how);
    // A Cancel pressed as the last file came in still means the user wants nothing of it.
    if (importCancelled) read.outcome = ImportOutcome::Cancelled;
    EndProgress(window);
    return read;
}

PerYearReport ImportPerYearWithProgress(HWND window, const ImportRead& read, const std::string& pattern) {
    BeginProgress(window);
    ImportOptions options;
    options.cancel = &importCancelled;
    PerYearReport report;
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool done = false;
    // The dialog, when it is due, and the events taken before the work begins: a Cancel
    // pressed by then leaves every database as it was.
    ShowText(IMPORTING_TEXT);
    const auto work = [&] {
        PerYearReport made = ImportPerYear(read, pattern, options);
        std::lock_guard lock(mutex);
        report = std::move(made);
        done = true;
        doneSignal.notify_all();
    };
    std::thread worker;
    try {
        worker = std::thread(work);
    } catch (const std::system_error&) {
        work();  // no thread to be had: the window waits, as it would for any short work
    }
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (doneSignal.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; })) break;
        }
        ShowText(IMPORTING_TEXT);
    }
    if (worker.joinable()) worker.join();
    EndProgress(window);
    return report;
}

BOOL IMPORTPROGRESSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemText(dialog, PROGRESS_TEXT, "Looking for activity files...");
            return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            // The button, Esc and the close box all stop the reading; the dialog goes when
            // the reading has stopped, which takes no longer than the files being read.
            if (LOWORD(wParam) != IDCANCEL || importCancelled) return TRUE;
            importCancelled = true;
            SetDlgItemText(dialog, PROGRESS_TEXT, "Cancelling...");
            EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
            return TRUE;
        default: return FALSE;
    }
}
