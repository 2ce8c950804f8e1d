// TEMPORARY: the info verb is not written yet.
#include <cstdio>

#include "cli/verbs.h"

int RunInfo(int, char**) {
    std::fprintf(stderr, "flgtool: info is not available yet\n");
    return 2;
}
