// Menus from MenuTemplate resources, shown as a real QMenuBar with QMenus and QActions (so
// Alt and the '&' mnemonics work and the desktop's accessibility sees them). A chosen item
// posts WM_COMMAND with its id to the window. The program grays and checks items by id.
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <memory>

#include "platform/user/window_internal.h"

namespace {

std::vector<std::unique_ptr<HMENU__>>& Menus() {
    static std::vector<std::unique_ptr<HMENU__>> menus;
    return menus;
}

bool registered = [] {
    layer::OnReset([] { Menus().clear(); });
    return true;
}();

HMENU LiveMenu(HMENU menu) {
    for (auto& m : Menus())
        if (m.get() == menu) return menu;
    return nullptr;
}

HMENU NewMenu() {
    Menus().push_back(std::make_unique<HMENU__>());
    return Menus().back().get();
}

HMENU__::Item* FindItem(HMENU menu, UINT id) {
    if (!LiveMenu(menu)) return nullptr;
    for (auto& item : menu->items)
        if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id) return &item;
    return nullptr;
}

void Apply(const HMENU__::Item& item) {
    if (!item.action) return;
    item.action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    item.action->setCheckable(true);
    item.action->setChecked(item.flags & MF_CHECKED);
    // A radio item shows its empty mark while another of its choice is checked.
    if (!(item.flags & (MF_CHECKED | MFT_RADIOCHECK))) item.action->setCheckable(false);
}

std::size_t Build(HMENU menu, QWidget* level, std::size_t index, int depth);

// Passes over one level of the menu from items[index...], up to the item marked MF_END,
// giving each item its depth; where the next level begins.
std::size_t Skip(HMENU menu, std::size_t index, int depth) {
    auto& items = menu->items;
    while (index < items.size()) {
        const std::size_t at = index++;
        items[at].level = depth;
        if (items[at].flags & MF_POPUP) index = Skip(menu, index, depth + 1);
        if (items[at].flags & MF_END) break;
    }
    return index;
}

// A popup's items are made when it is first about to show (by a click, its mnemonic or the
// desktop's own menu bar), not with the window: nothing of them is in the window's first
// frame, and making them took a third of the window's making. Until then their state lives
// in the items alone, and the popup's making applies it.
void BuildWhenShown(HMENU menu, QMenu* popup, std::size_t index, int depth) {
    QObject::connect(
        popup, &QMenu::aboutToShow, popup,
        [menu, popup, index, depth] {
            if (LiveMenu(menu)) Build(menu, popup, index, depth);
        },
        Qt::SingleShotConnection);
}

// Builds one level of the menu from items[index...], up to the item marked MF_END; the
// levels below it wait for their popups to show.
std::size_t Build(HMENU menu, QWidget* level, std::size_t index, int depth) {
    auto& items = menu->items;
    auto* bar = qobject_cast<QMenuBar*>(level);
    auto* popup = qobject_cast<QMenu*>(level);
    QActionGroup* choice = nullptr;  // the radio items in a row so far
    while (index < items.size()) {
        const std::size_t at = index++;
        if (!(items[at].flags & MFT_RADIOCHECK)) choice = nullptr;
        if (items[at].flags & MF_SEPARATOR) {
            if (popup) items[at].action = popup->addSeparator();
        } else if (items[at].flags & MF_POPUP) {
            auto* sub = new QMenu(items[at].text, level);
            if (bar && (items[at].flags & MF_HELP)) bar->addSeparator();
            if (bar)
                bar->addMenu(sub);
            else
                popup->addMenu(sub);
            items[at].action = sub->menuAction();
            BuildWhenShown(menu, sub, index, depth + 1);
            index = Skip(menu, index, depth + 1);
        } else {
            QAction* action = bar ? bar->addAction(items[at].text) : popup->addAction(items[at].text);
            const UINT id = items[at].id;
            HWND window = menu->window;
            QObject::connect(action, &QAction::triggered, action,
                             [window, id] { PostMessage(window, WM_COMMAND, id, 0); });
            if (items[at].flags & MFT_RADIOCHECK) {
                if (!choice) choice = new QActionGroup(level);
                action->setActionGroup(choice);
            }
            items[at].action = action;
            Apply(items[at]);
        }
        items[at].level = depth;
        if (items[at].flags & MF_END) break;
    }
    return index;
}

}  // namespace

namespace layer {

void AttachMenu(HWND window, HMENU menu) {
    if (!Live(window) || !LiveMenu(menu)) return;
    auto* frame = qobject_cast<QMainWindow*>(window->widget.data());
    if (!frame) return;
    window->menu = menu;
    menu->window = window;
    // The program's style sets what follows a separator at the bar's right end: that is
    // where the platform shows the Help popup.
    auto* bar = new QMenuBar(frame);
    Build(menu, bar, 0, 0);
    frame->setMenuBar(bar);
}

}  // namespace layer

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    const MenuTemplate* t = layer::FindMenuTemplate(name);
    if (!t) return nullptr;
    HMENU menu = NewMenu();
    for (const MenuItemTemplate& item : t->items) {
        HMENU__::Item entry;
        entry.flags = item.flags;
        entry.id = item.id;
        entry.text = layer::FromAnsi(item.text);
        menu->items.push_back(entry);
    }
    return menu;
}

HMENU GetMenu(HWND window) {
    if (!layer::Live(window)) return nullptr;
    return LiveMenu(window->menu);
}

UINT EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    if (LiveMenu(menu) && menu->systemMenu) {
        // The system menu has one item the program changes: Close.
        if (id != SC_CLOSE || !layer::Live(menu->window)) return static_cast<UINT>(-1);
        HWND window = menu->window;
        const UINT previous = window->closable ? MF_ENABLED : MF_GRAYED;
        window->closable = !(flags & (MF_GRAYED | MF_DISABLED));
        if (QWidget* w = window->widget;
            w && (w->windowFlags() & Qt::WindowCloseButtonHint) && !window->closable) {
            const bool visible = w->isVisible();
            w->setWindowFlag(Qt::WindowCloseButtonHint, false);
            if (visible) w->show();
        }
        return previous;
    }
    HMENU__::Item* item = FindItem(menu, id);
    if (!item) return static_cast<UINT>(-1);
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    Apply(*item);
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    HMENU__::Item* item = FindItem(menu, id);
    if (!item) return static_cast<DWORD>(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    Apply(*item);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT id, UINT) {
    HMENU__::Item* item = FindItem(menu, id);
    if (!item) return static_cast<UINT>(-1);
    return item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}

// Qt shows every change at once.
void DrawMenuBar(HWND) {}

HMENU GetSystemMenu(HWND window, BOOL) {
    if (!layer::Live(window) || window->kind == HWND__::Control) return nullptr;
    // System menus of windows that are gone go with them.
    auto& menus = Menus();
    menus.erase(std::remove_if(menus.begin(), menus.end(),
                               [](const auto& m) { return m->systemMenu && !layer::Live(m->window); }),
                menus.end());
    for (auto& m : menus)
        if (m->systemMenu && m->window == window) return m.get();
    HMENU menu = NewMenu();
    menu->systemMenu = true;
    menu->window = window;
    return menu;
}
