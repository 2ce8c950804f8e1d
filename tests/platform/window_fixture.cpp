// The test window class and its procedure.
#include "window_fixture.h"

namespace fixture {

// Both flags start false and are set back to false by RegisterWindowClass.
bool handleClose = false;
bool eraseByDefault = false;

// Every window of the test class writes to this one log, and only RegisterWindowClass clears it.
std::vector<Received>& WindowLog() {
    static std::vector<Received> log;
    return log;
}

// Returns a copy of the log's messages of one kind, in the order they arrived.
std::vector<Received> WindowMessages(UINT message) {
    std::vector<Received> out;
    for (const Received& r : WindowLog())
        if (r.message == message) out.push_back(r);
    return out;
}

std::vector<UINT> WindowMessageOrder() {
    std::vector<UINT> out;
    for (const Received& r : WindowLog()) out.push_back(r.message);
    return out;
}

static PAINTSTRUCT lastPaint{};
const PAINTSTRUCT& LastPaint() { return lastPaint; }

// Every message is logged before it is handled, even those passed on. Returning 0 for
// WM_ERASEBKGND keeps DefWindowProc from filling the class brush, and returning 0 for WM_CLOSE,
// when handleClose is set, keeps the window from being destroyed.
static LRESULT TESTWINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowLog().push_back({message, wParam, lParam});
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            lastPaint = ps;
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            if (!eraseByDefault) return 0;
            break;
        case WM_CLOSE:
            if (handleClose) return 0;
            break;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterWindowClass() {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TESTWINDOWPROC;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one stands for that colour's brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = CLASS_NAME;
    RegisterClass(&wc);
    WindowLog().clear();
    lastPaint = {};
    handleClose = false;
    eraseByDefault = false;
}

HWND CreateShownWindow() {
    HWND window = CreateWindow(CLASS_NAME, "Test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // UpdateWindow paints at once, so the log already holds the first WM_PAINT when this returns.
    UpdateWindow(window);
    return window;
}

}  // namespace fixture
