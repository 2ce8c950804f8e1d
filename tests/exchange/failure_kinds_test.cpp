// The kind of each failure the import decides on, from the file that gives it: a document
// of no shape Footlog reads is named (or passed over beside the runs), a list of something
// else passed over, a file cut short or damaged only named; the words stay the report's.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "exchange/readers/file_kinds.h"
#include "exchange/readers/gzip.h"
#include "exchange/readers/iso_time.h"
#include "exchange/readers/numbers.h"
#include "exchange/readers/zip_archive.h"
#include "exchange/readers/zip_library.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/source_runs.h"
#include "exchange/services/list_dates.h"
#include "exchange/zones/closing_rule.h"
#include "exchange/zones/zones.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/scratch_folder.h"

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

// An archive's bytes with every header of its entries marking them encrypted, as a
// password-protected archive's are.
std::string MarkedEncrypted(std::string bytes) {
    for (const auto& [signature, flags] : {std::pair<std::string, std::size_t>{"PK\3\4", 6}, {"PK\1\2", 8}})
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 4))
            bytes[at + flags] = static_cast<char>(bytes[at + flags] | 0x01);
    return bytes;
}

// Whatever an archive or a gzip file fails with, its kind says whether it is damage, a cut,
// a way of packing not read, the system's refusal or the import's budget; the words stay
// those of the report.
TEST(FailureKinds, ArchivesAndGzipFilesGiveTheirKinds) {
    const std::string tcx = RunTcx("2024-05-03", 5000, 1800);
    const std::string zip = MakeZip({{"run.tcx", tcx, ZIP_CM_STORE}});
    std::string damaged = MakeZip({{"run.tcx", tcx, ZIP_CM_DEFLATE}});
    // Bytes in the middle of the packed data, past the local header and the name.
    for (std::size_t i = 60; i < 90; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    ScratchFolder scratch;
    const struct {
        const char* name;
        std::string bytes;
        FailureKind kind;
        std::string reason;
    } archives[] = {
        {"not an archive", std::string(64, 'x'), FailureKind::Malformed, "not a zip archive"},
        {"cut short", zip.substr(0, zip.size() / 2), FailureKind::CutShort,
         "the archive is damaged or cut short"},
        {"damaged", damaged, FailureKind::Malformed, "the archive is damaged"},
        {"encrypted", MarkedEncrypted(zip), FailureKind::Unsupported, "encrypted"},
    };
    for (const auto& c : archives) {
        SCOPED_TRACE(c.name);
        const Result<std::shared_ptr<ZipArchive>> opened =
            ZipArchive::OpenBytes(std::make_shared<const std::string>(c.bytes));
        Result<> failed = opened ? Result<>() : Result<>(opened.Error());
        if (opened) {
            std::string bytes;
            failed = (*opened)->Read((*opened)->Entries().at(0), 1 << 20, bytes);
        }
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.Kind(), c.kind);
        EXPECT_EQ(failed.Reason(), c.reason);
    }
    // What the system refuses.
    const Result<std::shared_ptr<ZipArchive>> missing = ZipArchive::OpenFile(scratch / "missing.zip");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Kind(), FailureKind::System);
    EXPECT_EQ(missing.Reason(), std::string("cannot be opened: ") + std::strerror(ENOENT));
    const Result<std::shared_ptr<ZipArchive>> folder = ZipArchive::OpenFile(scratch.path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.Kind(), FailureKind::System);
    EXPECT_EQ(folder.Reason(), "a folder");
    {
        ZipLibraryHidden hidden;
        const Result<std::shared_ptr<ZipArchive>> unread =
            ZipArchive::OpenBytes(std::make_shared<const std::string>(zip));
        ASSERT_FALSE(unread);
        EXPECT_EQ(unread.Kind(), FailureKind::System);
        EXPECT_EQ(unread.Reason(), ZIP_LIBRARY_MISSING);
    }
    // Gzip, unpacked whole at once or as a stream alike.
    const std::string packed = Gzipped(tcx);
    std::string corrupt = packed;
    for (std::size_t i = 20; i < 40; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    WorkBudget spent;
    spent.Unpack(std::size_t{1} << 40);
    WorkMeter meter;
    meter.budget = &spent;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t limit;
        const WorkMeter* meter;
        FailureKind kind;
        std::string reason;
    } gzips[] = {
        {"damaged", corrupt, 1 << 20, nullptr, FailureKind::Malformed, "the gzip data is damaged"},
        {"cut short", packed.substr(0, packed.size() - 9), 1 << 20, nullptr, FailureKind::CutShort,
         "cut short"},
        {"too large", packed, 100, nullptr, FailureKind::TooLarge, "too large"},
        {"past the budget", packed, 1 << 20, &meter, FailureKind::BudgetSpent, UNPACK_BUDGET_SPENT},
    };
    for (const auto& c : gzips) {
        SCOPED_TRACE(c.name);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        const Result<std::string> unpacked = c.meter ? Gunzip(bytes, c.bytes.size(), c.limit, *c.meter)
                                                     : Gunzip(bytes, c.bytes.size(), c.limit);
        ASSERT_FALSE(unpacked);
        EXPECT_EQ(unpacked.Kind(), c.kind);
        EXPECT_EQ(unpacked.Reason(), c.reason);
    }
}

