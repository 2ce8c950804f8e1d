// The statistics over a full table of 1000 runs, as the dialog computes them on every paint.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "state/run_table.h"
#include "stats/statistics.h"

namespace {

// Empties the table, then fills every one of its MAX_RUNS slots in order, so lastRun ends at
// MAX_RUNS - 1. Each run gets a date text of month (1 to 12), day (1 to 28) and year (1990 onward,
// a new year every 336 runs) and an empty notes block.
void FillThousandRuns() {
    FreeRunTable();
    lastRun = -1;
    for (int i = 0; i < MAX_RUNS; ++i) {
        RunEntry& run = RunTable[++lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        if (char* date = static_cast<char*>(GlobalLock(run.dateBlock))) {
            std::snprintf(date, DATE_BLOCK_SIZE, "%02d/%02d/%04d", i % 12 + 1, i % 28 + 1, 1990 + i / 336);
            GlobalUnlock(run.dateBlock);
        }
        run.miles = 2.0f + static_cast<float>(i % 23) * 0.5f;
        // A run takes 420 s per whole mile plus 0 to 599 s more. For example, i = 3 gives 3.5
        // miles, so 1260 + 111 = 1371 s.
        run.seconds = 420 * static_cast<int>(run.miles) + (i * 37) % 600;
        run.kind = static_cast<std::int16_t>(i % 5 == 0);
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
    }
}

void BM_RunStatisticsOf1000Runs(benchmark::State& state) {
    FillThousandRuns();
    for (auto _ : state) {
        RunStatistics figures = ComputeRunStatistics(0, lastRun);
        benchmark::DoNotOptimize(figures);
    }
    // Frees the blocks and resets lastRun, so the table is left empty once the timed loop is done.
    FreeRunTable();
    lastRun = -1;
}
BENCHMARK(BM_RunStatisticsOf1000Runs);

}  // namespace
