// Import Runs and Export Runs from the File menu, and activity files dropped on the main
// window, through the real program driven by the scripted user.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/resource.h"
#include "tests/app/app_harness.h"
#include "tests/support/run_fill.h"

using namespace apptest;

namespace {

constexpr UINT CMD_IMPORT = 123, CMD_EXPORT = 124;

std::string Gpx(const char* start, const char* end, const char* name) {
    return std::string("<?xml version=\"1.0\"?><gpx><trk><name>") + name + "</name><trkseg>" +
           "<trkpt lat=\"0\" lon=\"0\"><time>" + start + "</time></trkpt>" +
           "<trkpt lat=\"0.045\" lon=\"0\"><time>" + end + "</time></trkpt></trkseg></trk></gpx>";
}

const std::string CSV =
    "date,miles,seconds,kind,notes\r\n"
    "1994-03-10,5,2400,competition,10K race\r\n"
    "1994-03-02,4,1560,practice,\r\n";  // the table already holds this run

// What the summary dialog of an import showed.
struct Summary {
    std::string caption, counts;
    std::vector<std::string> lines;
};

// The next summary dialog is read into `shown` and closed with OK.
void ReadNextSummary(Summary& shown) {
    scripted::ScriptDialog(
        "IMPORTSUMMARY",
        {scripted::Inspect([&shown](HWND dialog) {
             shown.caption = TextOf(dialog);
             shown.counts = TextOf(GetDlgItem(dialog, 101));
             const int count = static_cast<int>(SendDlgItemMessage(dialog, 102, LB_GETCOUNT, 0, 0));
             for (int i = 0; i < count; ++i) {
                 char line[512] = {};
                 SendDlgItemMessage(dialog, 102, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
                 shown.lines.push_back(line);
             }
         }),
         scripted::Click(IDOK)});
}

}  // namespace

TEST(ExchangeMenu, ImportAndExportFollowSaveAs) {
    const MenuTemplate* mainMenu = nullptr;
    for (const MenuTemplate& menu : ProgramMenus())
        if (std::strcmp(menu.name, "MAINMENU") == 0) mainMenu = &menu;
    ASSERT_NE(mainMenu, nullptr);
    std::vector<std::string> file;
    for (std::size_t i = 1; i < mainMenu->items.size() && !(mainMenu->items[i].flags & MF_POPUP); ++i)
        file.push_back(mainMenu->items[i].text);
    EXPECT_EQ(file, (std::vector<std::string>{"&Open...", "&Close", "&Save", "Save &As...", "&Import Runs...",
                                              "Import Fol&der...", "&Export Runs..."}));
}

// Import through the Open dialog (several files at once), then Export through Save As;
// the runs are sorted in, the summary box sums up, and Save writes the new runs.
TEST(ExchangeCommands, ImportSortsInAndExportWritesTheTable) {
    Folder folder;
    const std::string database = folder / "march.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteFile(folder / "early.gpx", Gpx("1994-02-27T07:00:00+00:00", "1994-02-27T07:25:00+00:00", "Early"));
    WriteFile(folder / "races.csv", CSV);
    WriteFile(folder / "broken.fit", std::string("\x0e\x10\x00\x00\x10\x00\x00\x00.FIT\x00\x00 cut", 18));
    const std::string csv = folder / "out.csv";
    Summary summary;
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({folder / "early.gpx", folder / "races.csv", folder / "broken.fit"});
        ReadNextSummary(summary);
        Command(CMD_IMPORT);
        EXPECT_EQ(summary.caption, database);
        EXPECT_EQ(summary.counts, "2 runs imported, 1 skipped, 1 file could not be read.");
        EXPECT_EQ(summary.lines, (std::vector<std::string>{"races.csv, line 3: already in the database",
                                                           "broken.fit: cut short"}));
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        EXPECT_EQ(TableDates(), (std::vector<std::string>{"02/27/1994", "03/01/1994", "03/02/1994",
                                                          "03/03/1994", "03/10/1994"}));
        EXPECT_EQ(scripted::CurrentCursor(), "arrow");

        scripted::ChooseFileNext(csv);
        Command(CMD_EXPORT);
        EXPECT_TRUE(scripted::ShownBoxes().empty());
        Command(109);
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    const std::string written = ReadFile(csv);
    EXPECT_EQ(written.substr(0, written.find("\r\n", written.find("\r\n") + 2)),
              "date,miles,kilometres,seconds,time,kind,notes\r\n"
              "1994-02-27,3.10920382,5.004,1500,0:25:00,practice,Early");
    EXPECT_EQ(ReadFile(database).size(), 12u + 5 * 277u);
    // The file dialogs say what they are for; Export offers the database's own name.
    ASSERT_EQ(scripted::ShownFileDialogs().size(), 2u);
    EXPECT_EQ(scripted::ShownFileDialogs()[0].caption, "Import Runs");
    EXPECT_EQ(scripted::ShownFileDialogs()[1].caption, "Export Runs");
    EXPECT_EQ(scripted::ShownFileDialogs()[1].offered, folder / "march.csv");
}

// The name Export offers: the database's with ".csv" for its extension, in its folder.
TEST(ExchangeCommands, ExportOffersTheDatabasesName) {
    const struct {
        const char* database;
        const char* offered;
    } cases[] = {
        {"season.flg", "season.csv"},
        {"season", "season.csv"},
        {"season.2024.flg", "season.2024.csv"},
        {".hidden", ".hidden.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        scripted::Reset();
        Folder folder;
        const std::string database = folder / c.database;
        WriteFile(database, DatabaseBytes(Runs(1)));
        scripted::WhenIdle([&] {
            scripted::CancelFileDialogNext();
            Command(CMD_EXPORT);
            Quit();
        });
        RunFootlog(database);
        ExpectNoScriptFailures();
        ASSERT_EQ(scripted::ShownFileDialogs().size(), 1u);
        EXPECT_EQ(scripted::ShownFileDialogs()[0].offered, folder / c.offered);
    }
}

// Past 1000 runs the years found are offered one by one; a year that does not fit on its
// own either imports nothing, and the box says which.
TEST(ExchangeCommands, AnImportPastAThousandRunsImportsNothing) {
    Folder folder;
    const std::string database = folder / "full.flg";
    std::vector<std::string> dates;
    std::vector<apptest::Run> runs;
    for (int i = 0; i < 999; ++i) {
        char date[11];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + i % 12, 1 + i % 28, 1990 + i / 336);
        dates.push_back(date);
    }
    for (int i = 0; i < 999; ++i) runs.push_back({dates[i].c_str(), 3, 1500 + i, 0, ""});
    WriteFile(database, DatabaseBytes(runs));
    WriteFile(folder / "two.csv", "date,miles,seconds\n2024-01-01,3,1000\n2024-01-02,3,1000\n");
    scripted::WhenIdle([&] {
        scripted::ChooseFilesNext({folder / "two.csv"});
        scripted::ScriptDialog("ImportYears", {scripted::DoubleClickLine(102, 0)});
        Command(CMD_IMPORT);
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"The runs of 2024 would give more than 1000 runs, which is more "
                                           "than Footlog can keep. Nothing was imported."});
        EXPECT_EQ(lastRun, 998);
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
}

TEST(ExchangeDrop, ActivityFilesDroppedOnAnOpenDatabaseAreImported) {
    Folder folder;
    const std::string database = folder / "march.flg";
    const std::string other = folder / "other.flg";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteFile(other, DatabaseBytes(Runs(9)));
    // Content decides: a GPX file by another name is still an activity file.
    WriteFile(folder / "run.xml", Gpx("1994-03-05T07:00:00+00:00", "1994-03-05T07:25:00+00:00", "Dropped"));
    Summary summary;
    scripted::WhenIdle([&] {
        ReadNextSummary(summary);
        scripted::DropFiles(MainWindow(), {folder / "run.xml", other});
    });
    scripted::WhenIdle([&] {
        EXPECT_EQ(summary.counts, "1 run imported, 1 file could not be read.");
        EXPECT_EQ(summary.lines, std::vector<std::string>{"other.flg: not an activity file"});
        EXPECT_EQ(TitleOf(MainWindow()), TitleFor(database));  // still the same database
        EXPECT_EQ(lastRun, 3);
        EXPECT_EQ(TableNotes().back(), "Dropped");
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
}

TEST(ExchangeDrop, WithoutADatabaseActivityFilesAreRefused) {
    Folder folder;
    WriteFile(folder / "a.gpx", Gpx("1994-03-05T07:00:00+00:00", "1994-03-05T07:25:00+00:00", "Dropped"));
    scripted::WhenIdle([&] { scripted::DropFiles(MainWindow(), {folder / "a.gpx"}); });
    scripted::WhenIdle([&] {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Open or create a database first, then drop activity "
                                                       "files on it."});
        EXPECT_EQ(scripted::ShownBoxes()[0].caption, "Error!");
        EXPECT_EQ(databaseOpen, 0);
        EXPECT_EQ(lastRun, -1);
        Quit();
    });
    RunFootlog("");
    ExpectNoScriptFailures();
}

// A failed export says so and leaves the file that was there as it was.
TEST(ExchangeCommands, AFailedExportKeepsTheOldFile) {
    Folder folder;
    const std::string database = folder / "march.flg";
    const std::string csv = folder / "old.csv";
    WriteFile(database, DatabaseBytes(Runs(3)));
    WriteFile(csv, "what was there\r\n");
    scripted::WhenIdle([&] {
        scripted::ChooseFileNext(csv);
        scripted::AnswerNextMessageBox(IDYES);  // replace it
        scripted::FailWrite(1);
        Command(CMD_EXPORT);
        EXPECT_EQ(BoxTexts().back(), "The runs could not be written to this file.");
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    EXPECT_EQ(ReadFile(csv), "what was there\r\n");
}
