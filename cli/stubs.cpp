// TEMPORARY: verbs not written yet. Each moves to its own file.
#include <cstdio>

#include "cli/verbs.h"

static int NotYet(const char* verb) {
    std::fprintf(stderr, "flgtool: %s is not available yet\n", verb);
    return 2;
}
int RunInfo(int, char**) { return NotYet("info"); }
int RunRender(int, char**) { return NotYet("render"); }
int RunMonth(int, char**) { return NotYet("month"); }
int RunStats(int, char**) { return NotYet("stats"); }
int RunRuns(int, char**) { return NotYet("runs"); }
int RunPrint(int, char**) { return NotYet("print"); }
