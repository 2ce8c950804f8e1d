// The column heads of the lists that line their columns up with spaces: each head starts at
// the character where its column starts in the lines, in the lines' fixed-pitch font, on
// the screen and on paper alike.
#pragma once

#include <string>

#include "platform/platform.h"

struct ListHead {
    const char* text;
    int column;  // the character of a line where the column starts
};

// The heads as one line: each head's text at its column, spaces before it.
std::string FormatListHeads(const ListHead* heads, int count);

// Shows the heads over a list box of the dialog: the head control takes the head line and
// the list's font, and moves sideways to where the list draws its lines' text, so that
// every head stands over its column. It keeps its height and reaches the list's right side.
void PlaceListHeads(HWND dialog, int headId, int listId, HFONT listFont, const ListHead* heads, int count);
