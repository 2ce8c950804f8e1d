// Importing whole folders and .zip archives through the real program: Import Folder, an
// archive chosen in Import Runs or dropped on the window, the progress dialog with its
// Cancel, and the dialog for runs that do not fit the open database.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/import_progress.h"
#include "exchange/readers/work_budget.h"
#include "tests/app/app_harness.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/run_fill.h"

using namespace apptest;

namespace {

constexpr UINT CMD_IMPORT = 123, CMD_IMPORT_FOLDER = 127;
constexpr int YEAR_LIST = 102, ONE_YEAR = 103, PER_YEAR = 104;

std::string Gpx(const char* day, const char* name) {
    return std::string("<?xml version=\"1.0\"?><gpx><trk><name>") + name + "</name><trkseg>" +
           "<trkpt lat=\"0\" lon=\"0\"><time>" + day + "T07:00:00+00:00</time></trkpt>" +
           "<trkpt lat=\"0.045\" lon=\"0\"><time>" + day +
           "T07:25:00+00:00</time></trkpt></trkseg></trk></gpx>";
}

struct Summary {
    std::string caption, counts;
    std::vector<std::string> lines;
};

// The next summary dialog is read into `shown` and closed with OK.
void ReadNextSummary(Summary& shown) {
    scripted::ScriptDialog("IMPORTSUMMARY", {scripted::Inspect([&shown](HWND dialog) {
                                                 shown.caption = TextOf(dialog);
                                                 shown.counts = TextOf(GetDlgItem(dialog, 101));
                                                 shown.lines = ListLines(dialog, 102);
                                             }),
                                             scripted::Click(IDOK)});
}

bool Opened(const std::string& name) {
    for (const std::string& opened : scripted::OpenedDialogs())
        if (opened == name) return true;
    return false;
}

// A watch's folder: two runs in it and in a folder inside it (one gzip'd), a photo and a
// hidden file beside them, which are passed over.
void WriteWatchFolder(const Folder& folder) {
    std::filesystem::create_directories(folder / "watch/2024");
    WriteFile(folder / "watch/a.gpx", Gpx("1994-02-20", "Folder one"));
    WriteFile(folder / "watch/2024/b.gpx.gz", Gzipped(Gpx("1994-02-21", "Folder two")));
    WriteFile(folder / "watch/photo.jpg", "not a run");
    WriteFile(folder / "watch/.hidden.gpx", Gpx("1994-02-22", "Hidden"));
}

}  // namespace

TEST(ImportFolder, ChoosesAFolderAndImportsTheRunsInIt) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteWatchFolder(folder);
    Summary summary;
    scripted::WhenIdle([&] {
        scripted::ChooseFolderNext(folder / "watch");
        ReadNextSummary(summary);
        Command(CMD_IMPORT_FOLDER);
        EXPECT_EQ(summary.counts, "2 runs imported, 1 photo passed over.");
        EXPECT_TRUE(summary.lines.empty());
        EXPECT_EQ(TableDates(), (std::vector<std::string>{"02/20/1994", "02/21/1994", "03/01/1994",
                                                          "03/02/1994", "03/03/1994"}));
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
        EXPECT_TRUE(IsWindowEnabled(MainWindow()));
        // Cancelling the folder dialog imports nothing and shows nothing.
        scripted::CancelFolderDialogNext();
        Command(CMD_IMPORT_FOLDER);
        EXPECT_EQ(lastRun, 4);
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    ASSERT_EQ(scripted::ShownFileDialogs().size(), 2u);
    EXPECT_EQ(scripted::ShownFileDialogs()[0].caption, "Import Folder");
    // The folder chosen last is offered again.
    EXPECT_EQ(scripted::ShownFileDialogs()[1].offered, folder / "watch");
}

// Import Runs offers archives beside activity files, and an archive chosen there is read
// whole: its runs, zips inside it and gzip inside it, with the other files passed over.
TEST(ImportFolder, AZipChosenInImportRunsIsReadWhole) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    const std::string inner = MakeZip({{"c.gpx", Gpx("1994-02-25", "Inner zip")}});
    WriteFile(folder / "export.zip", MakeZip({{"activities/a.gpx", Gpx("1994-02-23", "Zip one")},
                                              {"activities/b.gpx.gz", Gzipped(Gpx("1994-02-24", "Zip two"))},
                                              {"activities/older.zip", inner, ZIP_CM_STORE},
                                              {"profile.json", "{}"}}));
    Summary summary;
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({folder / "export.zip"});
        ReadNextSummary(summary);
        Command(CMD_IMPORT);
        EXPECT_EQ(summary.counts, "3 runs imported, 1 other list passed over.");
        EXPECT_EQ(TableNotes(),
                  (std::vector<std::string>{"Zip one", "Zip two", "Inner zip", "Loop", "Loop", "Loop"}));
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    ASSERT_EQ(scripted::ShownFileDialogs().size(), 1u);
    EXPECT_EQ(
        scripted::ShownFileDialogs()[0].patterns,
        (std::vector<std::string>{"*.gpx", "*.tcx", "*.fit", "*.csv", "*.gz", "*.json", "*.xml", "*.zip"}));
}

