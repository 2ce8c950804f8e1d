// Menus: built from the flat resource list as a real menu bar, grayed and checked by id,
// Help at the right end, a chosen item posting WM_COMMAND.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSet>
#include <QToolButton>

#include "platform/layer.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// Each MF_POPUP entry opens a popup that holds the entries after it, and an entry with MF_END
// closes the innermost open popup. Here "Statistics*..." closes Print, "E&xit" closes File, and
// the Help popup's own MF_END marks it as the last title on the bar.
const MenuItemTemplate kItems[] = {
    {MF_POPUP, 0, "&File"},
    {0, 101, "&Open..."},
    {0, 102, "&Close"},
    {MF_POPUP, 0, "&Print"},
    {0, 117, "Main visual*..."},
    {MF_END, 118, "Statistics*..."},
    {MF_SEPARATOR, 0, ""},
    {MF_END, 103, "E&xit"},
    {MF_POPUP, 0, "&Visuals*"},
    {0, 113, "Pace graph*"},
    {MF_END, 111, "Distance graph*"},
    {MF_POPUP | MF_HELP | MF_END, 0, "&Help"},
    {0, 107, "On-Line Documentation"},
    {MF_END, 122, "Legalese"},
};
// The name is in capitals while the window class asks for "TestMenu". The lookup ignores case, as
// the last test checks.
const MenuTemplate kMenu = {"TESTMENU", kItems};

class Menus : public testing::Test {
protected:
    // The menu is added before the window is made, because the class names it through
    // lpszMenuName. The window procedure logs every message into WindowLog, which WindowMessages
    // later searches for WM_COMMAND.
    void SetUp() override {
        scripted::AddTestMenu(kMenu);
        RegisterWindowClass();
        WNDCLASS wc{};
        wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            WindowLog().push_back({m, wp, lp});
            return DefWindowProc(w, m, wp, lp);
        };
        wc.lpszMenuName = "TestMenu";
        wc.lpszClassName = "Footlog Menu Test";
        RegisterClass(&wc);
        window = CreateWindow("Footlog Menu Test", "Menus", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        // The bar comes from the QMainWindow behind the window; the cast takes the widget to be
        // one.
        bar = static_cast<QMainWindow*>(layer::WidgetOf(window))->menuBar();
    }
    // Opens the popup as a user would, which makes its items, and closes it again.
    static void Open(QMenu* popup) {
        popup->popup(QPoint(0, 0));
        popup->hide();
    }
    // Every popup, the nested ones from their parents.
    void OpenEveryPopup() {
        // Opening a popup makes its nested popups, so passes repeat until one finds nothing new.
        // The first pass opens File, Visuals and Help, which makes Print; the second opens Print;
        // the third finds none. `opened` keeps any popup from being opened twice, even across
        // calls.
        for (bool more = true; more;) {
            more = false;
            for (QMenu* popup : bar->findChildren<QMenu*>())
                if (!opened.contains(popup)) {
                    opened.insert(popup);
                    Open(popup);
                    more = true;
                }
        }
    }
    QAction* Action(const QString& text) {
        OpenEveryPopup();
        return Made(text);
    }
    // The item's action if it has been made, without opening anything.
    QAction* Made(const QString& text) {
        for (QAction* a : bar->findChildren<QAction*>())
            if (a->text() == text) return a;
        return nullptr;
    }
    static QStringList Items(QMenu* popup) {
        QStringList items;
        // Separators show as "-", so an expected list can place them.
        for (QAction* a : popup->actions()) items << (a->isSeparator() ? QString("-") : a->text());
        return items;
    }
    HWND window = nullptr;
    QMenuBar* bar = nullptr;
    QSet<QMenu*> opened;
};

TEST_F(Menus, TheClassMenuIsARealMenuBarInResourceOrder) {
    ASSERT_NE(GetMenu(window), nullptr);
    QStringList titles;
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Visuals*", "&Help"}));
    QMenu* file = bar->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    OpenEveryPopup();
    EXPECT_EQ(Items(file), (QStringList{"&Open...", "&Close", "&Print", "-", "E&xit"}));
    ASSERT_NE(Action("Statistics*..."), nullptr);
    EXPECT_NE(Action("Statistics*...")->parent(), file);  // inside the Print popup
}

