// Hostile sizes: every hostile file is refused or read within bounds, under a memory limit
// that no import source may pass (600 MB), and an allocation that fails under a tighter one
// fails the file, not the process. How fast each goes is the benchmark's to show.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/exchange/hostile_files.h"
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

}  // namespace
