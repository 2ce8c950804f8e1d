// TEMPORARY: the runs verb is not written yet.
#include <cstdio>

#include "cli/verbs.h"

int RunRuns(int, char**) {
    std::fprintf(stderr, "flgtool: runs is not available yet\n");
    return 2;
}
