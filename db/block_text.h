// Safe access to the text of a run's date or notes block. A block from a foreign file may
// hold no NUL at all, so every reader copies the text out through GetBlockText, which
// never reads past the block's end and always ends its copy with a NUL.
#pragma once

#include "platform/platform.h"

// Copies the block's text into buffer (size bytes): up to the block's first NUL, its end or
// size - 1 characters, whichever comes first, then a NUL. Returns the length of the copy;
// a bad handle gives an empty text.
int GetBlockText(HGLOBAL block, char* buffer, int size);
// Writes text as the block's whole field: the text, cut to the block's size - 1, then
// zeros to the block's end.
void SetBlockText(HGLOBAL block, const char* text);
