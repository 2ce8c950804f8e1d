// flgtool print FILE --what graph|stats|list [--graph pace|lapse|distance] [--dpi N]
// [--paper letter|a4] -o OUT.pdf: the pages the print commands print, drawn by the same
// code onto a PDF printer instead of the one the print dialog gives.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/shell.h"
#include "cli/load_file.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "platform/print/printer.h"
#include "platform/user/headless.h"
#include "print/print_pages.h"
#include "visuals/view_window.h"

namespace {

struct Options {
    const char* file = nullptr;
    const char* out = nullptr;
    int what = 0;   // the job's printKind: 1 graph, 2 statistics, 3 run list
    int graph = 1;  // currentGraph: 1 pace, 2 training lapse, 3 distance
    int dpi = 300;
    bool a4 = false;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: flgtool print FILE --what graph|stats|list [--graph pace|lapse|distance] [--dpi N]"
                 " [--paper letter|a4] -o OUT.pdf\n");
    return 2;
}

// The index of `word` among the choices counted from 1, or 0.
int Choice(const char* word, std::initializer_list<const char*> choices) {
    int n = 1;
    for (const char* c : choices) {
        if (std::strcmp(word, c) == 0) return n;
        ++n;
    }
    return 0;
}

bool ParseDpi(const char* text, int* dpi) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 72 || value > 2400) return false;
    *dpi = static_cast<int>(value);
    return true;
}

bool Parse(int argc, char** argv, Options* o) {
    if (argc < 2) return false;
    o->file = argv[1];
    for (int i = 2; i < argc; ++i) {
        const char* option = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (std::strcmp(option, "--what") == 0) {
            o->what = Choice(value, {"graph", "stats", "list"});
            if (!o->what) return false;
        } else if (std::strcmp(option, "--graph") == 0) {
            o->graph = Choice(value, {"pace", "lapse", "distance"});
            if (!o->graph) return false;
        } else if (std::strcmp(option, "--dpi") == 0) {
            if (!ParseDpi(value, &o->dpi)) return false;
        } else if (std::strcmp(option, "--paper") == 0) {
            int paper = Choice(value, {"letter", "a4"});
            if (!paper) return false;
            o->a4 = paper == 2;
        } else if (std::strcmp(option, "-o") == 0) {
            o->out = value;
        } else {
            return false;
        }
    }
    return o->what && o->out;
}

}  // namespace

int RunPrint(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, &o)) return Usage();
    SetHeadless(TRUE);
    if (!LoadHeadless(o.file)) return 1;

    // As the print job does: the statistics and the list need a run to print.
    const ViewWindow view = GetViewWindow();
    if (o.what != 1 && view.last < view.first) {
        std::fprintf(stderr, "%s\n", NO_RUNS_TO_PRINT);
        return 1;
    }

    HDC printer = CreatePdfPrinterDC(o.out, o.dpi, o.a4 ? TRUE : FALSE);
    if (!printer) {
        std::fprintf(stderr, "flgtool: cannot print to %s\n", o.out);
        return 1;
    }
    currentGraph = static_cast<std::uint8_t>(o.graph);
    const int printed = PrintPages(printer, o.what, databasePath);
    DeleteDC(printer);
    if (!printed) {
        std::fprintf(stderr, "flgtool: cannot write %s\n", o.out);
        return 1;
    }
    return 0;
}
