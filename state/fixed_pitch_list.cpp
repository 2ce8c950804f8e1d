// The shared set-up of the dialogs' fixed-pitch lists.
#include "state/fixed_pitch_list.h"

#include "state/list_font.h"

HFONT SetUpFixedPitchLists(HWND dialog, std::initializer_list<FixedPitchList> lists) {
    const HFONT font = CreateListFont(dialog);
    for (const FixedPitchList& list : lists)
        SendDlgItemMessage(dialog, list.listId, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The heads are placed once every list has its font, since a head follows its list's lines.
    for (const FixedPitchList& list : lists)
        PlaceListHeads(dialog, list.headId, list.listId, font, list.heads, list.headCount);
    return font;
}

void DeleteListFont(HFONT& font) {
    DeleteObject(font);
    font = nullptr;
}
