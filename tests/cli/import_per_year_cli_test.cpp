// flgtool import over folders and .zip archives, into one database or one per year: the
// report's lines, the exit status, and what reaches the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/flgtool_run.h"

namespace {

// Each test runs flgtool import against a scratch folder that SetUp fills with one zip export,
// then compares the printed report, the exit status and the databases left on disk. The archive
// holds runs in 2019 and 2020, one of them twice, a truncated TCX, a CSV list and a photo. That
// lets one import produce imported, skipped, failed and passed-over counts together. Runs reads a
// database back through flgtool runs and keeps the text from the first run row on. The last test
// checks only the command line's usage faults and needs no fixture.
class FlgtoolPerYear : public testing::Test {
protected:
    // c.tcx and c-again.tcx.gz carry the same 2020-01-01 run, so one is reported as read twice and
    // skipped. d.tcx stops after "<Training" and fails as not XML. The CSV and the JPEG are
    // counted as passed over.
    void SetUp() override {
        // An export of two years, with a run recorded twice, a damaged file and other files.
        WriteWhole(folder / "export.zip",
                   MakeZip({{"2019/a.tcx.gz", Gzipped(RunTcx("2019-05-01", 5000, 1500))},
                            {"2019/b.tcx", RunTcx("2019-12-31", 10000, 3000)},
                            {"2020/c.tcx", RunTcx("2020-01-01", 8000, 2400)},
                            {"2020/c-again.tcx.gz", Gzipped(RunTcx("2020-01-01", 8000, 2400))},
                            {"2020/d.tcx", "<Training"},
                            {"activities.csv", "Activity ID,Activity Type\n1,Run\n"},
                            {"photos/1.jpg", "jpeg"}}));
    }
    // Drops what flgtool runs prints before the first run row, which starts with "001  ". If there
    // is no such row, find gives npos and substr throws std::out_of_range, which fails the test.
    std::string Runs(const std::string& database) {
        const std::string out = Flgtool("runs " + Quoted(folder / database) + " --all").out;
        return out.substr(out.find("001  "));
    }
    ScratchFolder folder;
    MachineZone zone{"UTC"};
};

TEST_F(FlgtoolPerYear, OneDatabasePerYearFromAnArchive) {
    const Outcome outcome =
        Flgtool("import --per-year " + Quoted(folder / "runs-%Y.flg") + " " + Quoted(folder / "export.zip"));
    EXPECT_EQ(outcome.status, 1);  // the damaged file
    EXPECT_EQ(outcome.err, "");
    // The report has one line per year database in ascending order, then the source's line with
    // its duplicate and its failure, then the passed-over count and the totals. The year lines' 2
    // + 1 imported add up to the source's 3.
    EXPECT_EQ(outcome.out, folder / "runs-2019.flg: 2 imported, 0 skipped, created\n" +
                               folder / "runs-2020.flg: 1 imported, 1 skipped, created\n" +
                               folder / "export.zip: 3 imported, 1 skipped\n" +
                               "  export.zip/2020/c.tcx, 01/01/2020: read twice in this import\n"
                               "  failed: export.zip/2020/d.tcx: not XML\n"
                               "1 photo, 1 other list passed over\n"
                               "imported: 3, skipped: 1, failed: 1\n");
    // The 2019 database holds the gzipped run and b.tcx, numbered from 001, so the compressed
    // member was unpacked and placed by its year.
    EXPECT_EQ(Runs("runs-2019.flg"),
              "001  05/01/2019  00:08:02  03.11  00:25:00  P  \n"
              "002  12/31/2019  00:08:02  06.21  00:50:00  P  \n");

    // Again: every run is in its database already, and nothing is written.
    const std::string before = ReadWhole(folder / "runs-2020.flg");
    // With --from 2020-01-01 the first report line is runs-2020.flg's, and both copies of the run
    // already in it count as skipped.
    const Outcome again = Flgtool("import --per-year " + Quoted(folder / "runs-%Y.flg") + " " +
                                  Quoted(folder / "export.zip") + " --from 2020-01-01");
    EXPECT_EQ(again.out.substr(0, again.out.find('\n') + 1),
              folder / "runs-2020.flg: 0 imported, 2 skipped\n");
    // Byte-for-byte equality shows that an import with nothing new leaves the database file
    // untouched.
    EXPECT_EQ(ReadWhole(folder / "runs-2020.flg"), before);
}

TEST_F(FlgtoolPerYear, AYearThatCannotTakeItsRunsIsNamedAndTheOthersGoIn) {
    // A file that is not a database sits where the 2019 database would go, so that year's runs
    // cannot be placed.
    WriteWhole(folder / "runs-2019.flg", "not a database");
    const Outcome dry = Flgtool("import --per-year " + Quoted(folder / "runs-%Y.flg") + " " +
                                Quoted(folder / "export.zip") + " --dry-run");
    // The cut is made at "export.zip:", so the expected text ends with the folder prefix that
    // starts the source's line.
    EXPECT_EQ(dry.out.substr(0, dry.out.find("export.zip:")),
              folder / "runs-2019.flg: nothing would be imported: is not a Footlog database file\n" +
                  folder / "runs-2020.flg: would import 1, would skip 1, would be created\n" + folder / "");
    EXPECT_EQ(dry.out.substr(dry.out.rfind("would import:")),
              "would import: 1, would skip: 1, would fail: 2\nDry run: nothing was written.\n");
    // A dry run writes nothing, not even the 2020 database it reports as would be created.
    EXPECT_FALSE(std::filesystem::exists(folder / "runs-2020.flg"));

    const Outcome real =
        Flgtool("import --per-year " + Quoted(folder / "runs-%Y.flg") + " " + Quoted(folder / "export.zip"));
    EXPECT_EQ(real.status, 1);
    EXPECT_EQ(real.out.substr(real.out.rfind("imported:")), "imported: 1, skipped: 1, failed: 2\n");
    // The refused file keeps its bytes exactly.
    EXPECT_EQ(ReadWhole(folder / "runs-2019.flg"), "not a database");
    // The run stored twice in the archive goes in once.
    EXPECT_EQ(Runs("runs-2020.flg"), "001  01/01/2020  00:08:02  04.97  00:40:00  P  \n");
}

// The runs a full year's database refuses failed: the totals count them.
TEST_F(FlgtoolPerYear, RunsAFullDatabaseRefusesCountAsFailed) {
    std::string csv = "date,miles,seconds\n";
    // Adds 999 runs on one 2019 date, each with its own time from 600 to 1598 seconds. The
    // archive's two 2019 runs would then take the database to 1001, past the 1000-run limit.
    for (int i = 0; i < 999; ++i) csv += "2019-02-01,1," + std::to_string(600 + i) + "\n";
    WriteWhole(folder / "full.csv", csv);
    // Asserted, so the per-year import below only runs once the near-full database exists.
    ASSERT_EQ(
        Flgtool("import " + Quoted(folder / "runs-2019.flg") + " " + Quoted(folder / "full.csv")).status, 0);
    const Outcome outcome =
        Flgtool("import --per-year " + Quoted(folder / "runs-%Y.flg") + " " + Quoted(folder / "export.zip"));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n') + 1),
              folder / "runs-2019.flg: nothing imported: more than 1000 runs\n");
    // The two refused 2019 runs and d.tcx make failed 3, while 2020 imports its run once and skips
    // the second copy.
    EXPECT_EQ(outcome.out.substr(outcome.out.rfind("imported:")), "imported: 1, skipped: 1, failed: 3\n");
}

