// The calendar's work over a full table of 1000 runs: laying out a month, and putting the
// table back into date order after one run was added out of place or when it is reversed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "db/block_text.h"
#include "entry/calendar.h"
#include "entry/month_grid.h"
#include "state/run_table.h"

namespace {

// 1000 runs, one a day from 1 January 1993, in date order; every day of March 1994 has one.
void FillDailyRuns() {
    FreeRunTable();
    lastRun = -1;
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1, day = 1, year = 1993;
    for (int i = 0; i < MAX_RUNS; ++i) {
        RunEntry& run = RunTable[++lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        char date[40];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
        SetBlockText(run.dateBlock, date);
        run.miles = 2.0f + static_cast<float>(i % 23) * 0.5f;
        run.seconds = 480 * static_cast<int>(run.miles);
        run.kind = 0;
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
        if (++day > kLengths[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

void EmptyTable() {
    FreeRunTable();
    lastRun = -1;
}

void BM_MonthGridOf1000Runs(benchmark::State& state) {
    FillDailyRuns();
    for (auto _ : state) {
        MonthGrid grid;
        BuildMonthGrid(2, 1994, grid);
        benchmark::DoNotOptimize(grid);
    }
    EmptyTable();
}
BENCHMARK(BM_MonthGridOf1000Runs)->Unit(benchmark::kMicrosecond);

// Sorts a copy of the given arrangement each time; copying the entries back is not timed.
void SortFrom(benchmark::State& state, const RunEntry* arrangement) {
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(arrangement, arrangement + MAX_RUNS, RunTable);
        state.ResumeTiming();
        SortRunsByDate();
        benchmark::ClobberMemory();
    }
}

void BM_SortOneRunOutOfPlace(benchmark::State& state) {
    FillDailyRuns();
    // The run just added, last in the table, belongs in the middle.
    static RunEntry arrangement[MAX_RUNS];
    std::copy(RunTable, RunTable + MAX_RUNS, arrangement);
    std::rotate(arrangement + MAX_RUNS / 2, arrangement + MAX_RUNS / 2 + 1, arrangement + MAX_RUNS);
    SortFrom(state, arrangement);
    EmptyTable();
}
BENCHMARK(BM_SortOneRunOutOfPlace)->Unit(benchmark::kMicrosecond);

void BM_SortReversedTable(benchmark::State& state) {
    FillDailyRuns();
    static RunEntry arrangement[MAX_RUNS];
    std::reverse_copy(RunTable, RunTable + MAX_RUNS, arrangement);
    SortFrom(state, arrangement);
    EmptyTable();
}
BENCHMARK(BM_SortReversedTable)->Unit(benchmark::kMicrosecond);

}  // namespace
