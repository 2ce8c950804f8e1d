// Message boxes, beeps and the mouse cursor.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "platform/user/window_internal.h"

namespace {

// The box the style asks for: its text, caption and icon, and for a question its Yes and No
// with the default the style names (Yes unless MB_DEFBUTTON2) and No for Escape.
void SetUpBox(QMessageBox& box, LPCSTR text, LPCSTR caption, UINT style) {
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
    if ((style & 0x0F) != MB_YESNO) {
        box.setStandardButtons(QMessageBox::Ok);
        return;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton((style & 0xF00) == MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
}

int AnswerOf(const QMessageBox& box, QAbstractButton* clicked) {
    if (clicked == box.button(QMessageBox::Yes)) return IDYES;
    if (clicked == box.button(QMessageBox::No)) return IDNO;
    return IDOK;
}

// The scripted user's key on a real box: the box is shown without a loop of its own and
// answered by whatever button the key presses.
int PressKeyInBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, int key) {
    QWidget* ownerWidget = layer::WidgetOf(owner);
    QWidget* ownerWindow = ownerWidget ? ownerWidget->window() : nullptr;
    QMessageBox box(ownerWindow);
    SetUpBox(box, text, caption, style);
    box.show();
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QAbstractButton* clicked = box.clickedButton();
    box.hide();
    // As after a real box, the owner is the active window again, with its focus.
    if (ownerWindow) ownerWindow->activateWindow();
    if (clicked) return AnswerOf(box, clicked);
    layer::Script().failures.push_back(std::string("the key answered no button of: ") + (text ? text : ""));
    return 0;
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    auto& script = layer::Script();
    script.boxes.push_back({text ? text : "", caption ? caption : "", style, owner});
    const bool yesNo = (style & 0x0F) == MB_YESNO;
    if (script.active || script.headless) {
        if (!script.boxAnswers.empty()) {
            int answer = script.boxAnswers.front();
            script.boxAnswers.pop_front();
            if (answer == scripted::PRESS_ENTER)
                return PressKeyInBox(owner, text, caption, style, Qt::Key_Return);
            if (answer == scripted::PRESS_ESCAPE)
                return PressKeyInBox(owner, text, caption, style, Qt::Key_Escape);
            return answer;
        }
        if (!yesNo) return IDOK;
        if (script.active)
            script.failures.push_back(std::string("unanswered question: ") + (text ? text : ""));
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
    SetUpBox(box, text, caption, style);
    box.exec();
    return yesNo ? (box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO) : IDOK;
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
