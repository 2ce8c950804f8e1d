// The file calls: reading in pieces, and writing that replaces a file only when every byte
// reached the disk, so that a failed write, flush or close leaves the old file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/scripted/scripted_user.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Writes bytes through the layer in pieces of the given size; the result of _lclose.
HFILE SaveThroughLayer(const std::string& path, const std::string& bytes, std::size_t piece) {
    HFILE file = _lcreat(path.c_str(), 0);
    if (file == HFILE_ERROR) return HFILE_ERROR;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        std::size_t n = std::min(piece, bytes.size() - at);
        _lwrite(file, bytes.data() + at, static_cast<UINT>(n));
    }
    return _lclose(file);
}

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(Files, ReadsInAnyPiecesGiveTheFileBackAndThenZero) {
    ScratchFolder folder;
    const std::string bytes = Pattern(200000);  // several times the layer's read-ahead
    WriteWhole(folder / "runs.flg", bytes);

    for (UINT piece : {1u, 3u, 277u, 65536u, 100000u, 300000u}) {
        SCOPED_TRACE(piece);
        HFILE file = _lopen((folder / "runs.flg").c_str(), OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        std::string back;
        std::string chunk(piece, '\0');
        for (UINT n; (n = _lread(file, chunk.data(), piece)) > 0;) {
            ASSERT_LE(n, piece);
            back.append(chunk.data(), n);
        }
        EXPECT_EQ(back, bytes);
        EXPECT_EQ(_lread(file, chunk.data(), piece), 0u);
        EXPECT_EQ(_lclose(file), 0);
    }
}

TEST(Files, OnlyExistingPlainFilesOpenForReading) {
    ScratchFolder folder;
    WriteWhole(folder / "unreadable.flg", "FLG100");
    chmod((folder / "unreadable.flg").c_str(), 0);
    std::filesystem::create_directory(folder / "folder.flg");
    mkfifo((folder / "pipe.flg").c_str(), 0600);

    const std::string refused[] = {folder / "missing.flg", folder / "folder.flg", folder / "pipe.flg", ""};
    for (const std::string& path : refused) EXPECT_EQ(_lopen(path.c_str(), OF_READ), HFILE_ERROR) << path;
    if (geteuid() != 0) {
        EXPECT_EQ(_lopen((folder / "unreadable.flg").c_str(), OF_READ), HFILE_ERROR);
    }
}

TEST(Files, PathsAreWindows1252Texts) {
    ScratchFolder folder;
    WriteWhole(folder / "caf\xc3\xa9.flg", "FLG");  // the name on disk in UTF-8
    HFILE file = _lopen((folder / "caf\xe9.flg").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char bytes[4] = {};
    EXPECT_EQ(_lread(file, bytes, 3), 3u);
    EXPECT_STREQ(bytes, "FLG");
    _lclose(file);
}

TEST(Files, BadHandlesAreRefused) {
    char byte = 0;
    for (HFILE handle : {HFILE_ERROR, 0, 1, 2, 4, 5, 999}) {
        EXPECT_EQ(_lread(handle, &byte, 1), static_cast<UINT>(HFILE_ERROR)) << handle;
        EXPECT_EQ(_lwrite(handle, &byte, 1), static_cast<UINT>(HFILE_ERROR)) << handle;
        EXPECT_EQ(_lclose(handle), HFILE_ERROR) << handle;
    }
    ScratchFolder folder;
    WriteWhole(folder / "a.flg", "FLG");
    HFILE reading = _lopen((folder / "a.flg").c_str(), OF_READ);
    EXPECT_EQ(_lwrite(reading, &byte, 1), static_cast<UINT>(HFILE_ERROR));
    _lclose(reading);
    EXPECT_EQ(_lread(reading, &byte, 1), static_cast<UINT>(HFILE_ERROR));  // closed
}

TEST(Files, SaveCreatesOrReplacesAndLeavesNothingElse) {
    ScratchFolder folder;
    const std::string bytes = Pattern(150000);
    for (std::size_t piece : {std::size_t{1}, std::size_t{277}, std::size_t{70000}, bytes.size()}) {
        SCOPED_TRACE(piece);
        std::filesystem::remove(folder / "runs.flg");
        EXPECT_EQ(SaveThroughLayer(folder / "runs.flg", bytes, piece), 0);
        EXPECT_EQ(ReadWhole(folder / "runs.flg"), bytes);
        WriteWhole(folder / "runs.flg", "old contents, longer than nothing");
        EXPECT_EQ(SaveThroughLayer(folder / "runs.flg", "FLG100", piece), 0);
        EXPECT_EQ(ReadWhole(folder / "runs.flg"), "FLG100");
        EXPECT_EQ(folder.Count(), 1);
    }
}

TEST(Files, ReplacingKeepsTheModeAndALinkStaysALink) {
    ScratchFolder folder;
    WriteWhole(folder / "runs.flg", "old");
    chmod((folder / "runs.flg").c_str(), 0640);
    EXPECT_EQ(SaveThroughLayer(folder / "runs.flg", "new", 3), 0);
    EXPECT_EQ(ModeOf(folder / "runs.flg"), 0640u);

    std::filesystem::create_directory(folder / "real");
    WriteWhole(folder / "real/target.flg", "old");
    std::filesystem::create_symlink("real/target.flg", folder / "link.flg");
    EXPECT_EQ(SaveThroughLayer(folder / "link.flg", "new", 3), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.flg"));
    EXPECT_EQ(ReadWhole(folder / "real/target.flg"), "new");
    EXPECT_EQ(folder.Count(), 3);

    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(SaveThroughLayer(folder / "fresh.flg", "new", 3), 0);
    EXPECT_EQ(ModeOf(folder / "fresh.flg"), 0666u & ~mask);
}

TEST(Files, AFailureAnywhereLeavesTheOldFileByteIdentical) {
    struct Case {
        const char* what;
        std::function<void()> inject;
    };
    const Case cases[] = {
        {"first write", [] { scripted::FailWrite(1); }},
        {"a middle write", [] { scripted::FailWrite(500); }},
        {"last write", [] { scripted::FailWrite(1000); }},
        {"flush", [] { scripted::FailFlush(); }},
        {"close", [] { scripted::FailClose(); }},
    };
    const std::string old = Pattern(5000);
    const std::string bytes = Pattern(277000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        WriteWhole(folder / "runs.flg", old);
        c.inject();
        EXPECT_EQ(SaveThroughLayer(folder / "runs.flg", bytes, 277), HFILE_ERROR);
        EXPECT_EQ(ReadWhole(folder / "runs.flg"), old);
        EXPECT_EQ(folder.Count(), 1);
        // The injected failure is spent: the next save goes through.
        EXPECT_EQ(SaveThroughLayer(folder / "runs.flg", bytes, 277), 0);
        EXPECT_EQ(ReadWhole(folder / "runs.flg"), bytes);
    }
}

TEST(Files, AFileThatCannotBeReplacedIsNotCreated) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "folder.flg");
    WriteWhole(folder / "readonly.flg", "old");
    chmod((folder / "readonly.flg").c_str(), 0444);
    std::filesystem::create_directory(folder / "locked");
    chmod((folder / "locked").c_str(), 0555);

    EXPECT_EQ(_lcreat((folder / "folder.flg").c_str(), 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat((folder / "missing/runs.flg").c_str(), 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("", 0), HFILE_ERROR);
    if (geteuid() != 0) {
        EXPECT_EQ(_lcreat((folder / "readonly.flg").c_str(), 0), HFILE_ERROR);
        EXPECT_EQ(_lcreat((folder / "locked/runs.flg").c_str(), 0), HFILE_ERROR);
    }
    EXPECT_EQ(ReadWhole(folder / "readonly.flg"), "old");
    chmod((folder / "locked").c_str(), 0755);
}
