// TEMPORARY: the print verb is not written yet.
#include <cstdio>

#include "cli/verbs.h"

int RunPrint(int, char**) {
    std::fprintf(stderr, "flgtool: print is not available yet\n");
    return 2;
}
