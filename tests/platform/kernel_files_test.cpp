// The file calls: reading in pieces, and writing that replaces a file only when every byte
// reached the disk, so that a failed write, flush or close leaves the old file as it was.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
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

TEST(Files, AttributesTellAFileFromAFolderAndFromEverythingElse) {
    ScratchFolder folder;
    WriteWhole(folder / "runs.flg", "FLG100");
    std::filesystem::create_directory(folder / "folder.flg");
    mkfifo((folder / "pipe.flg").c_str(), 0600);
    std::filesystem::create_symlink(folder / "runs.flg", folder / "link.flg");
    std::filesystem::create_symlink(folder / "gone.flg", folder / "dangling.flg");
    const struct {
        std::string path;
        DWORD attributes;
    } cases[] = {
        {folder / "runs.flg", FILE_ATTRIBUTE_NORMAL},
        {folder / "link.flg", FILE_ATTRIBUTE_NORMAL},
        {folder / "folder.flg", FILE_ATTRIBUTE_DIRECTORY},
        {folder / "pipe.flg", FILE_ATTRIBUTE_DEVICE},
        {"/dev/null", FILE_ATTRIBUTE_DEVICE},
        {folder / "missing.flg", INVALID_FILE_ATTRIBUTES},
        {folder / "dangling.flg", INVALID_FILE_ATTRIBUTES},
        {"", INVALID_FILE_ATTRIBUTES},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileAttributes(c.path.c_str()), c.attributes) << c.path;
    EXPECT_EQ(GetFileAttributes(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST(Files, PathsAreTheFileSystemsBytesWhateverTheyHold) {
    ScratchFolder folder;
    // Japanese, Polish, a character of the program's code page, and bytes that are no UTF-8.
    for (const std::string name : {"\xe6\x97\xa5\xe6\x9c\xac.flg",
                                   "\xc5\x82\xc3\xb3"
                                   "d\xc5\xba.flg",
                                   "caf\xc3\xa9.flg", "raw\xff\xe9.flg"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        EXPECT_EQ(SaveThroughLayer(path, "FLG100", 3), 0);
        EXPECT_EQ(ReadWhole(path), "FLG100");  // the very name, no other
        HFILE file = _lopen(path.c_str(), OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        char bytes[4] = {};
        EXPECT_EQ(_lread(file, bytes, 3), 3u);
        EXPECT_STREQ(bytes, "FLG");
        _lclose(file);
    }
    EXPECT_EQ(folder.Count(), 4);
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

// A file the user may not write is not replaced, though the folder lets a new file take its
// place, and a folder the user may not write takes no new file. The superuser may write
// anything, so as root (as CI runs) the saves are tried by a child process that has become
// the user nobody, the owner of the folder and of the read-only file.
TEST(Files, WhatTheUserMayNotWriteIsNotReplaced) {
    ScratchFolder folder;
    WriteWhole(folder / "readonly.flg", "old");
    chmod((folder / "readonly.flg").c_str(), 0444);
    std::filesystem::create_directory(folder / "locked");
    chmod((folder / "locked").c_str(), 0555);
    // The codes the child exits with.
    enum { REFUSED = 0, READ_ONLY_REPLACED = 1, LOCKED_FOLDER_WRITTEN = 2, NO_NEW_FILE = 3, NOT_NOBODY = 4 };
    auto trySaves = [&folder]() -> int {
        // First a file that may be made: the folder itself is open to this user.
        HFILE fresh = _lcreat((folder / "fresh.flg").c_str(), 0);
        if (fresh == HFILE_ERROR || _lwrite(fresh, "new", 3) != 3 || _lclose(fresh) != 0) return NO_NEW_FILE;
        HFILE file = _lcreat((folder / "readonly.flg").c_str(), 0);
        if (file != HFILE_ERROR) {
            _lwrite(file, "new", 3);
            _lclose(file);
            return READ_ONLY_REPLACED;
        }
        file = _lcreat((folder / "locked/runs.flg").c_str(), 0);
        if (file != HFILE_ERROR) {
            _lclose(file);
            return LOCKED_FOLDER_WRITTEN;
        }
        return REFUSED;
    };
    int outcome = REFUSED;
    if (geteuid() != 0) {
        outcome = trySaves();
    } else {
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        for (const std::string& path : {folder.path(), folder / "readonly.flg", folder / "locked"})
            ASSERT_EQ(chown(path.c_str(), uid, gid), 0) << path;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(NOT_NOBODY);
            _exit(trySaves());
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        outcome = WEXITSTATUS(status);
    }
    EXPECT_EQ(outcome, REFUSED)
        << "1: the read-only file was replaced; 2: the locked folder took a file; 3: not "
           "even a new file could be made; 4: the child could not become nobody";
    EXPECT_EQ(ReadWhole(folder / "readonly.flg"), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / "locked/runs.flg"));
    chmod((folder / "locked").c_str(), 0755);
}

TEST(Files, TheNewFileIsHiddenBesideTheTargetAndOnTheDiskBeforeItsRename) {
    ScratchFolder folder;
    // 248 bytes ending in Japanese: the hidden name must be cut to fit in 255 bytes, and not
    // in the middle of a character.
    std::string longName(128, 'x');
    for (int i = 0; i < 40; ++i) longName += "\xe6\x97\xa5";
    struct Case {
        std::string name;
        std::size_t stem;  // bytes of the name that the hidden name starts with
    } cases[] = {{"runs.flg", 8}, {longName, 245}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::string target = folder / c.name;
        WriteWhole(target, "old");
        scripted::Reset();
        EXPECT_EQ(SaveThroughLayer(target, Pattern(150000), 277), 0);
        const std::vector<std::string>& steps = scripted::FileSteps();
        ASSERT_GE(steps.size(), 5u);
        const std::string created = steps.front().substr(std::string("create ").size());
        // ".runs.flg." and six letters or digits, in the target's folder.
        EXPECT_EQ(created.substr(0, folder.path().size() + 2), folder.path() + "/.");
        const std::string hidden = created.substr(folder.path().size() + 1);
        ASSERT_EQ(hidden.size(), 1 + c.stem + 7);
        EXPECT_EQ(hidden.substr(1, c.stem), c.name.substr(0, c.stem));
        EXPECT_EQ(hidden[1 + c.stem], '.');
        for (char letter : hidden.substr(hidden.size() - 6))
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter))) << hidden;
        // Every write, then the flush to disk, then the rename: a crash after the rename
        // finds the whole new file, never one the disk has not got yet.
        std::vector<std::string> expected{"create " + created};
        for (std::size_t i = 1; i + 2 < steps.size(); ++i) expected.push_back("write " + created);
        expected.push_back("fsync " + created);
        expected.push_back("rename " + created + " " + target);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(ReadWhole(target), Pattern(150000));
        EXPECT_EQ(folder.Count(), 1);
        std::filesystem::remove(target);
    }
}

namespace {

// Sets a file's last write (and access) time to `age` seconds ago, a link's own included.
void MakeOld(const std::string& path, long age) {
    const timespec then{std::time(nullptr) - age, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

}  // namespace

// A save killed half-way leaves its hidden file; the next save of the same file that
// succeeds takes away those of its own naming that are more than an hour old, and nothing
// else: not a younger one (a save may still be writing it), not another file's.
TEST(Files, ASuccessfulSaveTakesAwayItsOwnLeftovers) {
    ScratchFolder folder;
    const std::string target = folder / "runs.flg";
    WriteWhole(target, "old");
    const struct {
        const char* name;
        long age;
        bool removed;
    } leftovers[] = {
        {".runs.flg.AbC123", 2 * 3600, true},      {".runs.flg.zz9900", 3601, true},
        {".runs.flg.XyZ789", 30 * 60, false},    // younger than an hour
        {".runs.flg.Ab_123", 2 * 3600, false},   // not six letters or digits
        {".runs.flg.AbC1234", 2 * 3600, false},  // seven
        {".runs.flg.AbC12", 2 * 3600, false},    // five
        {".other.flg.AbC123", 2 * 3600, false},  // another database's
        {".runs.flg.abc.AbC123", 2 * 3600, false}, {"runs.flg.AbC123", 2 * 3600, false},  // not hidden
    };
    for (const auto& l : leftovers) {
        WriteWhole(folder / l.name, "leftover");
        MakeOld(folder / l.name, l.age);
    }
    std::filesystem::create_directory(folder / ".runs.flg.Dir123");
    MakeOld(folder / ".runs.flg.Dir123", 2 * 3600);
    std::filesystem::create_symlink(folder / "runs.flg", folder / ".runs.flg.Lnk123");
    MakeOld(folder / ".runs.flg.Lnk123", 2 * 3600);

    // A save that fails takes nothing away.
    scripted::FailWrite(1);
    EXPECT_EQ(SaveThroughLayer(target, "new", 3), HFILE_ERROR);
    for (const auto& l : leftovers) EXPECT_TRUE(std::filesystem::exists(folder / l.name)) << l.name;

    scripted::Reset();
    EXPECT_EQ(SaveThroughLayer(target, "new", 3), 0);
    for (const auto& l : leftovers) EXPECT_EQ(std::filesystem::exists(folder / l.name), !l.removed) << l.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".runs.flg.Dir123"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ".runs.flg.Lnk123"));
    EXPECT_EQ(ReadWhole(target), "new");
    const std::vector<std::string>& steps = scripted::FileSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "remove " + folder / ".runs.flg.AbC123"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "remove " + folder / ".runs.flg.zz9900"), 1);
}

// What a failed file call leaves for GetLastError: the system's error number.
TEST(Files, AFailedCallSaysWhy) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "folder.flg");
    const struct {
        const char* what;
        std::function<bool()> fails;
        DWORD error;
    } cases[] = {
        {"opening a missing file",
         [&] { return _lopen((folder / "none.flg").c_str(), OF_READ) == HFILE_ERROR; }, ENOENT},
        {"opening a folder", [&] { return _lopen((folder / "folder.flg").c_str(), OF_READ) == HFILE_ERROR; },
         EISDIR},
        {"creating in a missing folder",
         [&] { return _lcreat((folder / "missing/runs.flg").c_str(), 0) == HFILE_ERROR; }, ENOENT},
        {"creating over a folder", [&] { return _lcreat((folder / "folder.flg").c_str(), 0) == HFILE_ERROR; },
         EISDIR},
        {"a flush that fails",
         [&] {
             scripted::FailFlush();
             return SaveThroughLayer(folder / "runs.flg", "bytes", 5) == HFILE_ERROR;
         },
         EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.fails());
        EXPECT_EQ(GetLastError(), c.error);
    }
}
