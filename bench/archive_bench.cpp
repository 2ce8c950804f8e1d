// Reading a runner's whole ten-year archive (bench/ten_year_archive.h): every activity file
// walked, unpacked and read into runs through the source walk, the ordered map and the
// readers, against the plain way of touching the same bytes once: zlib unpacking each gzip'd
// file on one thread, as zcat does. Each row is timed by the wall clock; the counters
// "fastest" and "baseline" are the fastest turns of the program's way and of the plain way
// (in seconds) and "ratio" the one over the other. Rows: the archive
// unpacked in folders and as one .zip, on one worker and on one per core; then the same for
// the whole import per year (reading, the rules, ten databases written). The targets: the
// import per year at most 1.0 in cpu_ratio, folder and .zip alike, and a wall ratio of at
// most 1.0 on a two-core machine with every core. The baseline stays zlib's own one pass
// whatever the program unpacks with, so that the yardstick does not move with the program.
// The fastest of three turns is the one that others' work on a shared machine disturbed
// least; "cpu_ratio" compares the processor time the whole process spent (every
// worker's) with the plain way's, which such sharing hardly changes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "bench/ten_year_archive.h"
#include "exchange/parallel/ordered_map.h"
#include "exchange/parallel/source_reading.h"
#include "exchange/table/import.h"
#include "tests/support/scratch_folder.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The processor time of the whole process, every thread's.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The fastest turn of each way and their ratio, in wall and in process CPU time.
void SetRatios(benchmark::State& state, double program, double baseline, double programCpu,
               double baselineCpu) {
    state.counters["fastest"] = program;
    state.counters["baseline"] = baseline;
    state.counters["ratio"] = program / baseline;
    state.counters["cpu_ratio"] = baselineCpu > 0 ? programCpu / baselineCpu : 0;
}

// One worker and one per core (0), over the folder and over the .zip, three turns each.
void OneWorkerAndEveryCore(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"workers", "zip"})
        ->Args({1, 0})
        ->Args({0, 0})
        ->Args({1, 1})
        ->Args({0, 1})
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// Made once for all the rows, and gone with the process.
const TenYearArchive& Archive() {
    static ScratchFolder scratch;
    static const TenYearArchive archive = [] {
        const auto start = std::chrono::steady_clock::now();
        TenYearArchive made = WriteTenYearArchive(scratch.path());
        std::fprintf(stderr,
                     "ten-year archive: %zu activity files of %d runs, %.0f MB unpacked, written in %.1f s\n",
                     made.activityFiles.size(), made.runs, made.unpackedBytes / 1e6, Seconds(start));
        return made;
    }();
    return archive;
}

// What zcat does with each file: unpack it through a small buffer, keeping nothing.
std::size_t Zcat(const std::vector<std::string>& paths) {
    std::vector<unsigned char> in(1 << 16), out(1 << 16);
    std::size_t total = 0;
    for (const std::string& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        z_stream stream{};
        inflateInit2(&stream, 16 + MAX_WBITS);
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            const ssize_t got = read(fd, in.data(), in.size());
            if (got <= 0) break;
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(got);
            while (stream.avail_in > 0 && status != Z_STREAM_END) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END) break;
                total += out.size() - stream.avail_out;
            }
            if (status != Z_OK && status != Z_STREAM_END) break;
        }
        inflateEnd(&stream);
        close(fd);
    }
    return total;
}

// Arguments: the workers (0: one per core) and the source (0: the folder, 1: the .zip).
void BM_ReadTenYearArchive_vs_Zcat(benchmark::State& state) {
    const TenYearArchive& archive = Archive();
    SourceReadingOptions options;
    options.workers = static_cast<unsigned>(state.range(0));
    const std::vector<std::string> sources = {state.range(1) == 0 ? archive.folder : archive.zip};
    double program = 1e30, baseline = 1e30, programCpu = 0, baselineCpu = 0;
    std::size_t files = 0, runs = 0, failed = 0;
    for (auto _ : state) {
        files = runs = failed = 0;
        const double cpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        ReadSources(sources, options, [&](SourceFileRuns&& file) {
            // The export's profile and gear: lists of something else, passed over.
            if (file.runs.foreignTable) return true;
            ++files;
            failed += !file.runs.read;
            for (const SourceItem& item : file.runs.items) runs += item.reason.empty();
            return true;
        });
        const double elapsed = Seconds(start);
        const double plainCpu = ProcessCpuSeconds();
        programCpu += plainCpu - cpu;
        const auto plainStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Zcat(archive.activityFiles));
        baseline = std::min(baseline, Seconds(plainStart));
        baselineCpu += ProcessCpuSeconds() - plainCpu;
        program = std::min(program, elapsed);
        state.SetIterationTime(elapsed);
    }
    if (files != archive.activityFiles.size() || failed != 0)
        state.SkipWithError("not every activity file of the archive was read");
    SetRatios(state, program, baseline, programCpu, baselineCpu);
    state.counters["files"] = static_cast<double>(files);
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["workers"] = OrderedMapWorkers(options.workers);
}
BENCHMARK(BM_ReadTenYearArchive_vs_Zcat)->Apply(OneWorkerAndEveryCore);

// The whole import of flgtool import --per-year: the archive read once, its runs into one new
// database per year, each written to disk. Same arguments as above. Every turn starts with
// no database, so each turn creates all ten; "imported" is the runs that went in.
void BM_ImportPerYearTenYearArchive_vs_Zcat(benchmark::State& state) {
    const TenYearArchive& archive = Archive();
    static ScratchFolder out;
    ReadingOptions how;
    how.workers = static_cast<unsigned>(state.range(0));
    const std::vector<std::string> sources = {state.range(1) == 0 ? archive.folder : archive.zip};
    double program = 1e30, baseline = 1e30, programCpu = 0, baselineCpu = 0;
    PerYearReport report;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(out.path()))
            std::filesystem::remove(entry);
        state.ResumeTiming();
        const double cpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        report = ImportPerYear(ReadImport(sources, how), out / "runs-%Y.flg", {});
        const double elapsed = Seconds(start);
        const double plainCpu = ProcessCpuSeconds();
        programCpu += plainCpu - cpu;
        const auto plainStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Zcat(archive.activityFiles));
        baseline = std::min(baseline, Seconds(plainStart));
        baselineCpu += ProcessCpuSeconds() - plainCpu;
        program = std::min(program, elapsed);
        state.SetIterationTime(elapsed);
    }
    if (report.years.size() != 10 || report.totals.failed != 0 || report.totals.imported > archive.runs ||
        report.totals.imported < archive.runs * 9 / 10)
        state.SkipWithError("the archive did not go into its ten databases");
    SetRatios(state, program, baseline, programCpu, baselineCpu);
    state.counters["imported"] = report.totals.imported;
    state.counters["skipped"] = report.totals.skipped;
    state.counters["workers"] = OrderedMapWorkers(how.workers);
}
BENCHMARK(BM_ImportPerYearTenYearArchive_vs_Zcat)->Apply(OneWorkerAndEveryCore);

}  // namespace