// Folders and archives dropped on an open database are imported as sources; a database
// file dropped with them is no source and is said so.
TEST(ImportFolder, FoldersAndArchivesDroppedAreImported) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteFile(folder / "other.flg", DatabaseBytes(Runs(5)));
    WriteWatchFolder(folder);
    WriteFile(folder / "export.zip", MakeZip({{"a.gpx", Gpx("1994-02-23", "Zip one")}}));
    Summary summary;
    scripted::WhenIdle([&] {
        ReadNextSummary(summary);
        scripted::DropFiles(MainWindow(), {folder / "watch", folder / "export.zip", folder / "other.flg"});
    });
    scripted::WhenIdle([&] {
        EXPECT_EQ(summary.counts, "3 runs imported, 1 file could not be read, 1 photo passed over.");
        EXPECT_EQ(summary.lines, std::vector<std::string>{"other.flg: not an activity file"});
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(database));
        EXPECT_EQ(lastRun, 5);
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
}

TEST(ImportFolder, AFolderDroppedWithoutADatabaseIsRefused) {
    Folder folder;
    WriteWatchFolder(folder);
    scripted::WhenIdle([&] { scripted::DropFiles(MainWindow(), {folder / "watch"}); });
    scripted::WhenIdle([&] {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                                  "Open or create a database first, then drop activity files on it."});
        EXPECT_EQ(databaseOpen, 0);
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

// ---- progress --------------------------------------------------------------------------

TEST(ImportProgress, SaysFilesReadOfFilesFound) {
    const struct {
        std::size_t read, found;
        bool allFound;
        const char* text;
    } cases[] = {
        {0, 0, false, "Reading files: 0 of 0 found so far"},
        {1204, 5014, true, "Reading files: 1204 of 5014"},
        {999, 1000, false, "Reading files: 999 of 1000 found so far"},
        {1234567, 1234567, true, "Reading files: 1234567 of 1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressText(c.read, c.found, c.allFound), c.text);
}

// The help shows the dialog's words as the program writes them: counts without separators.
TEST(ImportProgress, TheHelpQuotesTheWordsAsTheProgramWritesThem) {
    const std::string help = ReadWhole(FOOTLOG_FIXTURES "/../../res/footlog.hlp");
    const std::string head = "<i>Reading files: ";
    const std::size_t at = help.find(head);
    ASSERT_NE(at, std::string::npos);
    // The quoted words, and the two counts in them read whatever marks they carry.
    const std::string quoted = help.substr(at + 3, help.find("</i>", at) - at - 3);
    const std::size_t of = quoted.find(" of ");
    ASSERT_NE(of, std::string::npos);
    const auto count = [](const std::string& text) {
        std::size_t n = 0;
        for (const char c : text)
            if (c >= '0' && c <= '9') n = n * 10 + static_cast<std::size_t>(c - '0');
        return n;
    };
    const std::size_t read = count(quoted.substr(0, of)), found = count(quoted.substr(of));
    EXPECT_EQ(quoted, ProgressText(read, found, true));
}

// Within half a second no dialog shows; past it, the dialog shows what is read of what is
// found, and goes when the reading is done.
TEST(ImportProgress, ShowsOnlyAfterHalfASecondAndGoesAfterwards) {
    for (const DWORD step : {0u, 1000u}) {
        SCOPED_TRACE(step);
        scripted::Reset();
        Folder folder;
        const std::string database = folder / "march.flg";
        WriteFile(database, DatabaseBytes(Runs(3)));
        WriteWatchFolder(folder);
        std::string shown;
        HWND progress = nullptr;
        Summary summary;
        scripted::WhenIdle([&] {
            scripted::SetClockStep(step);
            scripted::ChooseFolderNext(folder / "watch");
            scripted::ScriptDialog("ImportProgress", {scripted::Inspect([&](HWND dialog) {
                                       progress = dialog;
                                       shown = TextOf(GetDlgItem(dialog, 101));
                                       EXPECT_FALSE(IsWindowEnabled(MainWindow()));
                                   })});
            ReadNextSummary(summary);
            Command(CMD_IMPORT_FOLDER);
            EXPECT_EQ(summary.counts, "2 runs imported, 1 photo passed over.");
            EXPECT_TRUE(IsWindowEnabled(MainWindow()));
            Quit();
        });
        RunFootlog(database);
        if (step == 1000) {
            EXPECT_TRUE(Opened("IMPORTPROGRESS"));
            EXPECT_EQ(shown.rfind("Reading files: ", 0), 0u) << shown;
            EXPECT_FALSE(IsWindow(progress));
            ExpectNoScriptFailures();
        } else {
            EXPECT_FALSE(Opened("IMPORTPROGRESS"));
        }
    }
}

// Cancel stops the reading: the table stays as it was, no summary claims anything, and the
// window takes input again.
TEST(ImportProgress, CancelLeavesTheTableAsItWas) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteWatchFolder(folder);
    scripted::WhenIdle([&] {
        scripted::SetClockStep(1000);
        scripted::ChooseFolderNext(folder / "watch");
        scripted::ScriptDialog("ImportProgress", {scripted::Click(IDCANCEL)});
        Command(CMD_IMPORT_FOLDER);
        EXPECT_EQ(TableDates(), (std::vector<std::string>{"03/01/1994", "03/02/1994", "03/03/1994"}));
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_FALSE(Opened("IMPORTSUMMARY"));
        EXPECT_TRUE(IsWindowEnabled(MainWindow()));
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_TRUE(Opened("IMPORTPROGRESS"));
}

namespace {

// An Apple Health export.xml that never ends, as a pipe gives it: a few workouts, then step
// counts for ever. The writer stops when the reader has closed the pipe, or at `most` bytes.
class EndlessExport {
public:
    EndlessExport(std::string path, std::uint64_t most) : path_(std::move(path)), most_(most) {
        mkfifo(path_.c_str(), 0600);
        writer_ = std::thread([this] { Write(); });
    }
    // Lets a writer go that still waits for a reader, and waits for it to end.
    void Finish() {
        if (!writer_.joinable()) return;
        const int unblock = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (unblock >= 0) close(unblock);
        writer_.join();
    }
    ~EndlessExport() { Finish(); }
    std::uint64_t written = 0;
    bool readerClosed = false;

private:
    bool WriteAll(int fd, const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t made = write(fd, bytes.data() + at, bytes.size() - at);
            if (made < 0 && errno == EINTR) continue;
            if (made <= 0) {
                readerClosed = made < 0 && errno == EPIPE;
                return false;
            }
            at += static_cast<std::size_t>(made);
            written += static_cast<std::uint64_t>(made);
        }
        return true;
    }
    void Write() {
        // A pipe whose reader has gone answers EPIPE here instead of ending the tests.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"en_US\">\n";
        for (const char* day : {"1994-02-20", "1994-02-21", "1994-02-22"})
            head += std::string(
                        "<Workout workoutActivityType=\"HKWorkoutActivityTypeRunning\" duration=\"30\" ") +
                    "durationUnit=\"min\" totalDistance=\"5\" totalDistanceUnit=\"km\" startDate=\"" + day +
                    " 07:00:00 +0000\" endDate=\"" + day + " 07:30:00 +0000\"/>\n";
        std::string steps;
        for (int i = 0; i < 1000; ++i)
            steps += "<Record type=\"HKQuantityTypeIdentifierStepCount\" unit=\"count\" value=\"" +
                     std::to_string(100 + i) + "\" startDate=\"1994-02-20 08:00:00 +0000\"/>\n";
        if (WriteAll(fd, head))
            while (written < most_ && WriteAll(fd, steps)) {
            }
        close(fd);
    }

    std::string path_;
    std::uint64_t most_;
    std::thread writer_;
};

}  // namespace

// Cancel while a streamed export.xml is being read stops the stream there: here the export
// never ends, so only Cancel ends its reading, long before the import's budget for what a
// pipe gives would. Nothing is imported, the dialog says it is cancelling, no summary or box
// follows, and the database on disk and its folder stay as they were.
TEST(ImportProgress, CancelStopsAStreamedExportWhereItIs) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    const std::string before = ReadFile(database);
    // Half the budget: a stream that did not stop at Cancel would read on to all of it.
    EndlessExport endless(folder / "export.xml", WorkBudget::UNPACK_FLOOR / 2);
    std::string cancelling;
    scripted::WhenIdle([&] {
        scripted::SetClockStep(1000);
        scripted::ChooseFilesNext({folder / "export.xml"});
        scripted::ScriptDialog("ImportProgress",
                               {scripted::Click(IDCANCEL), scripted::Inspect([&](HWND dialog) {
                                    cancelling = TextOf(GetDlgItem(dialog, 101));
                                })});
        Command(CMD_IMPORT);
        endless.Finish();
        EXPECT_EQ(TableDates(), (std::vector<std::string>{"03/01/1994", "03/02/1994", "03/03/1994"}));
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_FALSE(Opened("IMPORTSUMMARY"));
        EXPECT_TRUE(IsWindowEnabled(MainWindow()));
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_TRUE(Opened("IMPORTPROGRESS"));
    EXPECT_EQ(cancelling, "Cancelling...");
    EXPECT_TRUE(endless.readerClosed);
    EXPECT_LT(endless.written, WorkBudget::UNPACK_FLOOR / 2);
    EXPECT_EQ(ReadFile(database), before);
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"export.xml", "march.flg"}));
}

// What is posted to the window while the import reads (here Exit) waits until the reading
// is over: the runs are in before the quit check asks.
TEST(ImportProgress, WhatIsPostedMeanwhileWaitsForTheEnd) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteWatchFolder(folder);
    Summary summary;
    int runsAtQuitCheck = -1;
    scripted::WhenIdle([&] {
        scripted::SetClockStep(1000);
        scripted::ChooseFolderNext(folder / "watch");
        scripted::ScriptDialog("ImportProgress", {scripted::Inspect([](HWND) {
                                   PostMessage(MainWindow(), WM_COMMAND, 103, 0);  // Exit
                               })});
        ReadNextSummary(summary);
        // "No, stay!"
        scripted::ScriptDialog("QuitCheck", {scripted::Inspect([&](HWND) { runsAtQuitCheck = lastRun + 1; }),
                                             scripted::Click(102)});
        Command(CMD_IMPORT_FOLDER);
    });
    scripted::WhenIdle([&] {
        EXPECT_TRUE(Opened("QUITCHECK"));
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_EQ(runsAtQuitCheck, 5);
}

// ---- runs that do not fit ----------------------------------------------------------------

namespace {

// A database of `count` runs of 1990 to 1992, none of them in the CSV below.
std::string FullDatabase(int count) {
    static std::vector<std::string> dates;
    dates.clear();
    for (int i = 0; i < count; ++i) {
        char date[11];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + i % 12, 1 + i % 28, 1990 + i / 336);
        dates.push_back(date);
    }
    std::vector<apptest::Run> runs;
    for (int i = 0; i < count; ++i) runs.push_back({dates[i].c_str(), 3, 1500 + i, 0, ""});
    return DatabaseBytes(runs);
}

// Three runs of 2019 and four of 2020.
const std::string TWO_YEARS =
    "date,miles,seconds\n"
    "2019-05-01,3,1000\n2019-05-02,3,1000\n2019-05-03,3,1000\n"
    "2020-06-01,4,1500\n2020-06-02,4,1500\n2020-06-03,4,1500\n2020-06-04,4,1500\n";

struct YearsShown {
    std::string found, perYear;
    std::vector<std::string> years;
    int chosen = -1;
};

scripted::Step ReadYears(YearsShown& shown) {
    return scripted::Inspect([&shown](HWND dialog) {
        shown.found = TextOf(GetDlgItem(dialog, 101));
        shown.perYear = TextOf(GetDlgItem(dialog, 105));
        shown.years = ListLines(dialog, YEAR_LIST);
        shown.chosen = static_cast<int>(SendDlgItemMessage(dialog, YEAR_LIST, LB_GETCURSEL, 0, 0));
    });
}

}  // namespace

// The dialog lists each year with its runs, the newest chosen; the year chosen goes into
// the open database, the others are left out.
TEST(ImportYears, OneYearGoesIntoTheOpenDatabase) {
    Folder folder;
    const std::string database = folder / "full.flg";
    WriteFile(database, FullDatabase(995));
    WriteFile(folder / "years.csv", TWO_YEARS);
    YearsShown shown;
    Summary summary;
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({folder / "years.csv"});
        scripted::ScriptDialog(
            "ImportYears", {ReadYears(shown), scripted::ChooseLine(YEAR_LIST, 0), scripted::Click(ONE_YEAR)});
        ReadNextSummary(summary);
        Command(CMD_IMPORT);
        EXPECT_EQ(shown.found,
                  "7 runs were found: too many for this database, which holds 995 runs and can keep 1000.");
        EXPECT_EQ(shown.years, (std::vector<std::string>{"2019: 3 runs", "2020: 4 runs"}));
        EXPECT_EQ(shown.chosen, 1);
        EXPECT_EQ(shown.perYear,
                  "full-2019.flg to full-2020.flg, in the folder of this database: made where missing, added "
                  "to where there. This database stays open as it is.");
        EXPECT_EQ(summary.counts, "3 runs imported, 4 outside the dates asked.");
        EXPECT_EQ(lastRun, 997);
        const std::vector<std::string> dates = TableDates();
        EXPECT_EQ(std::vector<std::string>(dates.end() - 3, dates.end()),
                  (std::vector<std::string>{"05/01/2019", "05/02/2019", "05/03/2019"}));
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_EQ(folder.Count(), 2);  // no database was made
}

// One database per year beside the open one: a missing one is made, an existing one gets
// what it does not have yet; the open database, its title and its file stay as they were.
TEST(ImportYears, EachYearGoesIntoADatabaseOfItsOwnBesideTheOpenOne) {
    Folder folder;
    const std::string database = folder / "full.flg";
    const std::string bytes = FullDatabase(995);
    WriteFile(database, bytes);
    WriteFile(folder / "years.csv", TWO_YEARS);
    // 2020's database exists and holds one of the runs already.
    WriteFile(folder / "full-2020.flg", DatabaseBytes({{"06/02/2020", 4, 1500, 0, ""}}));
    Summary summary;
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({folder / "years.csv"});
        scripted::ScriptDialog("ImportYears", {scripted::Click(PER_YEAR)});
        ReadNextSummary(summary);
        Command(CMD_IMPORT);
        EXPECT_EQ(summary.caption, "Import Runs: one database per year");
        EXPECT_EQ(summary.counts, "6 runs imported, 1 skipped.");
        EXPECT_EQ(summary.lines, (std::vector<std::string>{"full-2019.flg: 3 imported, 0 skipped, created",
                                                           "full-2020.flg: 3 imported, 1 skipped",
                                                           "years.csv, line 6: already in the database"}));
        EXPECT_EQ(lastRun, 994);
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(database));
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_EQ(ReadFile(database), bytes);
    EXPECT_EQ(ReadFile(folder / "full-2019.flg").size(), 12u + 3 * 277u);
    EXPECT_EQ(ReadFile(folder / "full-2020.flg").size(), 12u + 4 * 277u);
}

