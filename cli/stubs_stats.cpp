// TEMPORARY: the stats verb is not written yet.
#include <cstdio>

#include "cli/verbs.h"

int RunStats(int, char**) {
    std::fprintf(stderr, "flgtool: stats is not available yet\n");
    return 2;
}
