// The conventions every command of the main window follows.
#include "app/conventions.h"

#include "state/shell.h"

int RunDialog(HWND owner, LPCSTR templateName, DLGPROC proc) {
    DLGPROC instance = MakeProcInstance(proc, appInstance);
    // The instance is freed only after DialogBox returns, because the modal loop calls through it
    // until the dialog ends.
    const int result = DialogBox(appInstance, templateName, owner, instance);
    FreeProcInstance(instance);
    return result;
}

namespace {
bool Ask(HWND window, LPCSTR question, UINT defaultButton) {
    char caption[DATABASE_PATH_SIZE];
    // The caption is databasePath in the program's code page, cut to fit this buffer.
    FileNameToAnsi(databasePath, caption, sizeof caption);
    return MessageBox(window, question, caption, MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}
}  // namespace

// Passing no default-button flag leaves the first button, Yes, as the default.
bool AskYesNo(HWND window, LPCSTR question) { return Ask(window, question, 0); }

bool AskBeforeDropping(HWND window, LPCSTR question) { return Ask(window, question, MB_DEFBUTTON2); }

void InvalidateMain(HWND window) { InvalidateRect(window, nullptr, TRUE); }
