// Reading a run's text block never passes the block's end, and always ends with a NUL;
// writing fills the whole field.
#include "db/block_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/ansi_text.h"

TEST(BlockText, ReadingStopsAtTheNulTheBlockEndOrTheBuffer) {
    struct Case {
        std::string bytes;  // the block's whole contents
        int bufferSize;
        std::string text;
    };
    // The count returned is the number of characters copied, and a NUL always follows them inside
    // the buffer: with room for 5, the four characters "03/0" fit before the NUL.
    const Case cases[] = {
        {std::string("03/05/1994\0", 11), 16, "03/05/1994"},
        {std::string("03/05/1994X", 11), 16, "03/05/1994X"},  // no NUL: the block's end
        {std::string("03/05/1994X", 11), 5, "03/0"},          // the buffer's end
        {std::string("ab\0cd", 5), 16, "ab"},                 // after the NUL: no meaning
        {std::string(255, 'n'), 256, std::string(255, 'n')},
        {std::string(255, 'n'), 1, ""},
    };
    for (const Case& c : cases) {
        // The block is exactly as long as the bytes, so any read past its end falls outside the
        // block.
        HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(c.bytes.size()));
        std::memcpy(GlobalLock(block), c.bytes.data(), c.bytes.size());
        GlobalUnlock(block);
        // The buffer starts full of '?', so a NUL that was never written shows up as extra
        // characters.
        std::string buffer(static_cast<std::size_t>(c.bufferSize), '?');
        const int n = GetBlockText(block, buffer.data(), c.bufferSize);
        EXPECT_EQ(n, static_cast<int>(c.text.size()));
        EXPECT_STREQ(buffer.c_str(), c.text.c_str());
        GlobalFree(block);
    }
}

TEST(BlockText, ABadBlockReadsAsEmpty) {
    char buffer[8] = "old";
    // A null handle gives 0 and still clears the buffer, so no old text is left in it.
    EXPECT_EQ(GetBlockText(NULL_HGLOBAL, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(BlockText, WritingFillsTheWholeFieldAndCutsToFit) {
    HGLOBAL block = GlobalAlloc(GHND, 11);
    std::memset(GlobalLock(block), 'z', 11);
    GlobalUnlock(block);
    // A short text is followed by NULs up to the block's end, overwriting every 'z'.
    SetBlockText(block, "1/2");
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), 11),
              std::string("1/2\0\0\0\0\0\0\0\0", 11));
    GlobalUnlock(block);
    // A long text is cut to 10 characters so that the NUL still fits in the 11-byte block.
    SetBlockText(block, "03/05/1994 and more");
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), 11), std::string("03/05/1994\0", 11));
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(AnsiText, ConvertsBothWays) {
    struct Case {
        std::string ansi;
        std::string utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xe9", "caf\xc3\xa9"},
        {"\x80 \x85 \x99", "\xe2\x82\xac \xe2\x80\xa6 \xe2\x84\xa2"},
        {"\x81\xa0\xff", "\xc2\x81\xc2\xa0\xc3\xbf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi.data(), c.ansi.size()), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8.c_str()), c.ansi);
    }
    // Characters with no single-byte form, and broken or overlong UTF-8 sequences, each become one
    // '?'.
    for (const char* foreign : {"\xe2\x98\x83", "\xff", "\xc3", "\xc0\x80"})
        EXPECT_EQ(Utf8ToAnsi(foreign), "?");
}