// A popup's items are made when it first shows, once, with the state the program gave them
// before; the menu bar's titles are there from the start.
TEST_F(Menus, APopupsItemsAreMadeWhenItFirstShowsWithTheStateGivenBefore) {
    HMENU menu = GetMenu(window);
    // The titles exist before any popup opens, but no item does yet.
    EXPECT_EQ(bar->actions().size(), 4);  // three titles and the separator before Help
    EXPECT_EQ(Made("&Open..."), nullptr);
    // The state is kept and given to the item once its popup is made, as the checks after Open
    // show.
    EXPECT_EQ(EnableMenuItem(menu, 101, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 118, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(CheckMenuItem(menu, 113, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), MF_GRAYED);

    QMenu* file = bar->actions()[0]->menu();
    Open(file);
    // A second opening must not make the items again; Items would then list ten.
    Open(file);
    EXPECT_EQ(Items(file), (QStringList{"&Open...", "&Close", "&Print", "-", "E&xit"}));
    ASSERT_NE(Made("&Open..."), nullptr);
    EXPECT_FALSE(Made("&Open...")->isEnabled());
    EXPECT_TRUE(Made("&Close")->isEnabled());
    EXPECT_EQ(Made("Statistics*..."), nullptr);  // the nested popup waits for its own showing
    Open(Made("&Print")->menu());
    ASSERT_NE(Made("Statistics*..."), nullptr);
    EXPECT_FALSE(Made("Statistics*...")->isEnabled());

    QMenu* visuals = bar->actions()[1]->menu();
    Open(visuals);
    EXPECT_EQ(Items(visuals), (QStringList{"Pace graph*", "Distance graph*"}));
    EXPECT_TRUE(Made("Pace graph*")->isChecked());
    EXPECT_FALSE(Made("Distance graph*")->isChecked());
    EXPECT_EQ(Made("E&xit")->parent(), file);
}

TEST_F(Menus, HelpStandsAtTheRightEndOfTheBar) {
    bar->adjustSize();
    // Index 1 is Visuals, because index 2 is the separator placed before Help.
    const QRect visuals = bar->actionGeometry(bar->actions()[1]);
    const QRect help = bar->actionGeometry(bar->actions().last());
    // A gap of more than 50 pixels shows Help pushed to the right end, not just placed after
    // Visuals.
    EXPECT_GT(help.left(), visuals.right() + 50);
    EXPECT_GE(help.right(), bar->width() - 20);
}

TEST_F(Menus, ANarrowWindowShowsTheOverflowButtonWithTheStylesIcon) {
    // The icon is made only when the button is drawn; it must then be the desktop style's.
    auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    // The bar's style is the program's proxy; the expected icon comes from the desktop style it
    // wraps.
    const auto* program = dynamic_cast<const QProxyStyle*>(bar->style());
    ASSERT_NE(program, nullptr);
    const QImage expected =
        program->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(overflow->icon().pixmap(16).toImage(), expected);

    // At 90 pixels the three titles no longer fit.
    bar->resize(90, bar->height());
    EXPECT_TRUE(overflow->isVisible());  // the menus no longer fit
}

TEST_F(Menus, ItemsAreGrayedAndCheckedByIdAndTellTheirPreviousState) {
    HMENU menu = GetMenu(window);
    struct Case {
        UINT id;
        UINT enable;
        UINT previous;
        bool enabled;
    } cases[] = {
        {101, MF_GRAYED, MF_ENABLED, false},
        {101, MF_GRAYED, MF_GRAYED, false},
        {101, MF_ENABLED, MF_GRAYED, true},
        {118, MF_GRAYED, MF_ENABLED, false},  // an item inside a nested popup
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnableMenuItem(menu, c.id, MF_BYCOMMAND | c.enable), c.previous) << c.id;
        // Only the gray bit is compared, since the returned state may carry other flags.
        EXPECT_EQ(GetMenuState(menu, c.id, MF_BYCOMMAND) & MF_GRAYED, c.enable) << c.id;
    }
    EXPECT_FALSE(Action("Statistics*...")->isEnabled());
    EXPECT_TRUE(Action("&Open...")->isEnabled());

    EXPECT_EQ(CheckMenuItem(menu, 113, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // 111 was never checked, so unchecking it reports MF_UNCHECKED.
    EXPECT_EQ(CheckMenuItem(menu, 111, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 113, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
    EXPECT_TRUE(Action("Pace graph*")->isChecked());
    EXPECT_FALSE(Action("Distance graph*")->isChecked());
    EXPECT_EQ(GetMenuState(menu, 113, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 113, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_FALSE(Action("Pace graph*")->isChecked());

    // An id that no item has gives -1 from all three calls.
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), static_cast<UINT>(-1));
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    DrawMenuBar(window);
}

TEST_F(Menus, AChosenItemPostsItsCommand) {
    // Triggering the action is what a user's choice does; the command waits in the queue until it
    // is dispatched.
    Action("Legalese")->trigger();
    EXPECT_TRUE(WindowMessages(WM_COMMAND).empty());  // posted, not sent
    MSG msg;
    // The one posted message is taken off the queue and handed to the window procedure, which logs
    // it.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessage(&msg);
    auto commands = WindowMessages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // wParam carries the chosen item's id, and lParam is zero, as for any menu command.
    EXPECT_EQ(commands[0].wParam, 122u);
    EXPECT_EQ(commands[0].lParam, 0);
}

TEST_F(Menus, MenusAreFoundInAnyCaseAndUnknownOnesAreNot) {
    // "testmenu" finds "TESTMENU", and a window of null has no menu.
    EXPECT_NE(LoadMenu(nullptr, "testmenu"), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, "NOMENU"), nullptr);
    EXPECT_EQ(GetMenu(nullptr), nullptr);
}

}  // namespace
