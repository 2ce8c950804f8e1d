// Moveable memory blocks: zero-filled, counted, refused when a failure is injected, and
// safe against handles that are not (or no longer) blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/scripted/scripted_user.h"

TEST(GlobalMemory, BlockIsZeroFilledAndKeepsItsBytesBetweenLocks) {
    const int before = scripted::LiveBlocks();
    HGLOBAL block = GlobalAlloc(GHND, 255);
    ASSERT_NE(block, NULL_HGLOBAL);
    EXPECT_EQ(GlobalSize(block), 255u);
    EXPECT_EQ(scripted::LiveBlocks(), before + 1);

    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(bytes[i], 0) << i;
    std::strcpy(bytes, "Long run");
    EXPECT_FALSE(GlobalUnlock(block));

    bytes = static_cast<char*>(GlobalLock(block));
    EXPECT_STREQ(bytes, "Long run");
    GlobalUnlock(block);

    EXPECT_EQ(GlobalFree(block), NULL_HGLOBAL);
    EXPECT_EQ(scripted::LiveBlocks(), before);
}

TEST(GlobalMemory, NestedLocksUnlockInTurn) {
    HGLOBAL block = GlobalAlloc(GHND, 11);
    GlobalLock(block);
    GlobalLock(block);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));  // not locked any more
    GlobalFree(block);
}

TEST(GlobalMemory, HandlesThatAreNoBlocksAreRefused) {
    HGLOBAL freed = GlobalAlloc(GHND, 11);
    GlobalFree(freed);
    // The freed block's place is taken again; the old handle must not reach the new block.
    HGLOBAL reused = GlobalAlloc(GHND, 11);
    const int live = scripted::LiveBlocks();

    const HGLOBAL bad[] = {NULL_HGLOBAL, freed, HGLOBAL{0xFFFFFFFFu}, HGLOBAL{~std::uintptr_t{0}},
                           HGLOBAL{static_cast<std::uintptr_t>(reused) + 1}};
    for (HGLOBAL handle : bad) {
        SCOPED_TRACE(static_cast<std::uintptr_t>(handle));
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalFree(handle), handle);
    }
    EXPECT_EQ(scripted::LiveBlocks(), live);
    EXPECT_NE(GlobalLock(reused), nullptr);
    GlobalUnlock(reused);
    GlobalFree(reused);
}

TEST(GlobalMemory, InjectedFailureHitsExactlyTheNthAllocation) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const int before = scripted::LiveBlocks();
        scripted::FailAllocation(n);
        HGLOBAL blocks[4];
        for (int i = 0; i < 4; ++i) blocks[i] = GlobalAlloc(GHND, 11);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(blocks[i] == NULL_HGLOBAL, i == n - 1) << i;
        EXPECT_EQ(scripted::LiveBlocks(), before + 3);
        for (HGLOBAL block : blocks) GlobalFree(block);
        EXPECT_EQ(scripted::LiveBlocks(), before);
    }
}

// Many blocks at once, as a database's runs take them: each its own bytes, none overlapping
// another, and every block zero-filled whether it is new or takes a freed one's place.
TEST(GlobalMemory, ManyBlocksEachKeepTheirOwnBytes) {
    for (const DWORD size : {DWORD{11}, DWORD{16}, DWORD{17}, DWORD{255}, DWORD{256}, DWORD{300}}) {
        SCOPED_TRACE(size);
        std::vector<HGLOBAL> blocks;
        for (int round = 0; round < 2; ++round) {
            // The second round takes the places of the blocks freed at the end of the first.
            while (blocks.size() < 300) {
                HGLOBAL block = GlobalAlloc(GHND, size);
                ASSERT_NE(block, NULL_HGLOBAL);
                auto* bytes = static_cast<BYTE*>(GlobalLock(block));
                ASSERT_EQ(std::count(bytes, bytes + size, 0), static_cast<std::ptrdiff_t>(size));
                std::memset(bytes, static_cast<int>(blocks.size() % 251 + 1), size);
                GlobalUnlock(block);
                blocks.push_back(block);
            }
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const auto* bytes = static_cast<const BYTE*>(GlobalLock(blocks[i]));
                ASSERT_EQ(std::count(bytes, bytes + size, static_cast<BYTE>(i % 251 + 1)),
                          static_cast<std::ptrdiff_t>(size))
                    << i;
                GlobalUnlock(blocks[i]);
            }
            for (std::size_t i = 150; i < blocks.size(); ++i) GlobalFree(blocks[i]);
            blocks.resize(150);
        }
        for (HGLOBAL block : blocks) GlobalFree(block);
    }
}
