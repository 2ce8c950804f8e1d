// The sample database a new user opens: it loads, reads like a real log, and is exactly
// what its checked-in generator writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/block_text.h"
#include "db/database.h"
#include "db/fields.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/support/scratch_folder.h"

namespace {
// The sample file is found from the fixtures folder named at build time, so the test reads the
// checked-in file and not a copy made by the build.
const std::string SAMPLE = FOOTLOG_FIXTURES "/../../examples/sample.flg";
}

TEST(Sample, LoadsAsATwoYearLogInDateOrder) {
    // LoadDatabase reads whatever databasePath holds, so the path is set first; snprintf cuts a
    // path too long for the buffer instead of overflowing it.
    std::snprintf(databasePath, sizeof databasePath, "%s", SAMPLE.c_str());
    ASSERT_TRUE(LoadDatabase());
    // lastRun is the index of the last loaded run, so 299 means at least 300 runs.
    EXPECT_GE(lastRun, 299);
    int races = 0;
    std::int32_t previousDay = 0;
    for (int i = 0; i <= lastRun; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        SCOPED_TRACE(testing::Message() << i << ' ' << date);
        EXPECT_TRUE(RunDate::FromStored(date));
        const std::int32_t day = StoredDate::Read(date).Place();
        // Equal day numbers pass, so several runs on one date are allowed; previousDay starts at
        // 0, so the first run always passes.
        EXPECT_GE(day, previousDay);
        previousDay = day;
        const std::int32_t pace = PaceSeconds(RunTable[i].seconds, RunTable[i].miles, false);
        EXPECT_GT(pace, 5 * 60);
        EXPECT_LT(pace, 11 * 60);
        // The comparison is 0 or 1, so this counts the runs whose kind is 1.
        races += RunTable[i].kind == 1;
    }
    EXPECT_GE(races, 5);
    EXPECT_TRUE(scripted::Beeps().empty());
    // The run table and view settings are shared globals, so they go back to the empty state for
    // the tests that follow.
    FreeRunTable();
    lastRun = -1;
    viewSettings = {1, 1, 0};
}

TEST(Sample, TheGeneratorWritesTheCheckedInFile) {
    ScratchFolder folder;
    const std::string command =
        FOOTLOG_BINARY_DIR "/make_sample '" + (folder / "sample.flg") + "' >/dev/null";
    // std::system gives 0 only when the generator exits normally with status 0; the quotes keep
    // the scratch path one shell word.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadWhole(folder / "sample.flg"), ReadWhole(SAMPLE));
}
