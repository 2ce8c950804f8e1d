// Hostile sizes: every hostile file is refused or read within bounds, under a memory limit
// that no import source may pass (600 MB), and an allocation that fails under a tighter one
// fails the file, not the process. How fast each goes is the benchmark's to show.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/readers/work_budget.h"
#include "exchange/readers/xml_activities.h"
#include "exchange/rules/source_runs.h"
#include "tests/exchange/hostile_files.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/scratch_folder.h"

namespace {

// AddressSanitizer reserves terabytes of address space and doubles what a program holds:
// there the files are only read, without a limit or a measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

constexpr std::size_t SOURCE_MEMORY = 600u << 20;

TEST(HostileSizes, EachFileIsReadWithinItsBounds) {
    ScratchFolder folder;
    MachineZone zone("UTC");
    for (const hostile::File& file : hostile::Files()) {
        SCOPED_TRACE(file.what);
        const std::string path = folder / file.name;
        {
            std::ofstream out(path, std::ios::binary);
            file.write(out);
        }
        const hostile::ChildImport import = hostile::ImportInChild(path, SANITIZED ? 0 : SOURCE_MEMORY);
        std::remove(path.c_str());
        EXPECT_TRUE(import.exited);
        EXPECT_EQ(import.outcome, file.outcome);
        if (!SANITIZED) {
            EXPECT_LT(import.peakKb * 1024, static_cast<long>(SOURCE_MEMORY));
        }
    }
}

// A file the memory at hand cannot hold fails as too large, and the process goes on. The
// track read from pugixml's tree needs more than the limit; read in one pass it needs no
// tree, and fits.
TEST(HostileSizes, AnAllocationThatFailsFailsTheFile) {
    if (SANITIZED) GTEST_SKIP() << "no memory limit under AddressSanitizer";
    ScratchFolder folder;
    MachineZone zone("UTC");
    const std::string path = folder / "long.gpx";
    {
        std::ofstream out(path, std::ios::binary);
        hostile::LongTrack(400'000)(out);
    }
    {
        OnePassOff tree;
        const hostile::ChildImport import = hostile::ImportInChild(path, 100u << 20);
        EXPECT_TRUE(import.exited);
        EXPECT_EQ(import.outcome, "too large");
    }
    const hostile::ChildImport import = hostile::ImportInChild(path, 100u << 20);
    EXPECT_TRUE(import.exited);
    EXPECT_EQ(import.outcome, "1 imported, 0 skipped");
}

// Archives and files that once cost minutes or gigabytes: archives of archives of leaves of
// 60 MiB each, gzip stored in a zip, millions of equal rows, a name that is not UTF-8, a
// link to /. Each is imported under a memory limit of 300 MB; what it cost is printed (how
// fast it goes is the benchmark's to show, not this test's).
TEST(HostileSizes, ArchiveAndRowBombsStayWithinTheImportsBudget) {
    ScratchFolder folder;
    MachineZone zone("UTC");
    const std::string zeros(60u << 20, '\0');
    std::vector<ZipMember> leaves;
    for (int i = 0; i < 4; ++i) leaves.push_back({"r" + std::to_string(i) + ".gpx", zeros});
    const std::string leaf = MakeZip(leaves);
    std::vector<ZipMember> middle, outer, stored;
    for (int i = 0; i < 16; ++i) middle.push_back({"b" + std::to_string(i) + ".zip", leaf});
    const std::string level2 = MakeZip(middle);
    for (int i = 0; i < 16; ++i) outer.push_back({"c" + std::to_string(i) + ".zip", level2});
    const std::string packedZeros = Gzipped(zeros);
    for (int i = 0; i < 16; ++i)
        stored.push_back({"g" + std::to_string(i) + ".gpx.gz", packedZeros, ZIP_CM_STORE});
    std::string rows = "date,miles,seconds\n";
    for (int i = 0; i < 3'670'000; ++i) rows += "2024-05-03,3,900\n";
    std::string badName =
        MakeZip({{"a.gpx",
                  "<gpx><trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-03T06:30:00Z</time>"
                  "</trkpt><trkpt lat=\"0.0449\" lon=\"0\"><time>2024-05-03T06:55:00Z"
                  "</time></trkpt></trkseg></trk></gpx>"},
                 {"bxxb.gpx", "<gpx/>"}});
    badName = Patched(badName, "bxxb",
                      "b\xFF\xFE"
                      "b");
    for (std::size_t at = badName.find("PK\1\2"); at != std::string::npos;
         at = badName.find("PK\1\2", at + 4))
        badName[at + 9] = static_cast<char>(badName[at + 9] | 0x08);
    WriteWhole(folder / "nested.zip", MakeZip(outer));
    WriteWhole(folder / "stored.zip", MakeZip(stored));
    WriteWhole(folder / "rows.csv.gz", Gzipped(rows));
    WriteWhole(folder / "bad-name.zip", badName);
    std::filesystem::create_directories(folder / "linked");
    std::filesystem::create_directory_symlink("/", folder / "linked/root");
    const struct {
        const char* what;
        std::string path;
        const char* outcome;
    } cases[] = {
        {"16 x 16 x 4 leaves of 60 MiB of zeros", folder / "nested.zip", "0 imported, 0 skipped"},
        {"gzip bombs stored in a zip", folder / "stored.zip", "0 imported, 0 skipped"},
        {"3.67 million equal rows", folder / "rows.csv.gz", TOO_MANY_RUNS_READ},
        {"a name that is not UTF-8", folder / "bad-name.zip", "1 imported, 0 skipped"},
        {"a link to /", folder / "linked", "0 imported, 0 skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const hostile::ChildImport import =
            hostile::ImportInChild(c.path, SANITIZED ? 0 : std::size_t{300} << 20);
        std::printf("%-40s %7.2f s CPU %8ld kB\n", c.what, import.cpuSeconds, import.peakKb);
        EXPECT_TRUE(import.exited);
        EXPECT_EQ(import.outcome, c.outcome);
    }
}

// Lists that once cost minutes or gigabytes: an export.xml that streams gigabytes from a
// zip in a zip, sports written as an entity, a track file whose text is Apple's list, a
// Strava header of thousands of time columns, a hundred thousand rows near the start of
// thousands of files. Each is imported under a memory limit of 300 MB, gives its reason
// and stays far inside a generous bound of CPU; what it cost is printed (the benchmark
// shows the figures).
TEST(HostileSizes, ListsStayWithinTheImportsBudget) {
    ScratchFolder folder;
    MachineZone zone("UTC");
    const std::string entity = "HKWorkoutActivityType" + std::string(20000, 'x');
    std::string workouts = "<!DOCTYPE HealthData [<!ENTITY s \"" + entity + "\">]><HealthData>";
    for (int i = 0; i < 20000; ++i)
        workouts += "<Workout workoutActivityType=\"&s;\" duration=\"30\" durationUnit=\"min\"/>\n";
    workouts += "</HealthData>";
    std::string columns = "Activity ID,Activity Date,Activity Name,Activity Type";
    for (int i = 0; i < 4094; ++i) columns += ",Elapsed Time";
    columns += ",Distance,Filename\n";
    std::string empty;
    for (int i = 0; i < 4093; ++i) empty += ",";
    for (int i = 0; i < 2000; ++i)
        columns += "1,\"May 6, 2024, 4:02:34 AM\",r,Ride," + empty + ",1800,5.0,\n";
    std::string rows =
        "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance,Filename\n";
    // Walks that name files the export does not hold: each is kept whole to be joined.
    for (int i = 0; i < 101000; ++i)
        rows += "1,\"May 6, 2024, 4:02:34 AM\",r,Walk,1800,5.0,none/" + std::to_string(i) + ".gpx\n";
    std::vector<ZipMember> joined{{"activities.csv", rows}};
    for (int i = 0; i < 3000; ++i)
        joined.push_back(
            {"activities/" + std::to_string(i) + ".gpx",
             "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"><time>2024-05-06T04:02:34Z</time></trkpt>"
             "<trkpt lat=\"1.01\" lon=\"1\"><time>2024-05-06T04:32:34Z</time></trkpt></trkseg>"
             "</trk></gpx>"});
    WriteWhole(folder / "nested.zip",
               MakeZip({{"inner.zip", DeflateBombZip("export.xml", "<HealthData>", std::string(1 << 20, 'a'),
                                                     4000, "</HealthData>")}}));
    WriteWhole(folder / "entities.zip", MakeZip({{"export.xml", workouts}}));
    WriteWhole(folder / "track.zip", MakeZip({{"run.gpx", workouts}}));
    WriteWhole(folder / "columns.zip", MakeZip({{"activities.csv", columns}}));
    WriteWhole(folder / "joined.zip", MakeZip(joined));
    const struct {
        const char* what;
        std::string path;
        const char* outcome;
        std::string failure;
    } cases[] = {
        {"a 4 GB export.xml in a zip in a zip", folder / "nested.zip", "0 imported, 0 skipped",
         "nested.zip/inner.zip/export.xml: " + std::string(UNPACK_BUDGET_SPENT)},
        {"sports as entities", folder / "entities.zip", "0 imported, 0 skipped",
         "entities.zip/export.xml: entities are not read"},
        {"Apple's list named as a track", folder / "track.zip", "0 imported, 0 skipped",
         "track.zip/run.gpx: not a format Footlog reads"},
        {"4094 Elapsed Time columns", folder / "columns.zip", "0 imported, 2000 skipped", ""},
        {"101,000 rows near 3000 files", folder / "joined.zip", "0 imported, 101000 skipped", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const hostile::ChildImport import =
            hostile::ImportInChild(c.path, SANITIZED ? 0 : std::size_t{300} << 20);
        std::printf("%-40s %7.2f s CPU %8ld kB\n", c.what, import.cpuSeconds, import.peakKb);
        EXPECT_TRUE(import.exited);
        EXPECT_EQ(import.outcome, c.outcome);
        EXPECT_EQ(import.failure, c.failure);
        if (!SANITIZED) {
            EXPECT_LT(import.cpuSeconds, 30);
        }
    }
}

}  // namespace
