// The main window's paint over a full table of 1000 runs at 1920 x 1080, into a memory
// bitmap: each graph (target: under 5 ms) and the tiled background under it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "visuals/background.h"
#include "visuals/graph.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;

// 1000 runs in date order over about four years: most days a run, some days two, some
// days none, every fifth run a race.
void FillThousandRuns() {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    FreeRunTable();
    lastRun = -1;
    int day = 0;
    for (int i = 0; i < MAX_RUNS; ++i) {
        day += i % 7 == 3 ? 0 : (i % 5 == 1 ? 3 : 1);
        int year = 1991 + day / 365, inYear = day % 365, month = 0;
        while (inYear >= lengths[month]) inYear -= lengths[month++];
        RunEntry& run = RunTable[++lastRun];
        run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
        if (char* date = static_cast<char*>(GlobalLock(run.dateBlock))) {
            char text[32];
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", month + 1, inYear + 1, year);
            std::memcpy(date, text, DATE_BLOCK_SIZE - 1);
            GlobalUnlock(run.dateBlock);
        }
        run.miles = 2.0f + static_cast<float>(i % 23) * 0.5f;
        run.seconds = 420 * static_cast<int>(run.miles) + (i * 37) % 600;
        run.kind = static_cast<std::int16_t>(i % 5 == 0);
        run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
    }
    viewSettings = {1, 1, 0};
}

// A memory device context holding a blank bitmap of the window's size, as a window's
// paint would draw into.
struct MemoryBitmap {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    MemoryBitmap() {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = WIDTH;
        header.biHeight = HEIGHT;
        header.biPlanes = 1;
        header.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBitmap(nullptr, &header, 0, nullptr, nullptr, DIB_RGB_COLORS);
        previous = SelectObject(dc, bitmap);
    }
    ~MemoryBitmap() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void BM_DrawGraph(benchmark::State& state) {
    MemoryBitmap target;
    FillThousandRuns();
    const auto kind = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) DrawGraph(target.dc, WIDTH, HEIGHT, kind, 0);
    FreeRunTable();
    lastRun = -1;
}
BENCHMARK(BM_DrawGraph)->Arg(1)->Arg(2)->Arg(3)->ArgName("graph")->Unit(benchmark::kMillisecond);

void BM_PaintBackground(benchmark::State& state) {
    MemoryBitmap target;
    LoadDibWithPalette(nullptr, "BACKGROUND256");
    RECT all{0, 0, WIDTH, HEIGHT};
    for (auto _ : state) PaintBackground(target.dc, &all);
    DeleteObject(backgroundBitmap);
    DeleteObject(backgroundPalette);
    backgroundBitmap = nullptr;
    backgroundPalette = nullptr;
}
BENCHMARK(BM_PaintBackground)->Unit(benchmark::kMillisecond);

}  // namespace
