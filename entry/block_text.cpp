// A date or notes block read from a foreign file may hold no NUL; every reader here stops
// at the block's end.
#include "entry/block_text.h"

#include <cstring>

void ReadBlockText(HGLOBAL block, char* buffer, int size) {
    if (size <= 0) return;
    buffer[0] = 0;
    const char* text = static_cast<const char*>(GlobalLock(block));
    if (!text) return;
    std::size_t limit = GlobalSize(block);
    if (limit > static_cast<std::size_t>(size - 1)) limit = static_cast<std::size_t>(size - 1);
    const std::size_t length = strnlen(text, limit);
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
    GlobalUnlock(block);
}
