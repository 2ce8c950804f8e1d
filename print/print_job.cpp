// The print job: the printer choice, the modeless progress dialog with its abort button,
// the abort procedure that keeps the application answering while the spooler works, the
// clean-up, and the error box when the job failed.
#include "print/print_job.h"

#include <cstring>

#include "print/print_pages.h"
#include "state/shell.h"
#include "visuals/view_window.h"

std::int16_t printAborted;
HWND printDialogWindow;

namespace {

// The statistics page and the run list need at least one run; the graph says itself when
// it has too few.
bool NothingToPrint(int printKind) {
    if (printKind != 2 && printKind != 3) return false;
    ViewWindow view = GetViewWindow();
    return view.last < view.first;
}

}  // namespace

void PrintJob(HWND mainWindow, int printKind) {
    if (NothingToPrint(printKind)) {
        ShowError(NO_RUNS_TO_PRINT);
        return;
    }

    PRINTDLG choice;
    std::memset(&choice, 0, sizeof choice);
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = mainWindow;
    choice.Flags = PD_RETURNDC | PD_PRINTSETUP;
    choice.lpDocumentPath = databasePath;  // printing to a file offers the database's name
    if (!PrintDlg(&choice)) return;

    HDC printer = choice.hDC;
    printAborted = 0;

    EnableWindow(mainWindow, FALSE);
    DLGPROC dialogProc = MakeProcInstance(PRINTDIALOGPROC, appInstance);
    printDialogWindow = CreateDialog(appInstance, "PRINTDIALOG", mainWindow, dialogProc);

    ABORTPROCFN abortProc = MakeProcInstance(ABORTPROC, appInstance);
    Escape(printer, SETABORTPROC, 0, reinterpret_cast<const void*>(abortProc), nullptr);

    const Result<> printed = PrintPages(printer, printKind, databasePath);

    // After an abort the dialog has already enabled the main window and gone.
    if (!printAborted) {
        EnableWindow(mainWindow, TRUE);
        DestroyWindow(printDialogWindow);
        printDialogWindow = nullptr;
    }

    FreeProcInstance(dialogProc);
    FreeProcInstance(abortProc);
    DeleteDC(printer);
    // The printer's set-up is chosen afresh for every job, so what the dialog returned
    // with the device context is of no further use.
    if (choice.hDevMode != NULL_HGLOBAL) GlobalFree(choice.hDevMode);
    if (choice.hDevNames != NULL_HGLOBAL) GlobalFree(choice.hDevNames);

    // A job that the spooler refused, lost or never answered for is told; a job the user
    // stopped is not, as the user knows.
    if (!printed && !printAborted) ShowError(printed.Reason().c_str());
}

BOOL PRINTDIALOGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, APP_NAME);
            EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            return TRUE;
        case WM_COMMAND:
            // The button, Enter and Esc all mean the same: stop printing.
            printAborted = 1;
            EnableWindow(GetParent(dialog), TRUE);
            DestroyWindow(dialog);
            printDialogWindow = nullptr;
            return TRUE;
        default: return FALSE;
    }
}

BOOL ABORTPROC(HDC, int) {
    MSG message;
    while (!printAborted && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!printDialogWindow || !IsDialogMessage(printDialogWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    return !printAborted;
}
