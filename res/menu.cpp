// The main window's menu. Stars mark the commands that work on the view window.
#include "platform/kernel/resource.h"

namespace {
// MF_END marks the last item of each popup. On "&Help" it also ends the menu bar, and MF_HELP
// moves that popup to the right. Miles and Kilometres show a radio mark rather than a check. Lines
// with flags 0 are plain commands.
const MenuItemTemplate kMainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, 101, "&Open..."},
    {0, 102, "&Close"},
    {0, 109, "&Save"},
    {0, 110, "Save &As..."},
    {0, 123, "&Import Runs..."},
    {0, 127, "Import Fol&der..."},
    {0, 124, "&Export Runs..."},
    {MF_POPUP, 0, "&Print"},
    {0, 117, "&Main visual*..."},
    {0, 118, "&Statistics*..."},
    {0, 119, "&Database list*..."},
    {MF_END, 142, "&All Years"},
    {MF_SEPARATOR, 0, nullptr},
    {0, 103, "E&xit"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 108, "About &FOOTLOG..."},
    {MF_POPUP, 0, "&Data"},
    {0, 105, "&Calendar..."},
    {0, 114, "&Browse*..."},
    {0, 116, "&Statistics*..."},
    {MF_END, 140, "&All Years..."},
    {MF_POPUP, 0, "&Visuals*"},
    {0, 113, "&Pace graph*"},
    {0, 111, "&Distance graph*"},
    {0, 112, "&Training lapse graph*"},
    {0, 141, "&Years Graph"},
    {MF_SEPARATOR, 0, nullptr},
    {MFT_RADIOCHECK, 125, "&Miles"},
    {MFT_RADIOCHECK, 126, "&Kilometres"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 115, "C&onfigure..."},
    {MF_POPUP | MF_HELP | MF_END, 0, "&Help"},
    {0, 107, "&On-Line Documentation"},
    {0, 120, "&Help on Help"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 122, "&Legalese"},
};
// One menu, named "MAINMENU", over the table above.
const MenuTemplate kMenus[] = {{"MAINMENU", kMainMenu}};
}  // namespace

// The span points at a namespace-scope array with static storage, so it stays valid for the whole
// program.
std::span<const MenuTemplate> ProgramMenus() { return kMenus; }
