// A database read and written whole apart from the run table: the bytes the program's own
// load and save give, the bytes after each text's NUL kept, the same refusals, and the file
// that was there untouched when a write fails.
#include "db/stored_database.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "db/database.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/db/record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

// Built with an explicit length of 12, because the NUL bytes inside the literal would otherwise
// end the string early.
const std::string HEADER = std::string("FLG100\x00\x00\x05\x00\x01\x00", 12);

TEST(StoredDatabase, WritesBackWhatTheProgramsOwnSaveWrites) {
    ScratchFolder folder;
    // Out of date order, with bytes after the NULs, and a last record cut short.
    const std::string file =
        HEADER + Record("05/03/2024", 3.1f, 1500, 1, std::string("tempo\0old text", 14)) +
        Record("01/02/2024", 2, 900, 0, "") + Record("02/01/2024", 4, 2000, 0, "").substr(0, 100);
    // The three records are out of date order, the first holds text after its note's NUL, and the
    // last is cut to 100 bytes.
    WriteWhole(folder / "in.flg", file);

    Result<StoredDatabase> read = ReadStoredDatabase((folder / "in.flg").c_str());
    // An empty Reason() means the read succeeded, so the value can then be taken.
    ASSERT_EQ(read.Reason(), "");
    StoredDatabase database = std::move(read).TakeValue();
    EXPECT_EQ(database.runs.size(), 3u);
    EXPECT_EQ(database.settings.viewCount, 5);
    ASSERT_EQ(WriteStoredDatabase((folder / "stored.flg").c_str(), database).Reason(), "");

    // The program's own load and save work on the global databasePath, so the path is copied in
    // before each call.
    std::snprintf(databasePath, sizeof databasePath, "%s", (folder / "in.flg").c_str());
    ASSERT_TRUE(LoadDatabase());
    std::snprintf(databasePath, sizeof databasePath, "%s", (folder / "saved.flg").c_str());
    ASSERT_TRUE(SaveDatabase());
    // Freeing the table, resetting the state and clearing the path keeps later tests from seeing
    // this run table.
    FreeRunTable();
    ResetDatabaseState(nullptr);
    databasePath[0] = '\0';
    // The standalone writer and the program's save must give the same bytes.
    EXPECT_EQ(ReadWhole(folder / "stored.flg"), ReadWhole(folder / "saved.flg"));
    // The header and the first record come back byte for byte, including the text kept after the
    // note's NUL.
    EXPECT_EQ(ReadWhole(folder / "stored.flg").substr(0, 12 + 277), file.substr(0, 12 + 277));

    // Reading keeps the file's order, so the runs are only in date order after this sort.
    SortStoredRuns(database.runs);
    EXPECT_STREQ(database.runs[0].date, "01/02/2024");
    EXPECT_STREQ(database.runs[1].date, "02/01/2024");
    EXPECT_STREQ(database.runs[2].date, "05/03/2024");
}

TEST(StoredDatabase, RefusesWhatTheLoadRefuses) {
    ScratchFolder folder;
    std::string thousandAndOne = HEADER;
    // One record more than the 1000 that the refusal message names.
    for (int i = 0; i < 1001; ++i) thousandAndOne += Record("05/03/2024", 3, 1500 + i, 0, "");
    const struct {
        std::string bytes;
        const char* failure;
        FailureKind kind;
    } cases[] = {
        {"flg100" + HEADER.substr(6), "is not a Footlog database file", FailureKind::NotAFormat},
        {"FLG101" + HEADER.substr(6), "is from a different version or is corrupt", FailureKind::Malformed},
        {"FL", "is not a Footlog database file", FailureKind::NotAFormat},
        {thousandAndOne, "holds more than 1000 runs", FailureKind::TooLarge},
    };
    // Each case rewrites the same file, so every read sees only that case's bytes.
    for (const auto& c : cases) {
        WriteWhole(folder / "x.flg", c.bytes);
        const Result<StoredDatabase> read = ReadStoredDatabase((folder / "x.flg").c_str());
        EXPECT_EQ(read.Reason(), c.failure);
        EXPECT_TRUE(read.FailedWith(c.kind)) << c.failure;
    }
    const Result<StoredDatabase> missing = ReadStoredDatabase((folder / "missing.flg").c_str());
    // The message ends with the system's own text for a missing file.
    EXPECT_EQ(missing.Reason(), std::string("cannot be opened: ") + std::strerror(ENOENT));
    EXPECT_TRUE(missing.FailedWith(FailureKind::System));
    const Result<StoredDatabase> folderRead = ReadStoredDatabase(folder.path().c_str());
    EXPECT_EQ(folderRead.Reason(), "is a folder, not a database file");
    EXPECT_TRUE(folderRead.FailedWith(FailureKind::System));
}

TEST(StoredDatabase, AWriteThatFailsLeavesTheOldFile) {
    ScratchFolder folder;
    WriteWhole(folder / "old.flg", HEADER);
    StoredDatabase database;
    database.runs.resize(3);
    // The scripted platform is told to fail a write during the save that follows.
    scripted::FailWrite(2);
    const Result<> written = WriteStoredDatabase((folder / "old.flg").c_str(), database);
    EXPECT_NE(written.Reason(), "");
    EXPECT_TRUE(written.FailedWith(FailureKind::System));
    // Both checks matter: the old bytes stay in place, and no other file is left beside them.
    EXPECT_EQ(ReadWhole(folder / "old.flg"), HEADER);
    EXPECT_EQ(folder.Count(), 1);
}

}  // namespace
