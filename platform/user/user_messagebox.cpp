// Message boxes, beeps and the mouse cursor.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "platform/user/window_internal.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    auto& script = layer::Script();
    script.boxes.push_back({text ? text : "", caption ? caption : "", style, owner});
    const bool yesNo = (style & 0x0F) == MB_YESNO;
    if (script.active || script.headless) {
        if (!script.boxAnswers.empty()) {
            int answer = script.boxAnswers.front();
            script.boxAnswers.pop_front();
            return answer;
        }
        if (!yesNo) return IDOK;
        if (script.active) script.failures.push_back(std::string("unanswered question: ") + (text ? text : ""));
        return IDNO;
    }

    // The owner (a window or a dialog) takes no input until the box is answered.
    QWidget* ownerWidget = layer::WidgetOf(owner);
    HWND ownerWindow = layer::Live(owner);
    if (ownerWindow && ownerWindow->kind == HWND__::Control) ownerWindow = layer::Live(ownerWindow->parent);
    const bool disableOwner = ownerWindow && IsWindowEnabled(ownerWindow);
    if (disableOwner) EnableWindow(ownerWindow, FALSE);
    struct Reenable {
        HWND window;
        ~Reenable() {
            if (window && layer::Live(window)) EnableWindow(window, TRUE);
        }
    } reenable{disableOwner ? ownerWindow : nullptr};

    QMessageBox box(ownerWidget ? ownerWidget->window() : nullptr);
    box.setWindowTitle(layer::FromAnsi(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(layer::FromAnsi(text));
    switch (style & 0xF0) {
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

BOOL MessageBeep(UINT type) {
    auto& script = layer::Script();
    script.beeps.push_back(type);
    if (!script.active && !script.headless) QApplication::beep();
    return TRUE;
}

// Cursor handles are the predefined numbers themselves.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) { return reinterpret_cast<HCURSOR>(const_cast<char*>(name)); }

HCURSOR SetCursor(HCURSOR cursor) {
    auto& script = layer::Script();
    const bool wait = reinterpret_cast<LPCSTR>(cursor) == IDC_WAIT;
    HCURSOR previous = LoadCursor(nullptr, script.cursor == "wait" ? IDC_WAIT : IDC_ARROW);
    const bool wasWait = script.cursor == "wait";
    script.cursor = wait ? "wait" : "arrow";
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && wait != wasWait) {
        if (wait)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
    return previous;
}
