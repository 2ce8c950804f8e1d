// Top-level windows and the message loop: creation, size and paint messages, closing,
// posted messages and WM_QUIT, titles, disabled windows, colour changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <map>
#include <vector>

#include "platform/layer.h"
#include "platform/platform.h"
#include "platform/user/window_internal.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// Calls RegisterWindowClass before every test, so that CreateWindow with CLASS_NAME and
// CreateShownWindow find the class registered.
class Windows : public testing::Test {
protected:
    void SetUp() override { RegisterWindowClass(); }
};

TEST_F(Windows, CreationSendsWmCreateAndShowingSendsTheClientSize) {
    // CW_USEDEFAULT for both position and size leaves the geometry to the platform, so the test
    // only requires a client area larger than 400 by 300 below.
    HWND window = CreateWindow(CLASS_NAME, "Footlog 1.00", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(window));
    // WM_CREATE must already be logged when CreateWindow returns, and it must be the first entry.
    ASSERT_FALSE(WindowLog().empty());
    EXPECT_EQ(WindowLog().front().message, WM_CREATE);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_GT(client.right, 400);
    EXPECT_GT(client.bottom, 300);
    // WM_SIZE packs the client width into the low word of lParam and the height into the high
    // word. The last one sent must match what GetClientRect reports after showing.
    auto sizes = WindowMessages(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(LOWORD(sizes.back().lParam), client.right);
    EXPECT_EQ(HIWORD(sizes.back().lParam), client.bottom);
    char title[64];
    // GetWindowText returns the length without the terminating zero; "Footlog 1.00" is 12
    // characters.
    EXPECT_EQ(GetWindowText(window, title, sizeof title), 12);
    EXPECT_STREQ(title, "Footlog 1.00");
}

// The window is painted once when it is first shown, not again by UpdateWindow.
TEST_F(Windows, AWindowJustShownIsPaintedOnce) {
    CreateShownWindow();
    EXPECT_EQ(WindowMessages(WM_PAINT).size(), 1u);
}

TEST_F(Windows, PaintingGoesThroughBeginPaintWithEraseFirst) {
    HWND window = CreateShownWindow();
    // Clearing the log after the first paint leaves only what this invalidation produces.
    WindowLog().clear();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    // The procedure's WM_PAINT calls BeginPaint, which asks it to erase first.
    auto order = WindowMessageOrder();
    ASSERT_GE(order.size(), 2u);
    // WM_PAINT is logged before WM_ERASEBKGND because the erase is requested from inside the paint
    // handler's BeginPaint, not before the paint is dispatched.
    EXPECT_EQ(order[0], WM_PAINT);
    EXPECT_EQ(order[1], WM_ERASEBKGND);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(LastPaint().rcPaint.right, client.right);
    EXPECT_EQ(LastPaint().rcPaint.bottom, client.bottom);
    EXPECT_TRUE(LastPaint().fErase);  // the procedure erased nothing

    // Without erasing, no WM_ERASEBKGND; a part repaints with that part as the rectangle.
    WindowLog().clear();
    const RECT part{10, 20, 50, 60};
    // With FALSE no erase is asked for, and only the part 10,20 to 50,60 is invalid, so that part
    // becomes rcPaint.
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_TRUE(WindowMessages(WM_ERASEBKGND).empty());
    ASSERT_FALSE(WindowMessages(WM_PAINT).empty());
    EXPECT_EQ(LastPaint().rcPaint.left, 10);
    EXPECT_EQ(LastPaint().rcPaint.top, 20);
    EXPECT_EQ(LastPaint().rcPaint.right, 50);
    EXPECT_EQ(LastPaint().rcPaint.bottom, 60);
}

TEST_F(Windows, TheDefaultEraseFillsWithTheClassBrush) {
    HWND window = CreateShownWindow();
    eraseByDefault = true;
    // There is no UpdateWindow here. grab() renders the client widget, and that rendering runs the
    // paint in which the default erase fills the background.
    InvalidateRect(window, nullptr, TRUE);
    QWidget* client = static_cast<QMainWindow*>(layer::WidgetOf(window))->centralWidget();
    const QImage picture = client->grab().toImage();
    // Pixel 5,5 lies inside the client area near its corner, so it shows the erase rather than the
    // frame.
    EXPECT_EQ(picture.pixelColor(5, 5), QApplication::palette().color(QPalette::Base));  // COLOR_WINDOW
    EXPECT_FALSE(LastPaint().fErase);  // erased: the painting need not cover everything
}

TEST_F(Windows, AResizeRepaintsTheWholeWindow) {
    HWND window = CreateShownWindow();
    WindowLog().clear();
    // Resizing the Qt widget directly, as dragging the frame would, must reach the procedure as
    // WM_SIZE, and the whole new client area must then be repainted.
    layer::WidgetOf(window)->resize(500, 400);
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    ASSERT_FALSE(WindowMessages(WM_SIZE).empty());
    EXPECT_EQ(LOWORD(WindowMessages(WM_SIZE).back().lParam), client.right);
    EXPECT_EQ(LastPaint().rcPaint.right, client.right);
    EXPECT_EQ(LastPaint().rcPaint.bottom, client.bottom);
}

TEST_F(Windows, TheCloseButtonSendsWmCloseAndTheDefaultDestroys) {
    // With handleClose, the procedure keeps WM_CLOSE to itself, so the window survives and stays
    // visible. Without it, the default handling destroys the window and sends one WM_DESTROY.
    struct Case {
        bool handleClose;
        bool alive;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        HWND window = CreateShownWindow();
        handleClose = c.handleClose;
        WindowLog().clear();
        layer::WidgetOf(window)->close();
        EXPECT_EQ(WindowMessages(WM_CLOSE).size(), 1u);
        EXPECT_EQ(IsWindow(window) != FALSE, c.alive);
        EXPECT_EQ(WindowMessages(WM_DESTROY).size(), c.alive ? 0u : 1u);
        if (c.alive) {
            EXPECT_TRUE(layer::WidgetOf(window)->isVisible());
        }
        // Removes the surviving window. For the destroyed one this is a call on a dead handle,
        // which only returns FALSE.
        DestroyWindow(window);
    }
}

TEST_F(Windows, PostedMessagesComeInOrderAndWmQuitEndsTheLoop) {
    HWND window = CreateShownWindow();
    WindowLog().clear();
    EXPECT_TRUE(PostMessage(window, WM_USER + 1, 11, 12));
    EXPECT_TRUE(PostMessage(window, WM_COMMAND, 103, 0));
    // The loop stops at WM_QUIT, so the message posted after PostQuitMessage is never dispatched.
    // GetMessage then returns zero with msg holding WM_QUIT and the exit code 4 in wParam.
    PostQuitMessage(4);
    EXPECT_TRUE(PostMessage(window, WM_USER + 2, 0, 0));
    MSG msg;
    std::vector<UINT> got;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // Called as a real loop would; none of these messages is a keystroke, so it adds nothing
        // to the queue.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        got.push_back(msg.message);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_COMMAND}));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 4u);
    auto users = WindowMessages(WM_USER + 1);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].wParam, 11u);
    EXPECT_EQ(users[0].lParam, 12);
    EXPECT_TRUE(scripted::Failures().empty());
}

