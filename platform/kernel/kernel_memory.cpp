// Moveable global memory blocks: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree and
// GlobalSize, with the count of live blocks and the injected allocation failure that tests
// use.
//
// A handle is a slot number with a generation in its high half. Freeing a block bumps the
// slot's generation, so a stale or made-up handle is recognised and refused instead of
// touching memory that belongs to another block. Blocks never really move; "moveable" only
// means that the program holds handles, not pointers, between messages.
//
// The program's blocks are small (11 and 255 bytes, two per run) and come and go by the
// thousand when a database is opened and closed, so freed small blocks are kept for the next
// allocation of the same size instead of going back to the C library each time, and new
// ones are cut from larger pieces, a calloc for many blocks: opening a database of a few
// hundred runs at start no longer costs two callocs a run. Under the
// address sanitizer every block goes back at once, so that a use after free is caught, and
// the table hides its pointers from the leak checker: a block the program never frees is
// then reported as a leak, with the stack of its GlobalAlloc, instead of staying reachable
// through the table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/layer.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define FOOTLOG_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOOTLOG_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(FOOTLOG_ADDRESS_SANITIZER)
constexpr bool KEEP_FREED = false;
constexpr std::uintptr_t HIDE_POINTER = ~std::uintptr_t{0};
#else
constexpr bool KEEP_FREED = true;
constexpr std::uintptr_t HIDE_POINTER = 0;
#endif

struct Slot {
    std::uintptr_t hiddenData = HIDE_POINTER;  // the block's memory, hidden as above
    DWORD size = 0;
    std::uint32_t generation = 1;
    int locks = 0;
    bool live = false;

    BYTE* Data() const { return reinterpret_cast<BYTE*>(hiddenData ^ HIDE_POINTER); }
    void SetData(BYTE* data) { hiddenData = reinterpret_cast<std::uintptr_t>(data) ^ HIDE_POINTER; }
};

// Small blocks come in two sizes of memory, so that a kept piece fits any later block of its
// class and is cleared with a fixed-size store.
constexpr DWORD SMALL_CLASS = 16;
constexpr DWORD LARGE_CLASS = 256;

struct Blocks {
    std::vector<Slot> entries;
    std::vector<std::uint32_t> freeEntries;
    std::vector<BYTE*> keptSmall;  // freed pieces of SMALL_CLASS bytes
    std::vector<BYTE*> keptLarge;  // freed pieces of LARGE_CLASS bytes
    int live = 0;
};

// Built at compile time, so that no call pays for a first-use check, and never destroyed,
// so that a block freed while the process ends (by a static destructor) still finds it.
union NeverDestroyed {
    Blocks blocks;
    constexpr NeverDestroyed() : blocks() {}
    ~NeverDestroyed() {}
};
constinit NeverDestroyed storage;
Blocks& allBlocks = storage.blocks;

Blocks& AllBlocks() { return allBlocks; }

// Clears a kept piece with plain 16-byte stores: for these small sizes the compiler's own
// expansion of memset (a string instruction) costs more than the stores themselves.
template <DWORD CLASS>
void Clear(BYTE* data) {
    struct alignas(16) Quad {
        std::uint64_t low, high;
    };
    static_assert(CLASS % sizeof(Quad) == 0);
    auto* quads = reinterpret_cast<Quad*>(data);
#pragma GCC unroll 16
    for (DWORD i = 0; i < CLASS / sizeof(Quad); ++i) quads[i] = Quad{0, 0};
}

// Blocks of a class cut from one piece of memory: 16 KiB of large ones, 1 KiB of small
// ones. A piece is never given back, as a kept block never is.
constexpr DWORD BLOCKS_A_PIECE = 64;

template <DWORD CLASS>
BYTE* Reuse(std::vector<BYTE*>& kept) {
    if (kept.empty()) {
        // Cleared block by block as each is handed out, so the piece is not cleared twice.
        auto* piece = static_cast<BYTE*>(std::malloc(BLOCKS_A_PIECE * CLASS));
        if (!piece) return nullptr;
        // Kept the other way round, so that blocks are handed out in address order.
        kept.reserve(kept.size() + BLOCKS_A_PIECE);
        for (DWORD i = BLOCKS_A_PIECE; i > 0; --i) kept.push_back(piece + (i - 1) * CLASS);
    }
    BYTE* data = kept.back();
    kept.pop_back();
    Clear<CLASS>(data);
    return data;
}

BYTE* NewZeroedMemory(DWORD bytes) {
    if (KEEP_FREED && bytes <= SMALL_CLASS) return Reuse<SMALL_CLASS>(allBlocks.keptSmall);
    if (KEEP_FREED && bytes <= LARGE_CLASS) return Reuse<LARGE_CLASS>(allBlocks.keptLarge);
    return static_cast<BYTE*>(std::calloc(bytes ? bytes : 1, 1));
}

void ReleaseMemory(BYTE* data, DWORD bytes) {
    if (KEEP_FREED && bytes <= SMALL_CLASS) return allBlocks.keptSmall.push_back(data);
    if (KEEP_FREED && bytes <= LARGE_CLASS) return allBlocks.keptLarge.push_back(data);
    std::free(data);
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
// Looked up once: a load allocates two blocks per run.
layer::ScriptState& script = layer::Script();

bool InjectedFailure() {
    int& countdown = script.failAllocIn;
    if (countdown <= 0) return false;
    return --countdown == 0;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    if (InjectedFailure()) return NULL_HGLOBAL;
    // Every block starts zero-filled, asked for or not: nothing reads leftover memory.
    BYTE* data = NewZeroedMemory(bytes);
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
    slot.SetData(data);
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
    return slot->Data();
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
    ReleaseMemory(slot->Data(), slot->size);
    slot->SetData(nullptr);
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
