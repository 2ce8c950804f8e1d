// Hostile sizes: every hostile file is refused or read within bounds, under a memory limit
// that no import source may pass (600 MB), and an allocation that fails under a tighter one
// fails the file, not the process. How fast each goes is the benchmark's to show.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A file the memory at hand cannot hold fails as too large, and the process goes on.
TEST(HostileSizes, AnAllocationThatFailsFailsTheFile) {
    if (SANITIZED) GTEST_SKIP() << "no memory limit under AddressSanitizer";
    ScratchFolder folder;
    MachineZone zone("UTC");
    const std::string path = folder / "long.gpx";
    {
        std::ofstream out(path, std::ios::binary);
        hostile::LongTrack(400'000)(out);
    }
    const hostile::ChildImport import = hostile::ImportInChild(path, 100u << 20);
    EXPECT_TRUE(import.exited);
    EXPECT_EQ(import.outcome, "too large");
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

}  // namespace
