// Importing activity files, each beside its baseline in the same row, in the manner of the
// database benchmarks: the row's time is the program's, the counter "baseline" the plain
// way's and "ratio" the one over the other.
// - a one-hour GPX (3,600 points, one a second) read into a run, against pugixml parsing
//   the same bytes: target within 1.3x;
// - a one-hour FIT read from its file into a run, against reading its bytes: target under
//   1 ms;
// - 500 such GPX files imported into a database of 400 runs: target under 2 s;
// - each hostile file of the tests (gzip bombs of every format, a CSV line of 50 MB of
//   commas, a million-row CSV, 200,000 TCX activities...) imported in a child process:
//   target well under a second each, and under 600 MB of memory ("peak_MB").
// The first two never wait for the disk and are timed in the thread's CPU time; the 500
// files are timed by the wall clock; a hostile file by its child's CPU time, the wall
// clock beside it ("wall_s").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/thread_cpu.h"
#include "db/block_text.h"
#include "exchange/rules/source_runs.h"
#include "exchange/table/import.h"
#include "state/run_table.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/exchange/hostile_files.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int POINTS = 3600;
constexpr std::int64_t START = 1714717800;  // 2024-05-03 06:30:00 UTC

// An hour's run as a phone app writes it: a point a second with its position, elevation
// and time, wandering round a park.
std::string OneHourGpx(std::int64_t start) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        " <trk>\n  <name>Hour in the park</name>\n  <type>running</type>\n  <trkseg>\n";
    char point[256];
    for (int i = 0; i < POINTS; ++i) {
        const std::time_t t = static_cast<std::time_t>(start + i);
        std::tm utc{};
        gmtime_r(&t, &utc);
        std::snprintf(point, sizeof point,
                      "   <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                      "<time>%04d-%02d-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
                      48.137 + 0.004 * std::sin(i / 300.0), 11.575 + 0.006 * std::cos(i / 300.0),
                      520 + 5 * std::sin(i / 90.0), utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_hour, utc.tm_min, utc.tm_sec);
        text += point;
    }
    return text + "  </trkseg>\n </trk>\n</gpx>\n";
}

// The same hour as a watch's FIT file: file_id, a record a second (time, position,
// distance, altitude, speed, heart rate, cadence), a lap, the session and the activity.
std::string OneHourFit() {
    using fit::Field;
    fit::Encoder e;
    e.Define(0, fit::FILE_ID, {{0, 1, fit::ENUM}, {1, 2, fit::UINT16}, {4, 4, fit::UINT32}})
        .Data(0, {4, 1, 0});
    e.Define(1, fit::RECORD,
             {{253, 4, fit::UINT32},
              {0, 4, 0x85},
              {1, 4, 0x85},
              {5, 4, fit::UINT32},
              {2, 2, fit::UINT16},
              {6, 2, fit::UINT16},
              {3, 1, 0x02},
              {4, 1, 0x02}});
    const std::uint32_t start = fit::FitTime(START);
    for (int i = 0; i < POINTS; ++i)
        e.Data(1, {start + static_cast<std::uint32_t>(i), static_cast<std::uint64_t>(574000000 + i * 10),
                   static_cast<std::uint64_t>(138000000 + i * 7), static_cast<std::uint64_t>(i * 278), 3100,
                   2780, 150, 88});
    e.Define(2, 19, {{253, 4, fit::UINT32}, {2, 4, fit::UINT32}, {8, 4, fit::UINT32}, {9, 4, fit::UINT32}})
        .Data(2, {start + POINTS, start, POINTS * 1000u, 1000000});
    e.Define(3, fit::SESSION, fit::SessionFields())
        .Data(3, {start, 1, POINTS * 1000u, 1000000, start + POINTS});
    e.Define(0, fit::ACTIVITY, fit::ActivityFields()).Data(0, {start + POINTS, start + POINTS + 7200});
    return e.Bytes();
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void PlainRead(const std::string& path, std::vector<char>& buffer) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t at = 0;
    for (ssize_t n; (n = read(fd, buffer.data() + at, std::min<std::size_t>(65536, buffer.size() - at))) > 0;)
        at += static_cast<std::size_t>(n);
    close(fd);
    benchmark::DoNotOptimize(buffer.data());
}

