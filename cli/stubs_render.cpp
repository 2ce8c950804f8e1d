// TEMPORARY: the render verb is not written yet.
#include <cstdio>

#include "cli/verbs.h"

int RunRender(int, char**) {
    std::fprintf(stderr, "flgtool: render is not available yet\n");
    return 2;
}
