// A save killed at any moment: the database file is either the one that was there or the
// whole new one, and a save cut short leaves at most its hidden new file, named after the
// database so that a user can tell what it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "db/database.h"
#include "state/shell.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace {

// ".run.flg." and six letters or digits.
bool IsHiddenFileOf(const std::string& name, const std::string& database) {
    const std::string stem = "." + database + ".";
    if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) return false;
    for (std::size_t i = stem.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::vector<TestRun> ManyRuns(int n) {
    std::vector<TestRun> runs;
    for (int i = 0; i < n; ++i)
        runs.push_back({"03/01/1994", 3.0f + i % 9, 1500 + i, static_cast<std::int16_t>(i % 2),
                        "loop number " + std::to_string(i)});
    return runs;
}

// A child that saves the two tables in turn, for ever, after telling the parent it started.
[[noreturn]] void SaveForEver(int ready, int smallLast, int largeLast) {
    const char started = 1;
    if (write(ready, &started, 1) != 1) _exit(2);
    for (int i = 0;; ++i) {
        lastRun = i % 2 == 0 ? largeLast : smallLast;
        // The parent kills this child mid-save; whether a save succeeds is not the question.
        (void)SaveDatabase();
    }
}

}  // namespace

TEST(SaveKilled, LeavesTheOldFileOrTheWholeNewOneAndAtMostAHiddenFileNamedAfterIt) {
    ScratchFolder folder;
    const std::string name = "run.flg";
    std::snprintf(databasePath, sizeof databasePath, "%s", (folder / name).c_str());
    // Two tables of different lengths, so that a file torn between them shows.
    constexpr int SMALL_LAST = 2, LARGE_LAST = 399;
    FillRuns(ManyRuns(LARGE_LAST + 1));
    lastRun = SMALL_LAST;
    ASSERT_TRUE(SaveDatabase());
    const std::string small = ReadWhole(folder / name);
    lastRun = LARGE_LAST;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveDatabase());
    const auto oneSave = std::chrono::steady_clock::now() - start;
    const std::string large = ReadWhole(folder / name);
    ASSERT_EQ(large.size(), 12u + 277u * (LARGE_LAST + 1));

    // The moments are random, the check is not: whenever the kill lands, before, inside or
    // between saves, the file must be one of the two whole tables.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 pick(seed);
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3).count() + 50;
    std::uniform_int_distribution<long> delay(0, longest);
    int cutShort = 0;
    constexpr int KILLS = 150;
    for (int kill = 0; kill < KILLS; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveForEver(ready[1], SMALL_LAST, LARGE_LAST);
        }
        close(ready[1]);
        char started = 0;
        ASSERT_EQ(read(ready[0], &started, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(pick)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        const std::string now = ReadWhole(folder / name);
        ASSERT_TRUE(now == small || now == large)
            << "kill " << kill << ": a file of " << now.size() << " bytes";
        std::vector<std::string> left;
        for (const std::string& other : folder.Names())
            if (other != name) left.push_back(other);
        ASSERT_LE(left.size(), 1u) << "kill " << kill;
        for (const std::string& other : left) {
            EXPECT_TRUE(IsHiddenFileOf(other, name)) << other;
            std::filesystem::remove(folder / other);
            ++cutShort;
        }
    }
    std::printf("%d kills, %d in the middle of a save\n", KILLS, cutShort);
    ClearRuns();
}
