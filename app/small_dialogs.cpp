// The shell's three small dialogs: About with its logo, the quit check and the legal
// notice. None of them handles IDOK or IDCANCEL: Esc and the close button press the button
// their templates name, "No, stay!" in the quit check and the only button of the other two.
#include "app/main_window.h"
#include "res/dialogs/about_box_template.h"
#include "res/dialogs/legalese_template.h"
#include "res/dialogs/quit_check_template.h"
#include "state/shell.h"

namespace {
constexpr int LOGO_WIDTH = 204;
constexpr int LOGO_HEIGHT = 75;

// The logo goes on every paint and is loaded and released each time, so that the dialog
// holds nothing between paints.
void PaintLogo(HWND dialog) {
    HBITMAP logo = LoadBitmap(appInstance, "Zendaro");
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, logo);
    // In units of the system font this lands inside the black rectangle of the template.
    BitBlt(dc, 7 * metrics.tmAveCharWidth, 5 * metrics.tmHeight, LOGO_WIDTH, LOGO_HEIGHT, memory, 0, 0,
           SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(logo);
    EndPaint(dialog, &paint);
}
}  // namespace

BOOL ABOUTDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_PAINT: PaintLogo(dialog); return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) != about_dialog::BACK_BUTTON) return FALSE;
            EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
    }
}

BOOL QUITCHECKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // The focus, and with it Enter, starts on "No, stay!", so that no key press
            // quits without saving.
            SetFocus(GetDlgItem(dialog, quit_check_dialog::STAY_BUTTON));
            return FALSE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case quit_check_dialog::QUIT_BUTTON: EndDialog(dialog, 0); return TRUE;
                case quit_check_dialog::STAY_BUTTON: EndDialog(dialog, 1); return TRUE;
                case quit_check_dialog::SAVE_BUTTON: EndDialog(dialog, 2); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

BOOL LEGALPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        // The focus goes to "I Agree", so that Enter answers the notice as Esc does.
        case WM_INITDIALOG: return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            // Every command is taken; only "I Agree" ends the notice.
            if (LOWORD(wParam) == legalese_dialog::AGREE_BUTTON) EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
    }
}
