// Loading and saving a database of 1000 runs, each beside its baseline in the same row:
// loading against reading the same bytes with plain read calls, saving against writing the
// same bytes with plain write calls and the same flush to disk. Each iteration times both,
// one after the other, so they share the machine's state; the row's time is the program's,
// the counter "baseline" the plain calls' and "ratio" the one over the other.
// Targets: loading under 1 ms and within 3x of its baseline; saving within 1.5x of its.
//
// Loading never waits for the disk (the file is in the page cache after the first round),
// so both sides of the load are timed in the thread's own CPU time: on a busy machine the
// wall clock would also count the time other processes hold the CPU. Saving waits for the
// disk, so both sides of the save are timed by the wall clock.
//
// The files live in a scratch folder under TMPDIR (or /tmp): point TMPDIR at the disk to
// measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/thread_cpu.h"
#include "db/block_text.h"
#include "db/database.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void FillThousandRuns() {
    lastRun = -1;
    for (int i = 0; i < MAX_RUNS; ++i) {
        RunEntry& run = RunTable[++lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
        char date[40];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", i % 12 + 1, i % 28 + 1, 1990 + i / 336);
        SetBlockText(run.dateBlock, date);
        SetBlockText(run.notesBlock,
                     i % 3 ? "Easy loop around the park" : "Long run on the river trail, felt strong");
        run.miles = 3.0f + static_cast<float>(i % 17) * 0.5f;
        run.seconds = 480 * (3 + i % 17) + i % 60;
        run.kind = static_cast<std::int16_t>(i % 9 == 0);
    }
    viewSettings = {0, 60, 0};
}

void EmptyTable() {
    FreeRunTable();
    lastRun = -1;
}

void SetPath(const std::string& path) {
    std::snprintf(databasePath, sizeof databasePath, "%s", path.c_str());
}

// The plain way to read a whole file: open, read it in 64 KB pieces, close.
void PlainRead(const std::string& path, std::vector<char>& buffer) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t at = 0;
    for (ssize_t n; (n = read(fd, buffer.data() + at, std::min<std::size_t>(65536, buffer.size() - at))) > 0;)
        at += static_cast<std::size_t>(n);
    close(fd);
    benchmark::DoNotOptimize(buffer.data());
}

// The plain way to write a whole file: open it truncated, write, flush to disk, close.
void PlainWrite(const std::string& path, const std::vector<char>& bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t at = 0;
    for (ssize_t n; at < bytes.size() && (n = write(fd, bytes.data() + at, bytes.size() - at)) > 0;)
        at += static_cast<std::size_t>(n);
    if (fsync(fd) != 0) std::abort();
    close(fd);
}

std::vector<char> ReadAll(const std::string& path) {
    std::vector<char> bytes(std::filesystem::file_size(path));
    PlainRead(path, bytes);
    return bytes;
}

void Report(benchmark::State& state, double program, double baseline) {
    state.counters["baseline"] = benchmark::Counter(baseline, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baseline > 0 ? program / baseline : 0;
}

void BM_Load1000Runs_vs_PlainRead(benchmark::State& state) {
    ScratchFolder scratch;
    const std::string path = scratch / "runs.flg";
    FillThousandRuns();
    SetPath(path);
    if (!SaveDatabase()) {
        state.SkipWithError("the database was not saved");
        return;
    }
    EmptyTable();
    std::vector<char> buffer(std::filesystem::file_size(path));

    double program = 0, baseline = 0;
    for (auto _ : state) {
        SetPath(path);
        const double t0 = ThreadCpuSeconds();
        if (!LoadDatabase()) state.SkipWithError("the database did not load");
        const double t1 = ThreadCpuSeconds();
        EmptyTable();
        const double t2 = ThreadCpuSeconds();
        PlainRead(path, buffer);
        const double t3 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        program += t1 - t0;
        baseline += t3 - t2;
    }
    Report(state, program, baseline);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
    viewSettings = {1, 1, 0};
}
BENCHMARK(BM_Load1000Runs_vs_PlainRead)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Save1000Runs_vs_PlainWriteAndFsync(benchmark::State& state) {
    ScratchFolder scratch;
    const std::string path = scratch / "runs.flg";
    const std::string plainPath = scratch / "plain.flg";
    FillThousandRuns();
    SetPath(path);
    if (!SaveDatabase()) {
        state.SkipWithError("the database was not saved");
        return;
    }
    const std::vector<char> bytes = ReadAll(path);
    PlainWrite(plainPath, bytes);

    double program = 0, baseline = 0;
    bool plainFirst = false;
    for (auto _ : state) {
        // Taking turns at going first, so that neither always finds the disk busy.
        plainFirst = !plainFirst;
        auto t0 = Clock::now();
        if (plainFirst) PlainWrite(plainPath, bytes);
        auto t1 = Clock::now();
        const double plain = plainFirst ? Seconds(t0, t1) : 0;
        SetPath(path);
        t0 = Clock::now();
        if (!SaveDatabase()) state.SkipWithError("the database was not saved");
        t1 = Clock::now();
        const double saving = Seconds(t0, t1);
        const auto t2 = Clock::now();
        if (!plainFirst) PlainWrite(plainPath, bytes);
        const auto t3 = Clock::now();
        state.SetIterationTime(saving);
        program += saving;
        baseline += plainFirst ? plain : Seconds(t2, t3);
    }
    Report(state, program, baseline);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    EmptyTable();
    viewSettings = {1, 1, 0};
}
BENCHMARK(BM_Save1000Runs_vs_PlainWriteAndFsync)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