TEST_F(Windows, TheLoopRunsIdleStepsAndEndsWhenNoneIsLeft) {
    HWND window = CreateShownWindow();
    int ran = 0;
    // Idle steps run when the queue is empty. This first one posts WM_USER, giving the loop its
    // one message to dispatch. The second posts nothing, and after it no step is left, so
    // GetMessage ends the loop.
    scripted::WhenIdle([&] {
        ++ran;
        PostMessage(window, WM_USER, 0, 0);
    });
    scripted::WhenIdle([&] { ++ran; });
    MSG msg;
    int dispatched = 0;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
        ++dispatched;
    }
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(scripted::Failures().size(), 1u);  // the loop waited with nothing left to do
}

TEST_F(Windows, PeekMessageTakesOrLeavesWhatIsQueued) {
    HWND window = CreateShownWindow();
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    PostMessage(window, WM_USER, 1, 0);
    // PM_NOREMOVE leaves the message queued, so the following PM_REMOVE still takes it, and a
    // third peek finds the queue empty.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Windows, HandlesOfDestroyedWindowsAreRefused) {
    HWND window = CreateShownWindow();
    // Posted while the window lives, this message stays queued with a handle that is dead by the
    // time it is peeked.
    PostMessage(window, WM_USER, 0, 0);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(PostMessage(window, WM_USER, 0, 0));
    // SendMessage to a destroyed handle returns 0 without reaching any procedure.
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
    WindowLog().clear();
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessage(&msg), 0);  // queued before the end, never delivered
    EXPECT_TRUE(WindowLog().empty());
    // The buffer is filled with "x" first, so that the check of title[0] shows GetWindowText wrote
    // an empty string rather than leaving the buffer as it was.
    char title[8] = "x";
    EXPECT_EQ(GetWindowText(window, title, 8), 0);
    EXPECT_EQ(title[0], 0);
}

