// Reading a run's text block into a buffer of the caller, never past the block's end.
#pragma once

#include "platform/kernel.h"

// Copies the block's text (up to its first NUL, at most size - 1 bytes and never beyond
// the block) into buffer and ends it with a NUL. An unreadable block gives "".
void ReadBlockText(HGLOBAL block, char* buffer, int size);
