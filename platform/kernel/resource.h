// The shape of the program's resources. The data lives in res/; the layer finds it by name
// (in any case) through the tables that res/ defines at the end of this file.
#pragma once

#include <cstddef>
#include <span>

#include "platform/wintypes.h"

// One control of a dialog template. Positions and sizes are dialog units.
struct DialogItemTemplate {
    LPCSTR windowClass;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "SCROLLBAR"
    LPCSTR text;         // the text, or for an SS_ICON static the icon's name
    int id;
    int x, y, cx, cy;
    DWORD style;  // WS_* | BS_* / SS_* / ES_* / LBS_* / SBS_*; WS_CHILD | WS_VISIBLE implied
};

struct DialogTemplate {
    LPCSTR name;     // upper case, e.g. "CALENDAR"
    LPCSTR caption;  // nullptr or "" for none
    int x, y, cx, cy;
    DWORD style;      // WS_POPUP | WS_CAPTION | DS_MODALFRAME ...
    LPCSTR fontFace;  // nullptr: the system font
    int fontPoints;
    std::span<const DialogItemTemplate> items;
    // The push button that Esc and the caption's close button press: the answer that
    // changes nothing. 0: they send IDCANCEL, as the dialog manager always has.
    int cancelButton = 0;
    // What an assistive technology calls a dialog without a caption; nullptr: its first
    // static text.
    LPCSTR accessibleName = nullptr;
};

// A menu as a flat list in resource order. A popup opens a level: its items follow it at
// once. MF_END marks the last item of a level; on a popup it means the popup is the last of
// its own level, and that level ends after the popup's items.
constexpr UINT MF_END = 0x0080;
struct MenuItemTemplate {
    UINT flags;  // 0 for a command, MF_POPUP, MF_SEPARATOR, MF_HELP with MF_POPUP; | MF_END on the last item
                 // of a level
    UINT id;
    LPCSTR text;
};
struct MenuTemplate {
    LPCSTR name;
    std::span<const MenuItemTemplate> items;
};

// A bitmap resource: a device-independent bitmap without its file header
// (BITMAPINFOHEADER, colour table, pixel rows).
struct BitmapResource {
    LPCSTR name;
    std::span<const BYTE> bytes;
};

// An icon resource: a 32 x 32 picture, 32-bit BGRA rows from the top.
struct IconResource {
    LPCSTR name;
    std::span<const BYTE> bgra;
};

// Defined in res/.
std::span<const DialogTemplate> ProgramDialogs();
std::span<const MenuTemplate> ProgramMenus();
std::span<const BitmapResource> ProgramBitmaps();
std::span<const IconResource> ProgramIcons();
