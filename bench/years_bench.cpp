// A log of ten years read and summed as the All Years dialog and the Years Graph do it:
// ten databases of 1000 runs each, one of them open in the run table, the others read from
// their files; then every year's figures, the lifetime, the records and the graph's lines.
// The aim is one display frame (16 ms). "fastest" is the quickest turn in seconds,
// "baseline" the quickest reading of the ten files' bytes alone, "ratio" the one over the
// other: what the reading, checking and summing cost beyond the bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/file_layout.h"
#include "db/stored_database.h"
#include "state/shell.h"
#include "tests/support/scratch_folder.h"
#include "years/years_figures.h"
#include "years/years_lines.h"

namespace {

constexpr int YEARS = 10;
constexpr int FIRST_YEAR = 2015;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string YearPath(const ScratchFolder& folder, int year) {
    return folder / ("runs-" + std::to_string(year) + ".flg");
}

void WriteYears(const ScratchFolder& folder) {
    for (int year = FIRST_YEAR; year < FIRST_YEAR + YEARS; ++year) {
        StoredDatabase database;
        for (int i = 0; i < MAX_RUNS; ++i) {
            StoredRun run;
            std::snprintf(run.date, sizeof run.date, "%02d/%02d/%04d", i * 12 / MAX_RUNS + 1, i % 28 + 1,
                          year);
            run.miles = 2.0f + static_cast<float>(i % 23) * 0.5f;
            run.seconds = 420 * static_cast<int>(run.miles) + (i * 37) % 600;
            run.kind = static_cast<std::int16_t>(i % 5 == 0);
            std::snprintf(run.notes, sizeof run.notes, "Run %d of the year, along the river and back", i);
            database.runs.push_back(run);
        }
        if (!WriteStoredDatabase(YearPath(folder, year).c_str(), database)) std::abort();
    }
}

std::size_t ReadBytes(const std::string& path) {
    std::vector<char> bytes(FILE_HEADER_SIZE + (MAX_RUNS + 1) * RECORD_SIZE);
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0) return 0;
    std::size_t total = 0;
    for (ssize_t n; (n = read(file, bytes.data(), bytes.size())) > 0;) total += static_cast<std::size_t>(n);
    close(file);
    return total;
}

void BM_TenYearsReadAndSummed(benchmark::State& state) {
    ScratchFolder folder;
    WriteYears(folder);
    const std::string open = YearPath(folder, FIRST_YEAR + YEARS - 1);
    std::snprintf(databasePath, sizeof databasePath, "%s", open.c_str());
    if (!LoadDatabase()) {
        state.SkipWithError("the open year did not load");
        return;
    }

    double fastest = 1e9, baseline = 1e9;
    std::size_t runs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::size_t bytes = 0;
        for (int year = FIRST_YEAR; year < FIRST_YEAR + YEARS; ++year)
            bytes += ReadBytes(YearPath(folder, year));
        benchmark::DoNotOptimize(bytes);
        baseline = std::min(baseline, Seconds(start));

        start = std::chrono::steady_clock::now();
        const YearsLog log = ReadOpenLog();
        const YearsSummary summary = SumYears(log);
        yearsGraphLines = YearsGraphLinesOf(log);
        const double elapsed = Seconds(start);
        fastest = std::min(fastest, elapsed);
        state.SetIterationTime(elapsed);
        runs = static_cast<std::size_t>(summary.lifetime.runs);
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["fastest"] = fastest;
    state.counters["baseline"] = baseline;
    state.counters["ratio"] = fastest / baseline;
    FreeRunTable();
    lastRun = -1;
}
BENCHMARK(BM_TenYearsReadAndSummed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