// The times and numbers files write, and where and when a run was: a text not of its form
// is Malformed, one of the form that names no real time, place or zone Refused, a zone the
// system has no file for System. A run's date is dated by the machine's zone when its place
// gives none, so these kinds only tell why.
TEST(FailureKinds, EachTimeAndPlaceGivesItsKind) {
    const auto kind = [](const auto& result) -> std::optional<FailureKind> {
        if (result) return std::nullopt;
        return result.Kind();
    };
    const std::optional<FailureKind> read;
    const FailureKind malformed = FailureKind::Malformed, refused = FailureKind::Refused;
    const std::string weeksPastADouble = "P" + std::string(308, '9') + "W";
    const struct {
        const char* what;
        std::optional<FailureKind> kind, expected;
    } cases[] = {
        {"Strava's time", kind(ParseStravaTime("May 6, 2024, 4:02:34 AM")), read},
        {"Strava's older time", kind(ParseStravaTime("2024-05-06 04:02:34")), read},
        {"a word", kind(ParseStravaTime("yesterday")), malformed},
        {"no half of the day", kind(ParseStravaTime("May 6, 2024, 4:02:34")), malformed},
        {"text after the time", kind(ParseStravaTime("2024-05-06 04:02:34 x")), malformed},
        {"13 PM", kind(ParseStravaTime("May 6, 2024, 13:02:34 PM")), refused},
        {"0 AM", kind(ParseStravaTime("May 6, 2024, 0:02:34 AM")), refused},
        {"30 February", kind(ParseStravaTime("Feb 30, 2024, 4:02:34 AM")), refused},
        {"25 o'clock", kind(ParseStravaTime("2024-05-06 25:02:34")), refused},
        {"Apple's time", kind(ParseAppleTime("2024-05-06 07:02:34 +0900")), read},
        {"Apple's, no offset", kind(ParseAppleTime("2024-05-06 07:02:34")), malformed},
        {"Apple's, one-digit offset", kind(ParseAppleTime("2024-05-06 07:02:34 +9")), malformed},
        {"Apple's, offset of 25 hours", kind(ParseAppleTime("2024-05-06 07:02:34 +2500")), refused},
        {"Apple's, 29 February 2023", kind(ParseAppleTime("2023-02-29 07:02:34 +0000")), refused},
        {"a local time", kind(ParseLocalTime("2024-05-06 07:02:34")), read},
        {"a local time cut short", kind(ParseLocalTime("2024-05-06 07:02")), malformed},
        {"a duration", kind(ParseIsoDuration("PT1H2M3S")), read},
        {"a duration with no unit", kind(ParseIsoDuration("PT12")), malformed},
        {"a duration of hours before T", kind(ParseIsoDuration("P2H")), malformed},
        {"a duration past a double's range", kind(ParseIsoDuration(weeksPastADouble)), FailureKind::TooLarge},
        {"an ISO time", kind(ParseIsoTime("2024-05-03T06:30:00Z", Unzoned::Utc)), read},
        {"an ISO time without seconds", kind(ParseIsoTime("2024-05-03T06:30Z", Unzoned::Utc)), malformed},
        {"an ISO time with text after it", kind(ParseIsoTime("2024-05-03T06:30:00+25:00x", Unzoned::Utc)),
         malformed},
        {"an ISO time on 29 February 2023", kind(ParseIsoTime("2023-02-29T06:30:00Z", Unzoned::Utc)),
         refused},
        {"an ISO time 25 hours from UTC", kind(ParseIsoTime("2024-05-03T06:30:00+25:00", Unzoned::Utc)),
         refused},
        {"a number", kind(ParseNumber("48.137")), read},
        {"no number", kind(ParseNumber("nan")), malformed},
        {"a zone's rule", kind(ReadClosingRule("CET-1CEST,M3.5.0,M10.5.0/3")), read},
        {"a rule with no dates of its changes", kind(ReadClosingRule("CET-1CEST")), malformed},
        {"Tokyo", kind(ZoneAt(35.68, 139.76)), read},
        {"north of the pole", kind(ZoneAt(91, 0)), refused},
        {"no latitude", kind(ZoneAt(std::nan(""), 0)), refused},
        {"Tokyo's offset", kind(ZoneOffset("Asia/Tokyo", 0)), read},
        {"a zone with no file", kind(ZoneOffset("No/Such_Zone", 0)), FailureKind::System},
        {"a name out of the zones", kind(ZoneOffset("../../etc/passwd", 0)), refused},
        {"an absolute name", kind(ZoneOffset("/etc/passwd", 0)), refused},
        {"the offset off the globe", kind(OffsetAtPosition(0, 180.5, 0)), refused},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind, c.expected) << c.what;

    // The words of a run's date that cannot be are the report's.
    Activity activity;
    EXPECT_TRUE(ActivityDate(activity).FailedWith(FailureKind::Refused));
    EXPECT_EQ(ActivityDate(activity).Reason(), "no start time");
    activity.hasStart = activity.hasOffset = true;
    activity.start = 40'000'000'000;  // the year 3237
    EXPECT_TRUE(ActivityDate(activity).FailedWith(FailureKind::Refused));
    EXPECT_EQ(ActivityDate(activity).Reason(), "date out of range");
}

}  // namespace
