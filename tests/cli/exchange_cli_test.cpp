// flgtool import, export and add, run as the real command on files written by the tests.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/support/flgtool_run.h"
#include "tests/support/typed_forms.h"

namespace {

// The two points are 0.045 degrees of latitude apart, about 5.0 km or 3.11 miles, and 25 minutes
// apart. They give run 001, at 8:02 a mile.
const std::string GPX =
    "<?xml version=\"1.0\"?><gpx><trk><name>Hill repeats</name><type>running</type><trkseg>"
    "<trkpt lat=\"0\" lon=\"0\"><time>2024-05-03T06:30:00Z</time></trkpt>"
    "<trkpt lat=\"0.045\" lon=\"0\"><time>2024-05-03T06:55:00Z</time></trkpt></trkseg></trk></gpx>";
// Only the running activity becomes a run: 1800 s over 6000 m is run 002. The biking one, dated
// 05/05, is skipped as cycling.
const std::string TCX =
    "<TrainingCenterDatabase><Activities>"
    "<Activity Sport=\"Running\"><Id>2024-05-04T07:00:00Z</Id><Lap><TotalTimeSeconds>1800</TotalTimeSeconds>"
    "<DistanceMeters>6000</DistanceMeters></Lap></Activity>"
    "<Activity Sport=\"Biking\"><Id>2024-05-05T07:00:00Z</Id><Lap><TotalTimeSeconds>3600</TotalTimeSeconds>"
    "<DistanceMeters>30000</DistanceMeters></Lap></Activity></Activities></TrainingCenterDatabase>";
const std::string CSV =
    "date,km,time,kind,notes\r\n"
    "05/06/2024,10,0:50:00,competition,\"Town 10K, PB\"\r\n"
    "2024-05-03,5.004,0:25:00,,\r\n"
    "2024-05-07,0,0:20:00,,\r\n";

// Builds a FIT file holding a single session record. The record's values give the run listed as
// 004 below, 05/08/2024 with 4.97 miles in 40:00.
std::string FitFile() {
    fit::Encoder e;
    e.Define(0, fit::SESSION, fit::SessionFields());
    e.Data(0, {fit::FitTime(Utc(2024, 5, 8, 6, 0, 0)), 1, 2400000, 800000});
    return e.Bytes();
}

// Each test gets its own scratch folder, and the machine zone is set to UTC, so the UTC timestamps
// of the sources fall on the dates written in the expectations.
class FlgtoolExchange : public testing::Test {
protected:
    // Writes the bytes under the scratch folder and returns the path quoted for the command line.
    std::string Put(const std::string& name, const std::string& bytes) {
        WriteWhole(folder / name, bytes);
        return Quoted(folder / name);
    }
    // Lists every run of runs.flg through flgtool's runs verb, one line per run, for comparing the
    // whole table.
    std::string Runs() { return Flgtool("runs " + Quoted(folder / "runs.flg") + " --all").out; }
    ScratchFolder folder;
    MachineZone zone{"UTC"};
};

TEST_F(FlgtoolExchange, ImportCreatesTheDatabaseAndReportsEachSource) {
    const std::string args = Put("a.gpx.gz", Gzipped(GPX)) + " " + Put("b.tcx", TCX) + " " +
                             Put("c.csv", CSV) + " " + Put("d.fit", FitFile()) + " " +
                             Put("e.fit", FitFile().substr(0, 30));
    const Outcome outcome = Flgtool("import " + Quoted(folder / "runs.flg") + " " + args);
    EXPECT_EQ(outcome.err, "");
    // Skips alone leave status 0. The single failed source turns it to 1, yet the other four
    // sources are still imported and saved.
    EXPECT_EQ(outcome.status, 1);  // one source failed
    const std::string f = folder.path() + "/";
    EXPECT_EQ(outcome.out, f + "a.gpx.gz: 1 imported, 0 skipped\n" +    //
                               f + "b.tcx: 1 imported, 1 skipped\n" +   //
                               "  05/05/2024: not a run (cycling)\n" +  //
                               f + "c.csv: 1 imported, 2 skipped\n" +   //
                               "  line 3: read twice in this import\n" +
                               "  line 4: distance refused (\"0\")\n" +  //
                               f + "d.fit: 1 imported, 0 skipped\n" +    //
                               f + "e.fit: 0 imported, 0 skipped\n" +    //
                               "  failed: cut short\n" + "imported: 4, skipped: 3, failed: 1\n");
    // All four runs show 8:02 a mile. For example, 1500 s over 3.11 miles and 2400 s over 4.97
    // miles both come to about 483 s.
    EXPECT_EQ(Runs(),
              "001  05/03/2024  00:08:02  03.11  00:25:00  P  Hill repeats\n"
              "002  05/04/2024  00:08:02  03.73  00:30:00  P  \n"
              "003  05/06/2024  00:08:02  06.21  00:50:00  C  Town 10K, PB\n"
              "004  05/08/2024  00:08:02  04.97  00:40:00  P  \n");
}

// The report follows the save: when the database cannot be written nothing is claimed,
// and stderr says why, with the path and the system's words.
TEST_F(FlgtoolExchange, NothingIsReportedWhenTheSaveFails) {
    // The folder "none" does not exist, so the save fails after the sources were read. Nothing
    // goes to standard output, and the error carries the path and the system's message.
    const std::string database = folder / "none/runs.flg";
    const Outcome outcome = Flgtool("import " + Quoted(database) + " " + Put("b.tcx", TCX));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Nothing was imported: " + database + ": No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(database));

