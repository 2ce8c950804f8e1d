// TEMPORARY: the month verb is not written yet.
#include <cstdio>

#include "cli/verbs.h"

int RunMonth(int, char**) {
    std::fprintf(stderr, "flgtool: month is not available yet\n");
    return 2;
}
