// Bounded reading and writing of the text held in a run's memory block.
#include "db/block_text.h"

#include <cstring>

int GetBlockText(HGLOBAL block, char* buffer, int size) {
    // Nothing is written when there is no room, not even a NUL.
    if (!buffer || size <= 0) return 0;
    // The buffer is emptied before the lock, so a handle that cannot be locked still leaves an
    // empty, NUL-ended text.
    buffer[0] = 0;
    const auto* text = static_cast<const char*>(GlobalLock(block));
    if (!text) return 0;
    const DWORD blockSize = GlobalSize(block);
    int n = 0;
    while (n < size - 1 && static_cast<DWORD>(n) < blockSize && text[n]) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = 0;
    GlobalUnlock(block);
    return n;
}

void SetBlockText(HGLOBAL block, const char* text) {
    auto* field = static_cast<char*>(GlobalLock(block));
    if (!field) return;
    const DWORD blockSize = GlobalSize(block);
    // The whole field is zeroed first, so bytes left over from a longer earlier text read as
    // zeros. A null text leaves the block all zeros.
    std::memset(field, 0, blockSize);
    if (text && blockSize > 0) {
        DWORD n = 0;
        while (n < blockSize - 1 && text[n]) ++n;
        // At most blockSize - 1 bytes are copied, so the block always ends with at least one zero.
        std::memcpy(field, text, n);
    }
    GlobalUnlock(block);
}