    // A dry run writes nothing, so it reports.
    const Outcome dry = Flgtool("import " + Quoted(database) + " " + Quoted(folder / "b.tcx") + " --dry-run");
    EXPECT_EQ(dry.status, 0);
    // Only the tail from the last "would import:" is compared, which holds the dry-run totals and
    // the closing line.
    EXPECT_EQ(dry.out.substr(dry.out.rfind("would import:")),
              "would import: 1, would skip: 1, would fail: 0\nDry run: nothing was written.\n");
}

// A source of more bad rows than a report lists: the first thousand, then a count.
TEST_F(FlgtoolExchange, TheSkipsOfASourceBeyondAThousandAreCounted) {
    std::string csv = "date,miles,seconds\n";
    // 1002 rows, each dated February 30, so every row is refused and all are skips. Skips alone
    // keep the status at 0.
    for (int i = 0; i < 1002; ++i) csv += "2024-02-30,3,1500\n";
    const Outcome outcome = Flgtool("import " + Quoted(folder / "runs.flg") + " " + Put("bad.csv", csv));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(
        outcome.out.find("bad.csv: 0 imported, 1002 skipped\n  line 2: date refused (\"2024-02-30\")\n"),
        std::string::npos);
    EXPECT_NE(outcome.out.find("  line 1001: date refused (\"2024-02-30\")\n  and 2 more skipped\n"
                               "imported: 0, skipped: 1002, failed: 0\n"),
              std::string::npos)
        << outcome.out.substr(outcome.out.size() - 200);
}

