// Moveable global memory blocks: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree and
// GlobalSize, with the count of live blocks and the injected allocation failure that tests
// use.
//
// A handle is a slot number with a generation in its high half. Freeing a block bumps the
// slot's generation, so a stale or made-up handle is recognised and refused instead of
// touching memory that belongs to another block. Blocks never really move; "moveable" only
// means that the program holds handles, not pointers, between messages.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/layer.h"

namespace {

struct Slot {
    BYTE* data = nullptr;
    DWORD size = 0;
    std::uint32_t generation = 1;
    int locks = 0;
    bool live = false;
};

struct Blocks {
    std::vector<Slot> entries;
    std::vector<std::uint32_t> freeEntries;
    int live = 0;
};

Blocks& AllBlocks() {
    static Blocks blocks;
    return blocks;
}

HGLOBAL HandleOf(std::uint32_t index, std::uint32_t generation) {
    return static_cast<HGLOBAL>((static_cast<std::uint64_t>(generation) << 32) | (index + 1u));
}

// The live slot behind a handle, or nullptr for anything else.
Slot* SlotOf(HGLOBAL block) {
    const auto value = static_cast<std::uint64_t>(block);
    const auto index = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(value >> 32);
    auto& blocks = AllBlocks();
    if (index == 0 || index > blocks.entries.size()) return nullptr;
    Slot& slot = blocks.entries[index - 1];
    if (!slot.live || slot.generation != generation) return nullptr;
    return &slot;
}

// Counts down an injected failure; true when this allocation is the one that fails.
bool InjectedFailure() {
    int& countdown = layer::Script().failAllocIn;
    if (countdown <= 0) return false;
    return --countdown == 0;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    if (InjectedFailure()) return NULL_HGLOBAL;
    // Every block starts zero-filled, asked for or not: nothing reads leftover memory.
    auto* data = static_cast<BYTE*>(std::calloc(bytes ? bytes : 1, 1));
    if (!data) return NULL_HGLOBAL;

    auto& blocks = AllBlocks();
    std::uint32_t index;
    if (!blocks.freeEntries.empty()) {
        index = blocks.freeEntries.back();
        blocks.freeEntries.pop_back();
    } else {
        index = static_cast<std::uint32_t>(blocks.entries.size());
        blocks.entries.emplace_back();
    }
    Slot& slot = blocks.entries[index];
    slot.data = data;
    slot.size = bytes;
    slot.locks = 0;
    slot.live = true;
    ++blocks.live;
    return HandleOf(index, slot.generation);
}

void* GlobalLock(HGLOBAL block) {
    Slot* slot = SlotOf(block);
    if (!slot) return nullptr;
    ++slot->locks;
    return slot->data;
}

// Nonzero while the block stays locked, 0 once the last lock is gone (or for a bad handle).
BOOL GlobalUnlock(HGLOBAL block) {
    Slot* slot = SlotOf(block);
    if (!slot || slot->locks == 0) return FALSE;
    --slot->locks;
    return slot->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    Slot* slot = SlotOf(block);
    if (!slot) return block;
    std::free(slot->data);
    slot->data = nullptr;
    slot->size = 0;
    slot->locks = 0;
    slot->live = false;
    ++slot->generation;
    if (slot->generation == 0) slot->generation = 1;
    auto& blocks = AllBlocks();
    blocks.freeEntries.push_back(static_cast<std::uint32_t>(slot - blocks.entries.data()));
    --blocks.live;
    return NULL_HGLOBAL;
}

DWORD GlobalSize(HGLOBAL block) {
    Slot* slot = SlotOf(block);
    return slot ? slot->size : 0;
}

namespace scripted {
int LiveBlocks() { return AllBlocks().live; }
}  // namespace scripted