TEST_F(FlgtoolPerYear, OneDatabaseFromAFolderNamesItsFilesInside) {
    // The folder source holds one run file and one unknown file, which is counted as "1 other
    // file" in the passed-over line.
    std::filesystem::create_directories(folder / "watch/2024");
    WriteWhole(folder / "watch/2024/a.tcx", RunTcx("2024-05-01", 5000, 1500));
    WriteWhole(folder / "watch/2024/settings.ini", "x");
    // A plain import takes several sources into one database and reports one line per source in
    // the order given. The totals are 1 from the folder plus 3 from the archive, 4 in all.
    const Outcome outcome = Flgtool("import " + Quoted(folder / "runs.flg") + " " + Quoted(folder / "watch") +
                                    " " + Quoted(folder / "export.zip"));
    EXPECT_EQ(outcome.out, folder / "watch: 1 imported, 0 skipped\n" +
                               folder / "export.zip: 3 imported, 1 skipped\n" +
                               "  export.zip/2020/c.tcx, 01/01/2020: read twice in this import\n"
                               "  failed: export.zip/2020/d.tcx: not XML\n"
                               "1 photo, 1 other list, 1 other file passed over\n"
                               "imported: 4, skipped: 1, failed: 1\n");
}

TEST(FlgtoolImportUsage, EachFormWithItsOperands) {
    const struct {
        const char* arguments;
        const char* complaint;
    } cases[] = {
        {"import runs.flg", "flgtool import: SOURCE: give the database, then at least one source\n"},
        {"import --per-year runs.flg a.tcx",
         "flgtool import: --per-year: 'runs.flg' must hold %Y once and no other % but %%\n"},
        {"import --per-year %Y-%m.flg a.tcx",
         "flgtool import: --per-year: '%Y-%m.flg' must hold %Y once and no other % but %%\n"},
        {"import --per-year %Y.flg", "flgtool import: SOURCE is required\n"},
    };
    // Every usage fault exits with status 2. Only the first line of stderr is compared, so
    // anything printed after it does not matter. "%Y-%m.flg" is refused because only %Y and %% may
    // appear.
    for (const auto& c : cases) {
        const Outcome outcome = Flgtool(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n') + 1), c.complaint) << c.arguments;
    }
}

}  // namespace
