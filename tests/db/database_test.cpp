// Loading and saving database files: the format byte for byte, every refusal with its
// message, running out of memory, files with too many runs or cut short, and saves that
// fail without harming the file that was there.
#include "db/database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "db/block_text.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/db/record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string FIXTURES = FOOTLOG_FIXTURES;

// The header is "FLG100" followed by three 16-bit values in the machine's byte order, 12 bytes in
// all, in the order the file stores its view settings.
std::string Header(std::int16_t all, std::int16_t count, std::int16_t fromBeginning) {
    std::string h = "FLG100";
    for (std::int16_t v : {all, count, fromBeginning}) h.append(reinterpret_cast<const char*>(&v), 2);
    return h;
}

// Record builds one 277-byte run; miles cycle through 3 to 9 and the kind alternates, so runs
// differ from one another.
std::string Runs(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += Record("01/02/1995", 3.0f + i % 7, 1500 + i, i % 2, "loop");
    return bytes;
}

// A block's text is read into 256 bytes, which is room for the 255-byte notes field and a NUL.
std::string Text(HGLOBAL block) {
    char text[256];
    GetBlockText(block, text, sizeof text);
    return text;
}

// No fixture or case here writes these values, so any change a refused load makes to the settings
// shows up.
const ViewSettings UNTOUCHED{0, 7, 1};

class Database : public testing::Test {
protected:
    void SetUp() override {
        lastRun = -1;
        viewSettings = UNTOUCHED;
        blocksBefore_ = scripted::LiveBlocks();
        // Load and save must put the arrow cursor back, and the wait cursor set here lets TearDown
        // check that.
        SetCursor(LoadCursor(nullptr, IDC_WAIT));  // as the Save command leaves it
    }
    void TearDown() override {
        // Each test's runs are freed here, so the block count must return to its value at SetUp; a
        // block leaked by any load or save shows as a failure.
        FreeRunTable();
        lastRun = -1;
        EXPECT_EQ(scripted::LiveBlocks(), blocksBefore_) << "blocks left behind";
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
    }

    // LoadDatabase and SaveDatabase take no path; they use the global databasePath, which these
    // helpers fill first.
    static Result<> Load(const std::string& path) {
        std::snprintf(databasePath, sizeof databasePath, "%s", path.c_str());
        return LoadDatabase();
    }
    static Result<> Save(const std::string& path) {
        std::snprintf(databasePath, sizeof databasePath, "%s", path.c_str());
        return SaveDatabase();
    }
    // A failed operation says why in the words of the window's error box, and leaves the
    // box and its beep to the window: a command line has neither.
    static void ExpectFailure(const Result<>& result, const std::string& text) {
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Reason(), text);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_TRUE(scripted::Beeps().empty());
    }
    static void ExpectNoBox() { EXPECT_TRUE(scripted::ShownBoxes().empty()); }
    static void ExpectSettings(ViewSettings s) {
        EXPECT_EQ(viewSettings.viewAll, s.viewAll);
        EXPECT_EQ(viewSettings.viewCount, s.viewCount);
        EXPECT_EQ(viewSettings.fromBeginning, s.fromBeginning);
    }

    int blocksBefore_ = 0;
};

}  // namespace

TEST_F(Database, ThreeRunsLoadInFileOrderWithTheirSettings) {
    ASSERT_TRUE(Load(FIXTURES + "/three_runs.flg"));
    ExpectNoBox();
    ASSERT_EQ(lastRun, 2);
    // This fixture's header holds view all 0, count 2 and from beginning 1.
    ExpectSettings({0, 2, 1});
    struct Expected {
        const char* date;
        float miles;
        std::int32_t seconds;
        std::int16_t kind;
        const char* notes;
    };
    const Expected runs[] = {
        {"03/05/1994", 3.1f, 1500, 0, "Easy loop, cold wind"},
        {"03/12/1994", 6.21f, 2460, 1, "Spring 10K\tcaf\xe9 after\\ coffee"},
        {"02/01/1994", 26.2f, 11720, 1, "Marathon\r\nfinished!"},  // not sorted
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(RunTable[i].dateBlock), runs[i].date);
        // Fields keep fixed sizes whatever their text: 1 marker + 11 date + 4 miles + 4 seconds +
        // 2 kind + 255 notes = 277 bytes per record.
        EXPECT_EQ(GlobalSize(RunTable[i].dateBlock), 11u);
        EXPECT_EQ(RunTable[i].miles, runs[i].miles);
        EXPECT_EQ(RunTable[i].seconds, runs[i].seconds);
        EXPECT_EQ(RunTable[i].kind, runs[i].kind);
        EXPECT_EQ(Text(RunTable[i].notesBlock), runs[i].notes);
        EXPECT_EQ(GlobalSize(RunTable[i].notesBlock), 255u);
    }
}

