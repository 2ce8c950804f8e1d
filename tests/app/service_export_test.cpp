// A service's export through the real program: Import Folder on the export unpacked and
// Import Runs on its .zip take the same runs, with the same summary.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/app_harness.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/service_fixtures.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/run_fill.h"

using namespace apptest;

namespace {

// Command ids given to Command; ImportWith sends CMD_IMPORT_FOLDER through the folder chooser and
// any other command through the file chooser.
constexpr UINT CMD_IMPORT = 123, CMD_IMPORT_FOLDER = 127;

// What an import showed: the counts, the lines (the export's own name left out) and the
// runs of the table as "date notes".
struct Shown {
    std::string counts;
    std::vector<std::string> lines, runs;
};

// Runs one import in a fresh program on the given database. The chooser answer and the
// summary-dialog script are queued before Command, because the command opens both while it runs.
// The run table is read only after the summary is dismissed, then the window quits. Any scripted
// step that went unused or failed is caught by ExpectNoScriptFailures.
Shown ImportWith(const std::string& database, UINT command, const std::string& source) {
    Shown shown;
    scripted::Reset();
    scripted::WhenIdle([&] {
        if (command == CMD_IMPORT_FOLDER)
            scripted::ChooseFolderNext(source);
        else
            scripted::ChooseFilesNext({source});
        scripted::ScriptDialog(
            "IMPORTSUMMARY",
            {scripted::Inspect([&](HWND dialog) {
                 shown.counts = TextOf(GetDlgItem(dialog, 101));
                 const int count = static_cast<int>(SendDlgItemMessage(dialog, 102, LB_GETCOUNT, 0, 0));
                 for (int i = 0; i < count; ++i) {
                     char line[512] = {};
                     SendDlgItemMessage(dialog, 102, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
                     std::string text = line;
                     // Drops everything before the first '/', such as the folder or .zip part of
                     // the name, so both imports give "/activities.csv, ...". A line with no '/'
                     // makes find return npos, and the whole line is erased.
                     text.erase(0, text.find('/'));
                     shown.lines.push_back(text);
                 }
             }),
             scripted::Click(IDOK)});
        Command(command);
        for (int i = 0; i <= lastRun; ++i)
            shown.runs.push_back(BlockText(RunTable[i].dateBlock) + " " + BlockText(RunTable[i].notesBlock));
        Quit();
    });
    RunFootlog(database);
    ExpectNoScriptFailures();
    return shown;
}

TEST(ServiceExport, ImportFolderAndImportRunsTakeTheSameExport) {
    using namespace services;
    // With the machine in New York, the expected 05/06/2024 of the Tokyo run cannot come from the
    // machine's clock: 23:02:34 UTC on May 5 is 19:02 on May 5 there.
    MachineZone zone("America/New_York");
    Folder folder;
    const std::string csv =
        std::string(STRAVA_HEADER) +
        StravaRow("1", "May 5, 2024, 11:02:34 PM", "Tokyo", "Run", 1800, 5000, "activities/1.gpx") +
        StravaRow("2", "May 7, 2024, 10:00:00 PM", "Treadmill", "Run", 1500, 4000, "") +
        StravaRow("3", "May 8, 2024, 12:00:00 PM", "Commute", "Ride", 2400, 24000, "activities/3.gpx");
    const std::string tokyo =
        GpxTrack("", 35.68, 139.76, "2024-05-05T23:02:34Z", "2024-05-05T23:32:34Z", 5000);
    const std::string ride = GpxTrack("", 40.7, -74.0, "2024-05-08T12:00:00Z", "2024-05-08T12:40:00Z", 24000);
    std::filesystem::create_directories(folder / "export/activities");
    WriteFile(folder / "export/activities.csv", csv);
    WriteFile(folder / "export/activities/1.gpx", tokyo);
    WriteFile(folder / "export/activities/3.gpx", ride);
    WriteFile(folder / "export/photo.jpg", "jpeg");
    // The zip holds the same entries at its root as the unpacked folder, so the paths in the
    // summary lines match once the folder part is cut off.
    WriteFile(folder / "export.zip", MakeZip({{"activities.csv", csv},
                                              {"activities/1.gpx", tokyo},
                                              {"activities/3.gpx", ride},
                                              {"photo.jpg", "jpeg"}}));
    // Two separate empty databases give each import the same start. On one shared database, the
    // second import would meet the first one's runs.
    WriteFile(folder / "a.flg", DatabaseBytes({}));
    WriteFile(folder / "b.flg", DatabaseBytes({}));

    const Shown unpacked = ImportWith(folder / "a.flg", CMD_IMPORT_FOLDER, folder / "export");
    const Shown zipped = ImportWith(folder / "b.flg", CMD_IMPORT, folder / "export.zip");
    EXPECT_EQ(unpacked.counts, "2 runs imported, 1 skipped, 1 photo passed over.");
    EXPECT_EQ(unpacked.lines,
              std::vector<std::string>{"/activities.csv, line 4, 05/08/2024: not a run (ride)"});
    EXPECT_EQ(unpacked.runs, (std::vector<std::string>{"05/06/2024 Tokyo", "05/07/2024 Treadmill"}));
    EXPECT_EQ(zipped.counts, unpacked.counts);
    EXPECT_EQ(zipped.lines, unpacked.lines);
    EXPECT_EQ(zipped.runs, unpacked.runs);
}

}  // namespace
