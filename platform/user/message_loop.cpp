// Sent and posted messages. Qt delivers input and paint events straight to the widgets,
// which call the procedures; the queue here holds only what the program posts (and the
// drops and menu commands that arrive as posted messages), plus WM_QUIT.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <deque>

#include "platform/user/window_internal.h"

namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

bool registered = [] {
    layer::OnReset([] { Queue().clear(); });
    return true;
}();

void WakeUp() {
    if (auto* dispatcher = QThread::currentThread()->eventDispatcher()) dispatcher->wakeUp();
}

// The dialog manager's handling of what a dialog procedure did not handle.
LRESULT DefDialogMessage(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE: layer::CancelDialog(dialog); return 0;
        case WM_SETTEXT:
            if (dialog->widget)
                dialog->widget->setWindowTitle(layer::FromAnsi(reinterpret_cast<LPCSTR>(lParam)));
            return TRUE;
        case WM_ERASEBKGND: return 1;  // Qt has painted the dialog's background
        case WM_GETFONT:
            // The font of the controls' texts, made when first asked for and kept by the
            // dialog until it is destroyed.
            if (!dialog->textFont && dialog->widget)
                dialog->textFont = layer::CreateDialogPaintFont(dialog->widget->font());
            return reinterpret_cast<LRESULT>(dialog->textFont);
        default: return 0;
    }
}

}  // namespace

namespace layer {

LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Live(window)) return 0;
    switch (window->kind) {
        case HWND__::TopLevel:
            return window->wndProc ? window->wndProc(window, message, wParam, lParam)
                                   : DefWindowProc(window, message, wParam, lParam);
        case HWND__::Dialog: {
            const BOOL handled = window->dlgProc ? window->dlgProc(window, message, wParam, lParam) : FALSE;
            if (handled || !Live(window)) return handled;
            return DefDialogMessage(window, message, wParam, lParam);
        }
        case HWND__::Control: return ControlMessage(window, message, wParam, lParam);
    }
    return 0;
}

bool TakePosted(MSG* msg, bool remove) {
    auto& q = Queue();
    if (q.empty()) return false;
    if (msg) *msg = q.front();
    if (remove) q.pop_front();
    return true;
}

bool QuitPosted() {
    for (const MSG& m : Queue())
        if (m.message == WM_QUIT) return true;
    return false;
}

void DispatchPostedMessages() {
    // What a nested loop finds waiting is dispatched; WM_QUIT stays for the main loop.
    auto& q = Queue();
    std::deque<MSG> keep;
    while (!q.empty()) {
        MSG m = q.front();
        q.pop_front();
        if (m.message == WM_QUIT) {
            keep.push_back(m);
            continue;
        }
        DispatchMessage(&m);
    }
    for (auto it = keep.rbegin(); it != keep.rend(); ++it) q.push_front(*it);
}

}  // namespace layer

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return layer::Deliver(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !layer::Live(window)) return FALSE;
    Queue().push_back({window, message, wParam, lParam});
    WakeUp();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queue().push_back({nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
    WakeUp();
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
    MSG local{};
    if (!msg) msg = &local;
    auto& script = layer::Script();
    for (;;) {
        // The main loop is where windows destroyed meanwhile can go for good.
        layer::FreeDestroyedWindows();
        if (layer::TakePosted(msg, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        layer::RunModelessScripts();
        if (layer::TakePosted(msg, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        if (script.active || script.headless) {
            // Nobody is at the keyboard: the next scripted step acts, or the loop ends.
            if (!script.idleSteps.empty()) {
                auto step = std::move(script.idleSteps.front());
                script.idleSteps.pop_front();
                if (step) step();
                continue;
            }
            if (script.active)
                script.failures.push_back("the message loop waited for the user with no scripted step left");
            *msg = {nullptr, WM_QUIT, 0, 0};
            return FALSE;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    layer::RunModelessScripts();
    return layer::TakePosted(msg, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Keys reach the widgets through Qt; there is nothing left to translate.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !layer::Live(msg->hwnd)) return 0;
    return layer::Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    // The dialog's keys are handled by its widgets; a message posted to the dialog or one
    // of its controls is dispatched here, as the dialog manager does.
    if (!layer::Live(dialog) || !msg || !layer::Live(msg->hwnd)) return FALSE;
    if (msg->hwnd != dialog && !(msg->hwnd->kind == HWND__::Control && msg->hwnd->parent == dialog))
        return FALSE;
    DispatchMessage(msg);
    return TRUE;
}
