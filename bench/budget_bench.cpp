// What an import's budget holds to, whatever the input and the machine:
// - the peak memory of reading a zip of sixteen GPX entries of 63 MiB each (1 MB packed),
//   with 2 and with 16 workers: the bytes in flight are budgeted across workers, not per
//   worker, so the peak does not grow with the cores ("peak_MB", of a child process that
//   does only this);
// - the per-year import of one million equal CSV rows: the duplicate index finds the rows of
//   one file in constant time ("cpu_s", the processor time of the taking and deciding; the
//   target is under 2 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/table/import.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string BombZip() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    // Each begins as a GPX file does, so that it is read in full, not refused from its head.
    const std::string track = "<gpx>" + std::string((63u << 20) - 5, ' ');
    for (int i = 0; i < 16; ++i) {
        zip_source_t* data = zip_source_buffer_create(track.data(), track.size(), 0, &error);
        zip_file_add(archive, ("w" + std::to_string(10 + i) + ".gpx").c_str(), data, 0);
    }
    zip_close(archive);
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(out, &stat) == 0 && zip_source_open(out) == 0) {
        bytes.resize(stat.size);
        bytes.resize(static_cast<std::size_t>(
            std::max<zip_int64_t>(0, zip_source_read(out, bytes.data(), stat.size))));
        zip_source_close(out);
    }
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

// The peak resident memory, in kB, of a child that reads the sources with this many workers.
long PeakOfReadingInChild(const std::string& path, unsigned workers) {
    const pid_t child = fork();
    if (child == 0) {
        ReadingOptions how;
        how.workers = workers;
        ImportRead read = ReadImport({path}, how);
        benchmark::DoNotOptimize(read.files);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

void BM_PeakMemoryOfAZipBomb(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder / "bomb.zip";
    std::ofstream(path, std::ios::binary) << BombZip();
    long peak = 0;
    for (auto _ : state) peak = PeakOfReadingInChild(path, static_cast<unsigned>(state.range(0)));
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_PeakMemoryOfAZipBomb)->Arg(2)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_PerYearMillionEqualRows(benchmark::State& state) {
    ScratchFolder folder;
    ImportRead read;
    SourceRead& source = read.sources.emplace_back();
    source.path = folder / "rows.csv";
    SourceFileRuns& file = source.files.emplace_back();
    file.name = source.path;
    file.named = true;
    file.runs.isTable = true;
    SourceItem row;
    row.label = "line 2";
    row.date = row.run.date = "05/03/2024";
    row.run.miles = 3;
    row.run.seconds = 900;
    file.runs.items.assign(1'000'000, row);
    read.files = 1;
    double cpu = 0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        ImportOptions options;
        options.dryRun = true;
        PerYearReport report = ImportPerYear(read, folder / "runs-%Y.flg", options);
        benchmark::DoNotOptimize(report.totals.refused);
        cpu = ProcessCpuSeconds() - start;
    }
    state.counters["cpu_s"] = cpu;
}
BENCHMARK(BM_PerYearMillionEqualRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
