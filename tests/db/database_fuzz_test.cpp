// Any bytes given as a database file either open, exactly as the format reads them, or are
// refused with the message their header calls for: never a crash, never a read outside a
// block, never a block left behind. (Build with FOOTLOG_SANITIZE=ON to check the reads.)
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "db/database.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/support/scratch_folder.h"

namespace {

// What the program makes of a file's bytes: the header and the runs it takes, each padded
// with zeros to full length, as a save writes them back.
std::string AsRead(const std::string& bytes) {
    std::string out = bytes.substr(0, 12);
    out.resize(12, '\0');
    for (std::size_t at = 12; at < bytes.size() && bytes[at] == '*'; at += 277) {
        std::string record = bytes.substr(at, 277);
        record.resize(277, '\0');
        out += record;
    }
    return out;
}

std::string ExpectedRefusal(const std::string& bytes) {
    if (bytes.compare(0, 3, "FLG") != 0) return "File is not a Footlog database file.";
    if (bytes.size() < 6 || bytes.compare(3, 3, "100") != 0)
        return "Footlog database file is from a different version or is corrupt.";
    return "";
}

std::string Variant(std::mt19937& random, const std::string& base) {
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::string bytes;
    switch (below(5)) {
        case 0:  // noise
            bytes.resize(below(700));
            for (char& c : bytes) c = static_cast<char>(random());
            return bytes;
        case 1:  // a good header, then noise with many markers
            bytes = "FLG100";
            bytes.resize(6 + below(1200));
            for (std::size_t i = 6; i < bytes.size(); ++i)
                bytes[i] = below(4) == 0 ? '*' : static_cast<char>(random());
            return bytes;
        case 2:  // a good file cut anywhere
            return base.substr(0, below(base.size() + 1));
        default:  // a good file with bytes changed, header and markers included
            bytes = base;
            for (std::size_t n = 1 + below(12); n > 0; --n) {
                const std::size_t at = below(4) == 0 ? below(12) : below(bytes.size());
                bytes[at] = static_cast<char>(below(3) == 0 ? '*' : random());
            }
            return bytes;
    }
}

}  // namespace

TEST(DatabaseFuzz, AnyBytesOpenAsReadOrGiveTheirMessage) {
    ScratchFolder folder;
    const std::string copy = folder / "copy.flg";
    const std::string base = ReadWhole(FOOTLOG_FIXTURES "/three_runs.flg") +
                             ReadWhole(FOOTLOG_FIXTURES "/three_runs.flg").substr(12);
    std::mt19937 random(20241);
    const int blocksBefore = scripted::LiveBlocks();
    lastRun = -1;

    for (int round = 0; round < 3000; ++round) {
        const std::string bytes = Variant(random, base);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << bytes.size() << " bytes");
        scripted::Reset();
        // A new file each round: rewriting one in place makes the file system wait for the disk.
        const std::string path = folder / ("fuzz" + std::to_string(round) + ".flg");
        WriteWhole(path, bytes);
        std::snprintf(databasePath, sizeof databasePath, "%s", path.c_str());
        const Result<> loaded = LoadDatabase();
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");

        std::remove(path.c_str());
        const std::string refusal = ExpectedRefusal(bytes);
        if (!refusal.empty()) {
            ASSERT_FALSE(loaded);
            ASSERT_EQ(loaded.Reason(), refusal);
            ASSERT_TRUE(scripted::ShownBoxes().empty());
            ASSERT_EQ(lastRun, -1);
            ASSERT_EQ(scripted::LiveBlocks(), blocksBefore);
            continue;
        }
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(scripted::ShownBoxes().empty());
        const std::string expected = AsRead(bytes);
        ASSERT_EQ(lastRun, static_cast<int>((expected.size() - 12) / 277) - 1);
        // Saving is slow (it waits for the disk), so only some rounds check the bytes.
        if (round % 300 == 0) {
            std::snprintf(databasePath, sizeof databasePath, "%s", copy.c_str());
            ASSERT_TRUE(SaveDatabase());
            ASSERT_EQ(ReadWhole(copy), expected);
        }
        FreeRunTable();
        lastRun = -1;
        ASSERT_EQ(scripted::LiveBlocks(), blocksBefore);
    }
    viewSettings = {1, 1, 0};
}