// A dry run gives the same lines as the import, but says "would" wherever the import says
// what it did, and that nothing was written.
TEST_F(FlgtoolExchange, ADryRunSaysWhatWouldBeImportedAndWritesNothing) {
    const std::string source = Put("b.tcx", TCX);
    const Outcome dry = Flgtool("import " + Quoted(folder / "runs.flg") + " " + source + " --dry-run");
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, folder / "b.tcx: would import 1, would skip 1\n" +
                           "  05/05/2024: not a run (cycling)\n"
                           "would import: 1, would skip: 1, would fail: 0\n"
                           "Dry run: nothing was written.\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "runs.flg"));
    const Outcome real = Flgtool("import " + Quoted(folder / "runs.flg") + " " + source);
    EXPECT_EQ(real.out, folder / "b.tcx: 1 imported, 1 skipped\n" +
                            "  05/05/2024: not a run (cycling)\n"
                            "imported: 1, skipped: 1, failed: 0\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "runs.flg"));
}

TEST_F(FlgtoolExchange, TheDateRangeKeepsOneYear) {
    std::string csv = "date,miles,seconds\n";
    // Five dates around the year's ends. Both bounds are inclusive, so 2024-01-01, 2024-07-01 and
    // 2024-12-31 are kept, and the days just outside are dropped.
    for (const char* date : {"2023-12-31", "2024-01-01", "2024-07-01", "2024-12-31", "2025-01-01"})
        csv += std::string(date) + ",3,1500\n";
    const Outcome outcome = Flgtool("import " + Quoted(folder / "runs.flg") + " " + Put("all.csv", csv) +
                                    " --from 2024-01-01 --to 2024-12-31");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("all.csv: 3 imported, 0 skipped\n"), std::string::npos) << outcome.out;
    // Every runs line has the same length, find('\n') characters plus the newline. So three runs
    // make 3 * find('\n') + 3 characters.
    EXPECT_EQ(Runs().size(), 3 * Runs().find('\n') + 3);
}