void Report(benchmark::State& state, double program, double baseline) {
    state.counters["baseline"] = benchmark::Counter(baseline, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baseline > 0 ? program / baseline : 0;
}

bool OneRun(const SourceRuns& runs) {
    return runs.read && runs.items.size() == 1 && runs.items[0].reason.empty();
}

void BM_ImportOneHourGpx_vs_PugixmlParse(benchmark::State& state) {
    const std::string text = OneHourGpx(START);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    double program = 0, baseline = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        const SourceRuns runs = ReadSourceRuns(bytes, text.size(), "hour.gpx");
        const double t1 = ThreadCpuSeconds();
        if (!OneRun(runs)) state.SkipWithError("the GPX gave no run");
        const double t2 = ThreadCpuSeconds();
        {
            pugi::xml_document document;
            if (!document.load_buffer(text.data(), text.size())) state.SkipWithError("pugixml did not parse");
            benchmark::DoNotOptimize(document.first_child());
        }
        const double t3 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        program += t1 - t0;
        baseline += t3 - t2;
    }
    Report(state, program, baseline);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportOneHourGpx_vs_PugixmlParse)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ImportOneHourFit_vs_ReadingItsBytes(benchmark::State& state) {
    ScratchFolder scratch;
    const std::string path = scratch / "hour.fit";
    const std::string fitBytes = OneHourFit();
    Write(path, fitBytes);
    std::vector<char> buffer(fitBytes.size());
    double program = 0, baseline = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        SourceFile file;
        file.name = file.path = path;
        file.named = true;
        std::string bytes;
        if (!LoadSourceFile(file, bytes)) {
            state.SkipWithError("the FIT file cannot be read");
            break;
        }
        const SourceRuns runs =
            ReadSourceRuns(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), path);
        const double t1 = ThreadCpuSeconds();
        if (!OneRun(runs)) state.SkipWithError("the FIT file gave no run");
        const double t2 = ThreadCpuSeconds();
        PlainRead(path, buffer);
        const double t3 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        program += t1 - t0;
        baseline += t3 - t2;
    }
    Report(state, program, baseline);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fitBytes.size()));
}
BENCHMARK(BM_ImportOneHourFit_vs_ReadingItsBytes)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FillRuns(int count) {
    FreeRunTable();
    lastRun = -1;
    for (int i = 0; i < count; ++i) {
        RunEntry& run = RunTable[++lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
        char date[40];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", i % 12 + 1, i % 28 + 1, 1990 + i / 336);
        SetBlockText(run.dateBlock, date);
        SetBlockText(run.notesBlock, "Easy loop around the park");
        run.miles = 3.0f + static_cast<float>(i % 17) * 0.5f;
        run.seconds = 480 * (3 + i % 17) + i % 60;
        run.kind = 0;
    }
}

void BM_Import500GpxInto400Runs(benchmark::State& state) {
    ScratchFolder scratch;
    std::vector<std::string> paths;
    for (int day = 0; day < 500; ++day) {
        paths.push_back(scratch / ("day" + std::to_string(day) + ".gpx"));
        Write(paths.back(), OneHourGpx(START + day * 86400LL));
    }
    for (auto _ : state) {
        state.PauseTiming();
        FillRuns(400);
        state.ResumeTiming();
        const ImportReport report = ImportFiles(paths, {});
        if (report.imported != 500) state.SkipWithError("not every file was imported");
    }
    FreeRunTable();
    lastRun = -1;
}
BENCHMARK(BM_Import500GpxInto400Runs)->Unit(benchmark::kMillisecond)->UseRealTime();

// One hostile file, written once, imported in a fresh child each time.
void BM_HostileFile(benchmark::State& state, const hostile::File& file) {
    ScratchFolder scratch;
    const std::string path = scratch / file.name;
    {
        std::ofstream out(path, std::ios::binary);
        file.write(out);
    }
    double peakMb = 0, wall = 0;
    for (auto _ : state) {
        const hostile::ChildImport import = hostile::ImportInChild(path, 0);
        if (!import.exited || import.outcome != file.outcome)
            state.SkipWithError(("gave " + import.outcome).c_str());
        state.SetIterationTime(import.cpuSeconds);
        peakMb = std::max(peakMb, import.peakKb / 1024.0);
        wall += import.seconds;
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["wall_s"] = benchmark::Counter(wall, benchmark::Counter::kAvgIterations);
}

const bool hostileRegistered = [] {
    static const std::vector<hostile::File> files = hostile::Files();
    for (const hostile::File& file : files)
        benchmark::RegisterBenchmark(("BM_HostileFile/" + std::string(file.name)).c_str(), BM_HostileFile,
                                     file)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
