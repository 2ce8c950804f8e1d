// A dialog procedure's WM_PAINT, frameless dialogs, the system menu's Close, and modeless
// dialogs run from the program's own PeekMessage loop as a print job does.
#include <gtest/gtest.h>

#include <QWidget>

#include "dialog_fixture.h"
#include "platform/layer.h"

using namespace fixture;

namespace {

// clang-format off
const DialogItemTemplate kBrowseItems[] = {
    {"LISTBOX", "", 101, 3, 11, 292, 136, LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
    {"BUTTON", "I'm done", 102, 130, 153, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// WS_THICKFRAME gives the dialog a sizing border. 101 is the list and 102 the default button.
const DialogTemplate kSizable = {"SIZABLE", "Browse", 8, 19, 296, 169,
                                 WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_THICKFRAME, nullptr, 0, kBrowseItems};
// clang-format on

class DialogPaint : public testing::Test {
protected:
    // Register gives every test an empty log, no hook and an init result of TRUE.
    void SetUp() override { Register(); }
};

TEST_F(DialogPaint, TheProcedurePaintsWithBeginPaintAfterItsInitDialog) {
    PAINTSTRUCT seen{};
    int paints = 0;
    // The hook counts the paints, keeps the last PAINTSTRUCT and sets a label's text in the middle
    // of painting.
    before = [&](HWND dialog, UINT message, WPARAM, LPARAM, BOOL& result) {
        if (message != WM_PAINT) return false;
        ++paints;
        PAINTSTRUCT ps;
        BeginPaint(dialog, &ps);
        seen = ps;
        // Setting a text while painting must not start an endless round of paints.
        SetDlgItemText(dialog, LABEL, "painted");
        EndPaint(dialog, &ps);
        // Returning true with a FALSE result stops TESTPROC's switch but leaves the message
        // unhandled for the dialog.
        result = FALSE;  // the usual painting goes on
        return true;
    };
    // Checks that the first paint's rcPaint covers the whole client, with its right and bottom
    // equal to the client's.
    scripted::ScriptDialog("TESTDIALOG", {scripted::Inspect([&](HWND dialog) {
                                              EXPECT_GE(paints, 1);  // steps run after the first paint
                                              RECT client;
                                              GetClientRect(dialog, &client);
                                              EXPECT_EQ(seen.rcPaint.right, client.right);
                                              EXPECT_EQ(seen.rcPaint.bottom, client.bottom);
                                              char text[16];
                                              GetDlgItemText(dialog, LABEL, text, sizeof text);
                                              EXPECT_STREQ(text, "painted");
                                          }),
                                          scripted::Click(DONE)});
    EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), 7);
    // WM_INITDIALOG must be received before any WM_PAINT.
    EXPECT_EQ(Log().front().message, WM_INITDIALOG);
    // The loose bound of 20 catches SetDlgItemText in the paint handler setting off repaint after
    // repaint.
    EXPECT_LT(paints, 20);
}

TEST_F(DialogPaint, ADialogWithoutCaptionIsFramelessWithABorder) {
    // Without a caption the frame widget is frameless and draws its own border, so it is wider
    // than the client.
    scripted::ScriptDialog("NOCAPTION", {scripted::Inspect([](HWND dialog) {
                                             QWidget* frame = layer::WidgetOf(dialog);
                                             EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
                                             RECT client;
                                             GetClientRect(dialog, &client);
                                             EXPECT_GT(frame->width(), client.right);  // the border
                                         }),
                                         scripted::PressEscape()});
    DialogBox(nullptr, "NOCAPTION", nullptr, TESTPROC);
    scripted::ScriptDialog("TESTDIALOG", {scripted::Inspect([](HWND dialog) {
                                              QWidget* frame = layer::WidgetOf(dialog);
                                              EXPECT_FALSE(frame->windowFlags() & Qt::FramelessWindowHint);
                                              EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
                                              GetSystemMenu(dialog, FALSE);
                                              // Graying SC_CLOSE in the system menu must take the
                                              // close button off the captioned frame.
                                              EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE,
                                                             MF_GRAYED);
                                              EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
                                              // The log is cleared so that only messages caused by
                                              // close() are checked. With Close grayed no IDCANCEL
                                              // arrives, unlike the ungrayed case in dialog_test.
                                              Log().clear();
                                              frame->close();  // a grayed Close does nothing
                                              EXPECT_TRUE(Only(WM_COMMAND).empty());
                                          }),
                                          scripted::Click(DONE)});
    EXPECT_EQ(DialogBox(nullptr, "TESTDIALOG", nullptr, TESTPROC), 7);
}

// The print job's pattern: a modeless dialog whose procedure ends it, and a loop of
// PeekMessage with IsDialogMessage that stops once the dialog is gone.
TEST_F(DialogPaint, AModelessDialogRunsItsStepsFromTheProgramsLoop) {
    // Each step is paired with the id of the one WM_COMMAND it must cause. Enter is expected to
    // give 101 even though this template has no default push button.
    struct Case {
        scripted::Step step;
        int command;
    } cases[] = {
        {scripted::Click(101), 101}, {scripted::PressEnter(), 101}, {scripted::PressEscape(), IDCANCEL}};
    for (const Case& c : cases) {
        Log().clear();
        // Static so that the hook, which captures nothing, can clear it; the message loop below
        // watches it for the dialog's end.
        static HWND progress;
        // Any WM_COMMAND destroys the dialog and reports it handled, as the print job's procedure
        // does.
        before = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL& result) {
            if (message != WM_COMMAND) return false;
            DestroyWindow(dialog);
            progress = nullptr;
            result = TRUE;
            return true;
        };
        scripted::ScriptDialog("MODELESS", {c.step});
        // The lowercase name still finds "MODELESS", which the test relies on.
        progress = CreateDialog(nullptr, "Modeless", nullptr, TESTPROC);
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(layer::WidgetOf(progress)->isVisible());  // WS_VISIBLE: shown at once
        // The scripted step has not run at creation; it runs only once the loop below pumps
        // messages.
        EXPECT_TRUE(Only(WM_COMMAND).empty());
        MSG msg;
        // Up to three rounds of draining the queue. Both loops test progress first, so once the
        // hook destroys the dialog IsDialogMessage is never handed the dead handle.
        for (int round = 0; progress && round < 3; ++round)
            while (progress && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                if (!IsDialogMessage(progress, &msg)) DispatchMessage(&msg);
        EXPECT_EQ(progress, nullptr);
        ASSERT_EQ(Only(WM_COMMAND).size(), 1u);
        EXPECT_EQ(LOWORD(Only(WM_COMMAND)[0].wParam), c.command);
        // The last message is the WM_DESTROY sent by DestroyWindow inside the hook.
        EXPECT_EQ(Log().back().message, WM_DESTROY);
        EXPECT_TRUE(scripted::Failures().empty());
    }
}

TEST_F(DialogPaint, ASizingBorderLetsTheDialogGrowWhileItsControlsStay) {
    scripted::AddTestDialog(kSizable);
    scripted::ScriptDialog("SIZABLE", {scripted::Inspect([](HWND dialog) {
                                           QWidget* frame = layer::WidgetOf(dialog);
                                           QWidget* list = layer::WidgetOf(GetDlgItem(dialog, 101));
                                           const QRect before = list->geometry();
                                           RECT small;
                                           GetClientRect(dialog, &small);
                                           // Growing the frame by 100 by 50 pixels must grow the
                                           // client by exactly that much, with no change to the
                                           // list's geometry.
                                           frame->resize(frame->width() + 100, frame->height() + 50);
                                           RECT large;
                                           GetClientRect(dialog, &large);
                                           EXPECT_EQ(large.right, small.right + 100);
                                           EXPECT_EQ(large.bottom, small.bottom + 50);
                                           EXPECT_EQ(list->geometry(), before);
                                       }),
                                       scripted::PressEnter()});
    // Enter presses default button 102, which TESTPROC does not handle; the hook ends the dialog
    // with 0.
    before = [](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL& result) {
        if (message != WM_COMMAND || LOWORD(wParam) != 102) return false;
        result = EndDialog(dialog, 0);
        return true;
    };
    EXPECT_EQ(DialogBox(nullptr, "Sizable", nullptr, TESTPROC), 0);
}

TEST_F(DialogPaint, ADisabledDialogTakesNoClicks) {
    HWND dialog = CreateDialog(nullptr, "MODELESS", nullptr, TESTPROC);
    EnableWindow(dialog, FALSE);
    // The Click step is called directly on the handle, outside any script. A disabled dialog must
    // not turn it into a WM_COMMAND.
    scripted::Click(101)(dialog);
    EXPECT_TRUE(Only(WM_COMMAND).empty());
    EnableWindow(dialog, TRUE);
    // Once re-enabled, the same click gives one WM_COMMAND; TESTPROC ignores 101, so the dialog
    // stays open.
    scripted::Click(101)(dialog);
    EXPECT_EQ(Only(WM_COMMAND).size(), 1u);
    // A null dialog and a null message are rejected with FALSE.
    EXPECT_EQ(IsDialogMessage(nullptr, nullptr), FALSE);
    DestroyWindow(dialog);
}

TEST_F(DialogPaint, MessagesPostedToADialogGoThroughIsDialogMessage) {
    HWND dialog = CreateDialog(nullptr, "MODELESS", nullptr, TESTPROC);
    // A message posted to the dialog is taken by IsDialogMessage and reaches the procedure.
    PostMessage(dialog, WM_USER + 5, 1, 2);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(IsDialogMessage(dialog, &msg));
    EXPECT_EQ(Only(WM_USER + 5).size(), 1u);
    // A message posted with a null window belongs to the thread, so IsDialogMessage must leave it
    // for the caller.
    PostMessage(nullptr, WM_USER + 6, 0, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(IsDialogMessage(dialog, &msg));  // not the dialog's
    // SetWindowText on a dialog must show up as its frame widget's title.
    SetWindowText(dialog, "Footlog 1.00");
    EXPECT_EQ(layer::WidgetOf(dialog)->windowTitle(), "Footlog 1.00");
    DestroyWindow(dialog);
}

}  // namespace
