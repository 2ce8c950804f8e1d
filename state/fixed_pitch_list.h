// The set-up every dialog with a list that lines its columns up with spaces shares (the
// browse list, the pick-run list, the All Years lists): one fixed-pitch font for its lists,
// made when the dialog opens and deleted when it ends, and each list's heads over its
// columns.
#pragma once

#include <initializer_list>

#include "platform/platform.h"
#include "state/list_heads.h"

// A list box of the dialog and the static control that carries its heads.
struct FixedPitchList {
    int listId;
    int headId;
    const ListHead* heads;
    int headCount;
};

// At WM_INITDIALOG: makes the font (CreateListFont), gives it to every list, then places
// every list's heads. Returns the font, which the dialog keeps until WM_DESTROY.
HFONT SetUpFixedPitchLists(HWND dialog, std::initializer_list<FixedPitchList> lists);
// At WM_DESTROY: deletes the font and forgets it.
void DeleteListFont(HFONT& font);
