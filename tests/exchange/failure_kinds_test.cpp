// The kind of each failure the import decides on, from the file that gives it: a document
// of no shape Footlog reads is named (or passed over beside the runs), a list of something
// else passed over, a file cut short or damaged only named; the words stay the report's.
#include <gtest/gtest.h>

#include <string>

#include "exchange/readers/file_kinds.h"
#include "exchange/rules/source_runs.h"
#include "tests/exchange/exchange_support.h"

namespace {

TEST(FailureKinds, EachFileGivesItsKind) {
    const std::string gpx =
        "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2024-05-03T06:30:00Z</time>"
        "</trkpt></trkseg></trk></gpx>";
    const struct {
        const char* name;
        std::string bytes;
        FailureKind kind;
        const char* reason;
        bool foreign;
    } cases[] = {
        {"unknown.xml", "<Workouts><Workout/></Workouts>", FailureKind::NotAFormat, NOT_A_FORMAT, true},
        {"records.xml", "<ClinicalDocument/>", FailureKind::NotAFormat, NOT_A_FORMAT, true},
        {"broken.gpx", "<gpx><trk>", FailureKind::Malformed, "not XML", false},
        {"cut.gpx.gz", Gzipped(gpx).substr(0, 30), FailureKind::CutShort, "cut short", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceRuns runs = ReadSourceRuns(c.bytes, c.name);
        ASSERT_FALSE(runs.read);
        EXPECT_EQ(runs.read.Kind(), c.kind);
        EXPECT_EQ(runs.read.Reason(), c.reason);
        EXPECT_EQ(runs.foreignTable, c.foreign);
    }
}

TEST(FailureKinds, TheImportDecidesOnTheseKinds) {
    EXPECT_EQ(TooManyRunsRead().kind, FailureKind::TooManyRuns);
    EXPECT_EQ(TooManyRunsRead().reason, TOO_MANY_RUNS_READ);
    EXPECT_EQ(UnpackBudgetSpent().kind, FailureKind::BudgetSpent);
    EXPECT_EQ(UnpackBudgetSpent().reason, UNPACK_BUDGET_SPENT);
    EXPECT_EQ(ImportCancelled().kind, FailureKind::Cancelled);
    // A list of something else, named by the user, fails as a document of no known shape.
    SourceRuns runs;
    runs.read = OtherList();
    MarkForeign(runs);
    EXPECT_TRUE(runs.read.FailedWith(FailureKind::NotAFormat));
    EXPECT_EQ(runs.read.Reason(), NOT_A_FORMAT);
    EXPECT_TRUE(runs.foreignTable);
    EXPECT_FALSE(runs.mayHoldRuns);
}

}  // namespace
