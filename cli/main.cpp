// flgtool, Footlog's headless companion: looks into and prints database files without a
// display. Each verb lives in its own file.
#include <cstdio>
#include <cstring>

#include "cli/verbs.h"
#include "platform/gdi/render_target.h"

namespace {
struct Verb {
    const char* name;
    int (*run)(int argc, char** argv);
};
const Verb kVerbs[] = {
    {"info", RunInfo}, {"render", RunRender}, {"month", RunMonth},
    {"stats", RunStats}, {"runs", RunRuns}, {"print", RunPrint},
};
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        for (const Verb& verb : kVerbs)
            if (std::strcmp(argv[1], verb.name) == 0) {
                const int status = verb.run(argc - 1, argv + 1);
                EndHeadlessDrawing();
                return status;
            }
    }
    std::fprintf(stderr,
                 "usage: flgtool info FILE\n"
                 "       flgtool render FILE --graph pace|lapse|distance [--size WxH] [--printer] -o OUT\n"
                 "       flgtool month FILE MM/YYYY\n"
                 "       flgtool stats FILE [--all]\n"
                 "       flgtool runs FILE [--all]\n"
                 "       flgtool print FILE --what graph|stats|list [--graph pace|lapse|distance] [--dpi N]"
                 " [--paper letter|a4] -o OUT.pdf\n");
    return 2;
}
