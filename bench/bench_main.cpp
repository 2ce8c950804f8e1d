// The benchmarks' main: drawing needs Qt's GUI application (fonts, pictures), which the
// layer starts headless before any benchmark runs, so `make bench` needs no display.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/gdi/render_target.h"

int main(int argc, char** argv) {
    if (!StartHeadlessDrawing()) {
        std::fprintf(stderr, "footlog_bench: cannot start drawing without a display\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