TEST_F(Database, SavingWhatWasLoadedGivesTheSameBytes) {
    ScratchFolder folder;
    ASSERT_TRUE(Load(FIXTURES + "/three_runs.flg"));
    ASSERT_TRUE(Save(folder / "copy.flg"));
    ExpectNoBox();
    const std::string saved = ReadWhole(folder / "copy.flg");
    // 12 header bytes plus 3 × 277 record bytes make 843.
    EXPECT_EQ(saved.size(), 843u);
    EXPECT_EQ(saved, ReadWhole(FIXTURES + "/three_runs.flg"));  // bytes after a NUL included
}

TEST_F(Database, FilesThatOpenAsDatabases) {
    const std::string three = ReadWhole(FIXTURES + "/three_runs.flg");
    struct Case {
        const char* what;
        std::string bytes;
        int runs;
        ViewSettings settings;
    };
    // A header cut after its first setting byte reads the rest as zeros: 0x01 becomes the low byte
    // of view all, giving 1, and count and from beginning are 0.
    const Case cases[] = {
        {"header only", ReadWhole(FIXTURES + "/header_only.flg"), 0, {0, 5, 1}},
        {"marker not '*' after the header", ReadWhole(FIXTURES + "/bad_marker.flg"), 0, {1, 1, 0}},
        {"a bad marker ends the runs",
         three.substr(0, 12 + 277 * 2) + "#" + three.substr(12 + 277 * 2 + 1),
         2,
         {0, 2, 1}},
        {"anything after the last run", three + "trailing bytes", 3, {0, 2, 1}},
        {"a cut header reads zeros", "FLG100\x01", 0, {1, 0, 0}},
        {"1000 runs", Header(1, 1, 0) + Runs(1000), 1000, {1, 1, 0}},
        {"1000 runs and no more", Header(1, 1, 0) + Runs(1000) + "x" + Runs(5), 1000, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        ScratchFolder folder;
        WriteWhole(folder / "db.flg", c.bytes);
        EXPECT_TRUE(Load(folder / "db.flg"));
        ExpectNoBox();
        EXPECT_EQ(lastRun, c.runs - 1);
        ExpectSettings(c.settings);
        // Each loaded run holds two blocks, one for its date and one for its notes.
        EXPECT_EQ(scripted::LiveBlocks(), blocksBefore_ + 2 * c.runs);
        FreeRunTable();
        lastRun = -1;
        // The table and settings are reset by hand because the cases share one fixture instance.
        viewSettings = UNTOUCHED;
    }
}

TEST_F(Database, FilesThatAreRefusedChangeNothing) {
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    ScratchFolder folder;
    WriteWhole(folder / "empty.flg", "");
    WriteWhole(folder / "short.flg", "FL");
    WriteWhole(folder / "short_version.flg", "FLG10");
    // 1001 runs is one past the limit, so this file is refused, while the 1000-run cases above
    // open and ignore whatever follows the thousandth run.
    WriteWhole(folder / "too_many.flg", Header(0, 3, 1) + Runs(1001));
    ASSERT_EQ(mkfifo((folder / "pipe.flg").c_str(), 0600), 0);
    // A link that points to itself never leads to a file; like the folder, pipe and device, it
    // gets the message for paths that are not database files.
    ASSERT_EQ(symlink((folder / "loop.flg").c_str(), (folder / "loop.flg").c_str()), 0);
    const Case cases[] = {
        {"missing", folder / "missing.flg", "File does not exist."},
        {"a folder", folder.path(), "This is not a database file."},
        {"a named pipe", folder / "pipe.flg", "This is not a database file."},
        {"a device", "/dev/null", "This is not a database file."},
        {"a link that leads round in a loop", folder / "loop.flg", "This is not a database file."},
        {"lower case", FIXTURES + "/lower_flg.flg", "File is not a Footlog database file."},
        {"empty", folder / "empty.flg", "File is not a Footlog database file."},
        {"two bytes", folder / "short.flg", "File is not a Footlog database file."},
        {"version 101", FIXTURES + "/version_101.flg",
         "Footlog database file is from a different version or is corrupt."},
        {"version cut short", folder / "short_version.flg",
         "Footlog database file is from a different version or is corrupt."},
        {"1001 runs", folder / "too_many.flg",
         "This database holds more than 1000 runs, which is more than Footlog can keep. The file was not "
         "opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        ExpectFailure(Load(c.path), c.message);
        EXPECT_EQ(lastRun, -1);
        ExpectSettings(UNTOUCHED);
        EXPECT_EQ(scripted::LiveBlocks(), blocksBefore_);
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
        // The refused path is still held in databasePath afterwards.
        EXPECT_STREQ(databasePath, c.path.c_str());
    }
}

TEST_F(Database, MissingBytesOfACutRecordAreZerosNotAnEarlierRun) {
    const std::string three = ReadWhole(FIXTURES + "/three_runs.flg");
    // The third record starts after the header and two records: 12 + 2 × 277 = 566.
    const std::size_t third = 12 + 277 * 2;
    ScratchFolder folder;
    // Each cut: where the third record ends, and what of it survives.
    struct Case {
        std::size_t keep;  // bytes of the third record
        const char* date;
        float miles;
        std::int32_t seconds;
    };
    // Within a record the date is bytes 1 to 11, miles 12 to 15, seconds 16 to 19, kind 20 to 21
    // and notes from 22 on: keeping 17 bytes leaves only the first seconds byte, 11720 & 0xFF, and
    // keeping 30 leaves the first 8 note characters, "Marathon".
    const Case cases[] = {
        {1, "", 0, 0},
        {6, "02/01", 0, 0},
        {12, "02/01/1994", 0, 0},
        {12 + 4, "02/01/1994", 26.2f, 0},
        {12 + 4 + 1, "02/01/1994", 26.2f, 11720 & 0xFF},
        {12 + 4 + 4 + 2 + 8, "02/01/1994", 26.2f, 11720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        // The table's entries still hold the full runs of a first load when the cut file comes.
        ASSERT_TRUE(Load(FIXTURES + "/three_runs.flg"));
        FreeRunTable();
        lastRun = -1;
        WriteWhole(folder / "cut.flg", three.substr(0, third + c.keep));
        ASSERT_TRUE(Load(folder / "cut.flg"));
        ASSERT_EQ(lastRun, 2);
        EXPECT_EQ(Text(RunTable[2].dateBlock), c.date);
        EXPECT_EQ(RunTable[2].miles, c.miles);
        EXPECT_EQ(RunTable[2].seconds, c.seconds);
        // Of the cuts listed, only the 30-byte one reaches the kind bytes.
        EXPECT_EQ(RunTable[2].kind, c.keep >= 22 ? 1 : 0);
        EXPECT_EQ(Text(RunTable[2].notesBlock),
                  std::string("Marathon\r\nfinished!").substr(0, c.keep > 22 ? c.keep - 22 : 0));
        FreeRunTable();
        lastRun = -1;
    }
    ASSERT_TRUE(Load(FIXTURES + "/truncated.flg"));
    EXPECT_EQ(lastRun, 2);
    EXPECT_EQ(RunTable[2].seconds, 0);  // the file ends inside the miles
    EXPECT_EQ(Text(RunTable[2].notesBlock), "");
}

TEST_F(Database, RunningOutOfMemoryAtAnyAllocationFreesEverything) {
    // Allocation n fails for each n from 1 to 6, so each block in turn is the one refused, and the
    // blocks made before it must be freed too.
    for (int n = 1; n <= 6; ++n) {  // three runs, two blocks each
        SCOPED_TRACE(n);
        scripted::Reset();
        // These are set first so the test can see the failed load put them back: database closed,
        // graph 1, no run selected and settings {1, 1, 0}.
        databaseOpen = 1;
        currentGraph = 3;
        selectedRun = 1;
        scripted::FailAllocation(n);
        ExpectFailure(Load(FIXTURES + "/three_runs.flg"), "Not Enough memory available to load file.");
        EXPECT_EQ(scripted::LiveBlocks(), blocksBefore_);
        EXPECT_EQ(lastRun, -1);
        EXPECT_EQ(selectedRun, -1);
        ExpectSettings({1, 1, 0});
        EXPECT_EQ(databaseOpen, 0);
        EXPECT_EQ(currentGraph, 1);
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
        EXPECT_NE(std::string(databasePath).find("three_runs.flg"), std::string::npos);
    }
}

TEST_F(Database, AnEmptyTableSavesAsTheHeaderAlone) {
    ScratchFolder folder;
    // A negative count is written as it stands, since saving does not check the settings.
    viewSettings = {0, -2, 1};
    ASSERT_TRUE(Save(folder / "empty.flg"));
    EXPECT_EQ(ReadWhole(folder / "empty.flg"), Header(0, -2, 1));
    ExpectNoBox();
}

TEST_F(Database, BlocksWithoutANulAreSavedAsTheyAreAndReadWithinTheirEnd) {
    ScratchFolder folder;
    // The date fills all 11 bytes and the notes all 255, with no NUL; the 10 zero bytes between
    // them are miles, seconds and kind.
    const std::string full =
        Header(1, 1, 0) + "*" + std::string(11, '7') + std::string(10, '\0') + std::string(255, 'n');
    WriteWhole(folder / "full.flg", full);
    ASSERT_TRUE(Load(folder / "full.flg"));
    EXPECT_EQ(Text(RunTable[0].dateBlock), std::string(11, '7'));
    EXPECT_EQ(Text(RunTable[0].notesBlock), std::string(255, 'n'));
    ASSERT_TRUE(Save(folder / "again.flg"));
    EXPECT_EQ(ReadWhole(folder / "again.flg"), full);
}

TEST_F(Database, AFailedSaveLeavesTheOldFileByteIdentical) {
    struct Case {
        const char* what;
        std::function<void()> inject;
    };
    // One write of the header, then one a run.
    const Case cases[] = {
        {"the header", [] { scripted::FailWrite(1); }},
        {"the first run", [] { scripted::FailWrite(2); }},
        {"the last run", [] { scripted::FailWrite(1 + 3); }},
        {"flush", [] { scripted::FailFlush(); }},
        {"close", [] { scripted::FailClose(); }},
    };
    ASSERT_TRUE(Load(FIXTURES + "/three_runs.flg"));
    // The old file is a header-only fixture, so any byte a failed save leaves in it would change
    // its contents.
    const std::string old = ReadWhole(FIXTURES + "/header_only.flg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::Reset();
        ScratchFolder folder;
        WriteWhole(folder / "runs.flg", old);
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        c.inject();
        ExpectFailure(Save(folder / "runs.flg"), "Cannot save(close) file.");
        // Whichever step failed, the old file must keep its bytes and no second file may remain in
        // the folder.
        EXPECT_EQ(ReadWhole(folder / "runs.flg"), old);
        EXPECT_EQ(folder.Count(), 1);
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
        EXPECT_EQ(lastRun, 2);  // the table is not changed
    }
}

TEST_F(Database, AFileThatCannotBeCreatedIsReportedAndNothingWritten) {
    ScratchFolder folder;
    // The open fails because the folder "missing" does not exist, and nothing is created in the
    // scratch folder.
    ExpectFailure(Save(folder / "missing/runs.flg"), "Cannot save(open) file.");
    EXPECT_EQ(folder.Count(), 0);
}
