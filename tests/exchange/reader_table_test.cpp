// Which reader of the table claims a file, from its name and its bytes: the first that
// claims it, in the table's order; a head no reader claims is refused with the words its
// reading would give.
#include "exchange/readers/reader_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "exchange/readers/csv.h"
#include "exchange/readers/file_kinds.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/exchange/service_fixtures.h"

namespace {

// The reader that claims the file, as its reading is asked: a .csv file held whole shows
// its header. Empty when none claims it.
std::string Claimer(const std::string& name, const std::string& bytes, bool complete) {
    FileHead head{name, bytes, complete};
    std::optional<CsvReader> rows;
    CsvHeader header;
    if (complete && name.ends_with(".csv")) {
        rows.emplace(bytes);
        header = ReadCsvHeader(*rows);
        head.header = &header;
    }
    const FileReader* reader = ClaimingReader(head);
    return reader ? std::string(reader->what) : std::string();
}

TEST(ReaderTable, EachFileGoesToTheFirstReaderThatClaimsIt) {
    const std::string fit = fit::Encoder().Bytes();
    const std::string runkeeper = "Activity Id,Date,Type,Distance (km),Duration,GPX File\n";
    const std::string table = "date,miles,seconds\n2024-05-03,3.1,1500\n";
    const struct {
        const char* name;
        std::string bytes;
        bool complete;
        const char* reader;
    } cases[] = {
        // A FIT header marks the file whatever its name, a table's name included.
        {"watch.dat", fit, false, "FIT"},
        {"runs.csv", fit, true, "FIT"},
        // A .csv file by its header when held whole; from its head, any .csv is a table.
        {"activities.csv", services::STRAVA_HEADER, true, "Strava's activities.csv"},
        {"activities.csv", services::STRAVA_HEADER, false, "a CSV table of runs"},
        {"cardioActivities.csv", runkeeper, true, "Runkeeper's cardioActivities.csv"},
        {"runs.CSV", table, true, "a CSV table of runs"},
        {"empty.csv", "", true, "a CSV table of runs"},
        {"runs.txt", table, false, ""},
        // Every .json file, whatever it holds: its content says whose it is.
        {"runner_0_summarizedActivities.json", "[]", false, "a service's JSON document"},
        {"profile.JSON", "not JSON at all", true, "a service's JSON document"},
        // Apple's list by its root and an .xml name together.
        {"export.xml", "<?xml version=\"1.0\"?>\n<HealthData locale=\"en_US\">", false,
         "Apple Health's export.xml"},
        {"run.gpx", "<HealthData locale=\"en_US\">", false, ""},
        {"a.xml", "<HealthDataX>", false, ""},
        // GPX and TCX by their root element, whatever their names.
        {"a.xml", "<?xml version=\"1.0\"?>\n<!-- from a watch -->\n<gpx version=\"1.1\">", false,
         "GPX or TCX"},
        {"export", "\xEF\xBB\xBF<TrainingCenterDatabase xmlns=\"x\">", false, "GPX or TCX"},
        {"unknown.xml", "<Workouts>", false, ""},
        // Held whole, what no reader before it claims goes to the XML reader, which says
        // what it is not.
        {"unknown.xml", "<Workouts><Workout/></Workouts>", true, "GPX or TCX"},
        {"notes.txt", "hello", true, "GPX or TCX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.complete ? ", whole" : ", head"));
        EXPECT_EQ(Claimer(c.name, c.bytes, c.complete), c.reader);
    }
}

TEST(ReaderTable, AHeadNoReaderClaimsIsRefusedWithTheWordsOfItsReading) {
    const struct {
        const char* head;
        FailureKind kind;
        const char* reason;
    } cases[] = {
        // A document of a shape not known yet may hold runs: named, not passed over.
        {"<?xml version=\"1.0\"?><Workouts>", FailureKind::NotAFormat, NOT_A_FORMAT},
        {"<HealthData locale=\"en_US\">", FailureKind::NotAFormat, NOT_A_FORMAT},
        {"\xEF\xBB\xBF <ClinicalDocument>", FailureKind::OtherList, OTHER_LIST},
        {"PK\x03\x04", FailureKind::Malformed, "not XML"},
        {"", FailureKind::Malformed, "not XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const FileHead head{"file.gpx", c.head};
        ASSERT_EQ(ClaimingReader(head), nullptr);
        const Failure failure = Unclaimed(head);
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.reason, c.reason);
    }
}

TEST(ReaderTable, TheWalkTakesTheNamesTheReadersDeclare) {
    for (const char* name : {"a.fit", "b.GPX", "c.tcx", "d.csv", "e.json", "export.xml"})
        EXPECT_TRUE(IsReadersName(name)) << name;
    for (const char* name : {"a.fit.txt", "photo.jpg", "fit", "a.gz", ""})
        EXPECT_FALSE(IsReadersName(name)) << name;
    // Apple's export.xml is read as a stream where it lies, by its whole name only.
    for (const char* path : {"export.xml", "EXPORT.XML", "export.zip/apple_health_export/export.xml"}) {
        const FileReader* reader = StreamingReader(path);
        ASSERT_NE(reader, nullptr) << path;
        EXPECT_EQ(reader->what, "Apple Health's export.xml");
    }
    for (const char* path : {"myexport.xml", "export.xml.gz", "export.xml/run.gpx", "run.gpx"})
        EXPECT_EQ(StreamingReader(path), nullptr) << path;
}

}  // namespace
