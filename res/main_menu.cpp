// The main window's menu resource, built from the table of res/main_menu.h.
#include "res/main_menu.h"

#include <array>
#include <cstddef>

namespace {
// The table's line count, so the array below is sized by MAIN_MENU at compile time.
constexpr std::size_t MAIN_MENU_ITEMS = sizeof MAIN_MENU / sizeof MAIN_MENU[0];

// Copies each line's flags, id and text and drops the rule, which a menu resource has no field
// for. It is evaluated at compile time.
constexpr std::array<MenuItemTemplate, MAIN_MENU_ITEMS> MenuResource() {
    std::array<MenuItemTemplate, MAIN_MENU_ITEMS> items{};
    for (std::size_t i = 0; i < MAIN_MENU_ITEMS; ++i)
        items[i] = {MAIN_MENU[i].flags, MAIN_MENU[i].id, MAIN_MENU[i].text};
    return items;
}

constexpr std::array<MenuItemTemplate, MAIN_MENU_ITEMS> kMainMenu = MenuResource();
const MenuTemplate kMenus[] = {{"MAINMENU", kMainMenu}};
}  // namespace

std::span<const MenuTemplate> ProgramMenus() { return kMenus; }