TEST_F(FlgtoolExchange, NothingIsWrittenWhenTheDatabaseDoesNotLoadOrWouldOverflow) {
    // The text starts like a database header but does not load. The import stops before any source
    // is taken, and the file stays byte for byte as it was.
    const std::string bad = "FLG101 not ours";
    WriteWhole(folder / "bad.flg", bad);
    const Outcome notLoaded = Flgtool("import " + Quoted(folder / "bad.flg") + " " + Put("b.tcx", TCX));
    EXPECT_EQ(notLoaded.status, 1);
    EXPECT_EQ(notLoaded.err, "Footlog database file is from a different version or is corrupt.\n");
    EXPECT_EQ(ReadWhole(folder / "bad.flg"), bad);

    std::string csv = "date,miles,seconds\n";
    // 1001 rows on one date with times 1000, 1010, ... seconds, so no row repeats another. All
    // would be imported, going past the 1000-run limit, so nothing is written and runs.flg is
    // never made.
    for (int i = 0; i < 1001; ++i) csv += "2024-01-01,3," + std::to_string(1000 + 10 * i) + "\n";
    const Outcome tooMany = Flgtool("import " + Quoted(folder / "runs.flg") + " " + Put("many.csv", csv));
    EXPECT_EQ(tooMany.status, 1);
    EXPECT_EQ(tooMany.out, "");
    EXPECT_EQ(tooMany.err,
              "The import would give more than 1000 runs, which is more than Footlog can keep. Nothing was "
              "imported.\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "runs.flg"));
}

// The checked-in fixtures (also what the screenshot of the summary box imports) into a
// copy of a season's database; the River loop paused two minutes between its segments.
TEST_F(FlgtoolExchange, TheFixturesIntoASeason) {
    // The import works on a copy, so the checked-in season file stays unchanged.
    WriteWhole(folder / "runs.flg", ReadWhole(FOOTLOG_FIXTURES "/app_season.flg"));
    std::string sources;
    for (const char* name : {"morning.gpx", "week.tcx", "races.csv", "cut.tcx"})
        sources += " " + Quoted(std::string(FOOTLOG_FIXTURES "/exchange/") + name);
    const Outcome outcome = Flgtool("import " + Quoted(folder / "runs.flg") + sources);
    // cut.tcx is not XML and fails, which alone makes the status 1.
    EXPECT_EQ(outcome.status, 1);
    const std::string f = FOOTLOG_FIXTURES "/exchange/";
    EXPECT_EQ(outcome.out, f + "morning.gpx: 1 imported, 1 skipped\n" +                    //
                               "  06/05/1994: not a run (cycling)\n" +                     //
                               "  pauses between track segments left out of the time\n" +  //
                               f + "week.tcx: 1 imported, 0 skipped\n" +                   //
                               f + "races.csv: 1 imported, 2 skipped\n" +                  //
                               "  line 3: already in the database\n" +                     //
                               "  line 4: distance refused (\"abc\")\n" +                  //
                               f + "cut.tcx: 0 imported, 0 skipped\n" +                    //
                               "  failed: not XML\n" +                                     //
                               "imported: 3, skipped: 3, failed: 1\n");
    const std::string runs = Runs();
    // Compares only from run 021 on, the runs this import added.
    EXPECT_EQ(runs.substr(runs.find("021  ")),
              "021  06/04/1994  00:08:38  02.49  00:21:30  P  River loop\n"
              "022  06/07/1994  00:08:11  04.97  00:40:41  P  Tempo, two laps\n"
              "023  06/11/1994  00:06:56  06.20  00:43:00  C  Spring 10K, windy\n");
}

// Export, import into a new database, export again: the same CSV, byte for byte.
TEST_F(FlgtoolExchange, ExportRoundTrips) {
    // Fills the database from the CSV and the running activity of the TCX. The status is not
    // checked here.
    Flgtool("import " + Quoted(folder / "runs.flg") + " " + Put("c.csv", CSV) + " " + Put("b.tcx", TCX));
    const Outcome out = Flgtool("export " + Quoted(folder / "runs.flg"));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.out.substr(0, out.out.find("\r\n") + 2),
              "date,miles,kilometres,seconds,time,kind,notes\r\n");
    // 10 km is written as 6.21371174 miles with 3000 seconds, and the notes keep their quotes
    // around the comma.
    EXPECT_NE(out.out.find("2024-05-06,6.21371174,10.000,3000,0:50:00,competition,\"Town 10K, PB\"\r\n"),
              std::string::npos)
        << out.out;
    EXPECT_EQ(Flgtool("export " + Quoted(folder / "runs.flg") + " -o " + Quoted(folder / "out.csv")).status,
              0);
    // Output through -o is exactly what goes to standard output.
    EXPECT_EQ(ReadWhole(folder / "out.csv"), out.out);
    EXPECT_EQ(Flgtool("import " + Quoted(folder / "again.flg") + " " + Quoted(folder / "out.csv")).status, 0);
    // Exporting the reimported database must give the first export again, byte for byte.
    EXPECT_EQ(Flgtool("export " + Quoted(folder / "again.flg")).out, out.out);

    const Outcome missing = Flgtool("export " + Quoted(folder / "none.flg"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "File does not exist.\n");
}

TEST_F(FlgtoolExchange, AddChecksAsTheDialogDoes) {
    const std::string db = Quoted(folder / "runs.flg");
    EXPECT_EQ(
        Flgtool("add " + db + " --date 05/04/2024 --distance 10km --time 0:52:30 --kind competition").status,
        0);
    // "00:25.00" is read as 25 minutes. The UTF-8 notes come back unchanged in the listing.
    EXPECT_EQ(Flgtool("add " + db + " --date 2024-05-01 --distance 3.1 --time 00:25.00 --notes 'Caf\xC3\xA9'")
                  .status,
              0);
    // Dots: the day comes first. A decimal comma; a time of two fields is hours and minutes.
    EXPECT_EQ(Flgtool("add " + db + " --date 03.05.2024 --distance '5,5 km' --time 0:34").status, 0);
    // 10 km is 6.2137 miles: 52:30 over it is 8:26 a mile.
    EXPECT_EQ(Runs(),
              "001  05/01/2024  00:08:03  03.10  00:25:00  P  Caf\xC3\xA9\n"
              "002  05/03/2024  00:09:56  03.42  00:34:00  P  \n"
              "003  05/04/2024  00:08:26  06.21  00:52:30  C  \n");
    // Every refusal below, and the usage error after them, must leave these bytes as they are.
    const std::string before = ReadWhole(folder / "runs.flg");
    const struct {
        const char* arguments;
        const char* field;
    } refused[] = {
        {"--date 02/30/2024 --distance 3 --time 0:25:00", "the date"},
        {"--date 3/5/1994 --distance 3 --time 0:25:00", "the date"},
        {"--date 2024/05/03 --distance 3 --time 0:25:00", "the date"},
        {"--date 2024-05-02 --distance 1e3 --time 0:25:00", "the distance"},
        {"--date 2024-05-02 --distance 5000 --time 0:20", "the distance"},
        {"--date 2024-05-02 --distance 0km --time 0:25:00", "the distance"},
        {"--date 2024-05-02 --distance 10kmh --time 0:50:00", "the distance"},
        {"--date 2024-05-02 --distance '10 m' --time 0:50:00", "the distance"},
        {"--date 2024-05-02 --distance 3 --time 0:00:00", "the time"},
        {"--date 2024-05-02 --distance 3 --time 25", "the time"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Flgtool("add " + db + " " + c.arguments);
        EXPECT_EQ(outcome.status, 1);
        // Checks only the prefix "flgtool add: " (13 characters) followed by the name of the
        // refused field.
        EXPECT_EQ(outcome.err.substr(0, 13 + std::strlen(c.field)), std::string("flgtool add: ") + c.field);
    }
    // An unknown --kind is a usage error with status 2, not a refused value with status 1.
    const Outcome usage = Flgtool("add " + db + " --date 2024-05-02 --distance 3 --time 0:25:00 --kind race");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(ReadWhole(folder / "runs.flg"), before);
}

// "25:00" and "45:30" are hours and minutes: a pace that slow is refused with the sentence
// that says so, unless --keep-slow says the time is meant.
TEST_F(FlgtoolExchange, AddRefusesAnUnlikelySlowPaceUnlessKept) {
    const std::string db = Quoted(folder / "runs.flg");
    const Outcome slow = Flgtool("add " + db + " --date 2024-05-02 --distance 5 --time 45:30");
    EXPECT_EQ(slow.status, 1);
    EXPECT_EQ(
        slow.err,
        "flgtool add: The time 45:30 is read as 45 hours 30 minutes: a pace of 9 hours 6 minutes a mile. "
        "Not added: give --keep-slow to keep this time.\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "runs.flg"));
    // In kilometres too: 25 hours over 5 km is refused as slow.
    EXPECT_EQ(Flgtool("add " + db + " --date 2024-05-02 --distance 5km --time 25:00").status, 1);

    const Outcome kept = Flgtool("add " + db + " --date 2024-05-02 --distance 5 --time 45:30 --keep-slow");
    EXPECT_EQ(kept.status, 0) << kept.err;
    // Kept as 45:30:00. 45.5 hours over 5 miles is 9.1 hours, shown as a pace of 09:06:00.
    EXPECT_EQ(Runs(), "001  05/02/2024  09:06:00  05.00  45:30:00  P  \n");
}

// The typed forms every way in takes alike, given to add.
TEST_F(FlgtoolExchange, AddTakesTheTypedFormsOfEveryWayIn) {
    for (const TypedForm& form : TYPED_FORMS) {
        SCOPED_TRACE(std::string(form.date) + " " + form.distance + " " + form.time);
        // Each form starts from no database, so one form's run never meets another's.
        std::filesystem::remove(folder / "one.flg");
        const Outcome outcome =
            Flgtool("add " + Quoted(folder / "one.flg") + " --date " + Quoted(form.date) + " --distance " +
                    Quoted(form.distance) + " --time " + Quoted(form.time));
        ASSERT_EQ(outcome.status, form.storedDate ? 0 : 1) << outcome.err;
        if (!form.storedDate) continue;
        const std::string info = Flgtool("export " + Quoted(folder / "one.flg")).out;
        // Skips the header, leaving the first data row, since the database holds one run.
        const std::string row = info.substr(info.find("\r\n") + 2);
        char miles[32];
        // Nine significant digits, the same form as the export's miles column, as in 6.21371174.
        std::snprintf(miles, sizeof miles, "%.9g", static_cast<double>(form.miles));
        // The first two fields are the date and the miles. storedDate is MM/DD/YYYY and is
        // rearranged to YYYY-MM-DD to match the export.
        EXPECT_EQ(row.substr(0, row.find(',', row.find(',') + 1)),
                  std::string(form.storedDate).substr(6, 4) + "-" +
                      std::string(form.storedDate).substr(0, 2) + "-" +
                      std::string(form.storedDate).substr(3, 2) + "," + miles);
        // Seconds are matched with a comma on each side, so a number inside another field cannot
        // match.
        EXPECT_NE(row.find("," + std::to_string(form.seconds) + ","), std::string::npos) << row;
    }
}

// Where the dialog asks, add refuses unless told to keep the run; the database holding
// such runs comes back byte for byte from its export.
TEST_F(FlgtoolExchange, AddKeepsFutureAndFastRunsOnlyWhenToldAndTheyRoundTrip) {
    const std::string db = Quoted(folder / "runs.flg");
    const Outcome future = Flgtool("add " + db + " --date 2999-12-31 --distance 5 --time 0:40:00");
    EXPECT_EQ(future.status, 1);
    EXPECT_EQ(future.err,
              "flgtool add: The date 12/31/2999 is 31 December 2999, after today. Not added: give "
              "--keep-future to keep this date.\n");
    const Outcome fast = Flgtool("add " + db + " --date 2024-05-02 --distance 50 --time 0:20");
    EXPECT_EQ(fast.status, 1);
    // 50 miles in 20 minutes is 1200 s / 50 = 24 s a mile.
    EXPECT_EQ(
        fast.err,
        "flgtool add: 50.00 miles in 20 minutes is a pace of 24 seconds a mile, faster than 3 minutes a "
        "mile. Not added: give --keep-fast to keep this time.\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "runs.flg"));

    EXPECT_EQ(Flgtool("add " + db + " --date 2999-12-31 --distance 5 --time 0:40:00 --keep-future").status,
              0);
    EXPECT_EQ(Flgtool("add " + db + " --date 2024-05-02 --distance 50 --time 0:20 --keep-fast").status, 0);
    EXPECT_EQ(
        Flgtool("add " + db + " --date 2998-01-01 --distance 9 --time 0:09 --keep-fast --keep-future").status,
        0);
    // A marathon at an ordinary pace, which needs no keep option.
    EXPECT_EQ(Flgtool("add " + db + " --date 2024-05-03 --distance '42.195 km' --time 3:30:00").status, 0);

    EXPECT_EQ(Flgtool("export " + db + " -o " + Quoted(folder / "runs.csv")).status, 0);
    const Outcome imported =
        Flgtool("import " + Quoted(folder / "again.flg") + " " + Quoted(folder / "runs.csv"));
    EXPECT_EQ(imported.status, 0);
    EXPECT_NE(imported.out.find("4 imported, 0 skipped"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("line 2: kept: pace faster than 3:00 a mile\n"), std::string::npos);
    EXPECT_NE(imported.out.find("line 4: kept: dated in the future, pace faster than 3:00 a mile\n"),
              std::string::npos);
    EXPECT_NE(imported.out.find("line 5: kept: dated in the future\n"), std::string::npos);
    // The reimported runs, kept marks included, give a database identical in bytes to the one
    // built by add.
    EXPECT_EQ(ReadWhole(folder / "again.flg"), ReadWhole(folder / "runs.flg"));
}

}  // namespace