TEST_F(Windows, SetWindowTextChangesTheTitleInTheCodePage) {
    HWND window = CreateShownWindow();
    // The title is given as code-page bytes. The single byte \xe9 must reach Qt as the UTF-8 pair
    // \xc3\xa9 and come back from GetWindowText as the same single byte.
    SetWindowText(window, "Footlog 1.00 - [C:\\RUNS\\caf\xe9.FLG]");
    EXPECT_EQ(layer::WidgetOf(window)->windowTitle(),
              QString::fromUtf8("Footlog 1.00 - [C:\\RUNS\\caf\xc3\xa9.FLG]"));
    char title[80];
    GetWindowText(window, title, sizeof title);
    EXPECT_STREQ(title, "Footlog 1.00 - [C:\\RUNS\\caf\xe9.FLG]");
    EXPECT_EQ(WindowMessages(WM_SETTEXT).size(), 1u);  // through the procedure
}

TEST_F(Windows, APaletteChangeTellsEveryWindow) {
    HWND window = CreateShownWindow();
    WindowLog().clear();
    const QPalette old = QApplication::palette();
    QPalette changed = old;
    changed.setColor(QPalette::Window, Qt::darkCyan);
    // The palette is changed and restored at once. Each change may send its own WM_SYSCOLORCHANGE,
    // hence at least one rather than exactly one.
    QApplication::setPalette(changed);
    QApplication::setPalette(old);
    EXPECT_GE(WindowMessages(WM_SYSCOLORCHANGE).size(), 1u);
    DestroyWindow(window);
}

// What each window of the session test answers to WM_QUERYENDSESSION, and who was asked.
std::map<HWND, LRESULT> sessionAnswers;
// Windows in the order SESSIONPROC was asked, for checking that asking stops at the first no.
std::vector<HWND> askedToEnd;

// For WM_QUERYENDSESSION this answers from sessionAnswers, where 0 means no; every other message
// goes to DefWindowProc. operator[] inserts 0 for an unlisted window, which would therefore answer
// no.
LRESULT SESSIONPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_QUERYENDSESSION) return DefWindowProc(window, message, wParam, lParam);
    askedToEnd.push_back(window);
    return sessionAnswers[window];
}

TEST_F(Windows, TheEndOfTheSessionAsksTheWindowsUntilOneSaysNo) {
    // Zero-initialised, so only the procedure and the class name are set.
    WNDCLASS wc{};
    wc.lpfnWndProc = SESSIONPROC;
    wc.lpszClassName = "Session Test";
    RegisterClass(&wc);
    struct Case {
        LRESULT first, second;
        bool mayEnd;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        HWND first = CreateWindow("Session Test", "a", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        HWND second = CreateWindow("Session Test", "b", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        // A window that leaves the message to the default lets the session end.
        HWND plain = CreateShownWindow();
        // plain is left out of the map. Its own procedure answers it, so it never appears in
        // askedToEnd.
        sessionAnswers = {{first, c.first}, {second, c.second}};
        askedToEnd.clear();
        EXPECT_EQ(layer::SessionMayEnd(), c.mayEnd);
        // Every window is asked while all say yes; none after the first no.
        std::size_t noes = 0;
        // Which window is asked first is not fixed. For {0, 0}, whichever is asked first says no,
        // the other must not be asked, and noes is 1.
        for (HWND asked : askedToEnd) noes += sessionAnswers[asked] == 0 ? 1 : 0;
        if (c.mayEnd) {
            // Both Session Test windows are asked when both say yes; plain is not recorded.
            EXPECT_EQ(askedToEnd.size(), 2u);
            EXPECT_EQ(noes, 0u);
        } else {
            ASSERT_FALSE(askedToEnd.empty());
            EXPECT_EQ(sessionAnswers[askedToEnd.back()], 0);
            EXPECT_EQ(noes, 1u);
        }
        // Destroys all three windows in each case, so the next case asks only its own windows.
        for (HWND window : {first, second, plain}) DestroyWindow(window);
    }
}

}  // namespace