// The databases per year are made behind the same progress dialog, whose Cancel leaves
// every one of them unmade.
TEST(ImportYears, EachYearBehindTheProgressDialogWhoseCancelMakesNothing) {
    Folder folder;
    const std::string database = folder / "full.flg";
    WriteFile(database, FullDatabase(995));
    WriteFile(folder / "years.csv", TWO_YEARS);
    std::string shown;
    scripted::WhenIdle([&] {
        scripted::SetClockStep(1000);
        scripted::ChooseFilesNext({folder / "years.csv"});
        scripted::ScriptDialog("ImportProgress", {scripted::Inspect([](HWND) {})});  // the reading's
        scripted::ScriptDialog("ImportYears", {scripted::Click(PER_YEAR)});
        scripted::ScriptDialog("ImportProgress", {scripted::Inspect([&](HWND dialog) {
                                                      shown = TextOf(GetDlgItem(dialog, 101));
                                                      EXPECT_FALSE(IsWindowEnabled(MainWindow()));
                                                  }),
                                                  scripted::Click(IDCANCEL)});
        Command(CMD_IMPORT);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_FALSE(Opened("IMPORTSUMMARY"));
        EXPECT_TRUE(IsWindowEnabled(MainWindow()));
        EXPECT_EQ(lastRun, 994);
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_EQ(shown, "Importing runs into one database per year...");
    EXPECT_EQ(folder.Count(), 2);  // no database was made
}

TEST(ImportYears, CancelChangesNothing) {
    Folder folder;
    const std::string database = folder / "full.flg";
    WriteFile(database, FullDatabase(995));
    WriteFile(folder / "years.csv", TWO_YEARS);
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({folder / "years.csv"});
        scripted::ScriptDialog("ImportYears", {scripted::Click(IDCANCEL)});
        Command(CMD_IMPORT);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_FALSE(Opened("IMPORTSUMMARY"));
        EXPECT_EQ(lastRun, 994);
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_EQ(folder.Count(), 2);
}
