// flgtool print FILE --what graph|stats|list|years [--graph pace|lapse|distance|years] [--dpi N]
// [--paper letter|a4] [--units mi|km] -o OUT.pdf: the pages the print commands print, drawn by the same
// code onto a PDF printer instead of the one the print dialog gives.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/load_file.h"
#include "cli/units_option.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "platform/print/printer.h"
#include "platform/user/headless.h"
#include "print/print_pages.h"
#include "state/shell.h"
#include "visuals/view_window.h"

namespace {

struct Options {
    std::string file;
    std::string out;
    int what = 0;   // the job's printKind: 1 graph, 2 statistics, 3 run list, 4 all years
    int graph = 1;  // currentGraph: 1 pace, 2 training lapse, 3 distance, 4 years
    int dpi = 300;
    bool a4 = false;
};

// The index of `word` among the choices counted from 1, or 0.
int Choice(const std::string& word, std::initializer_list<const char*> choices) {
    int n = 1;
    for (const char* c : choices) {
        if (word == c) return n;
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

int Print(const Options& o) {
    SetHeadless(TRUE);
    if (!LoadHeadless(o.file.c_str())) return 1;

    // As the print job does: the statistics and the list need a run to print.
    const ViewWindow view = GetViewWindow();
    if ((o.what == 2 || o.what == 3) && view.last < view.first) {
        std::fprintf(stderr, "%s\n", NO_RUNS_TO_PRINT);
        return 1;
    }

    HDC printer = CreatePdfPrinterDC(o.out.c_str(), o.dpi, o.a4 ? TRUE : FALSE);
    if (!printer) {
        std::fprintf(stderr, "flgtool: cannot print to %s\n", o.out.c_str());
        return 1;
    }
    currentGraph = static_cast<std::uint8_t>(o.graph);
    const Result<> printed = PrintPages(printer, o.what, databasePath);
    DeleteDC(printer);
    if (!printed) {
        std::fprintf(stderr, "flgtool: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return 0;
}

Options options;

}  // namespace

VerbRun DeclarePrint(CLI::App& verb) {
    verb.add_option("FILE", options.file, "The database file")->required();
    verb.add_option(
            "--what",
            "What to print: graph, stats (the statistics), list (the run list) or years (the log's years)")
        ->type_name("WHAT")
        ->required()
        ->check(CLI::IsMember({"graph", "stats", "list", "years"}).description(""))
        ->each([](const std::string& word) {
            options.what = Choice(word, {"graph", "stats", "list", "years"});
        });
    verb.add_option("--graph", "The graph for --what graph: pace (the default), lapse, distance or years")
        ->type_name("GRAPH")
        ->check(CLI::IsMember({"pace", "lapse", "distance", "years"}).description(""))
        ->each([](const std::string& word) {
            options.graph = Choice(word, {"pace", "lapse", "distance", "years"});
        });
    verb.add_option("--dpi", "The printer's resolution, 72 to 2400 dots per inch (default 300)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseDpi(text.c_str(), &options.dpi)
                           ? std::string()
                           : "'" + text + "' is no resolution from 72 to 2400";
            },
            ""));
    verb.add_option("--paper", "The paper: letter (the default) or a4")
        ->type_name("PAPER")
        ->check(CLI::IsMember({"letter", "a4"}).description(""))
        ->each([](const std::string& word) { options.a4 = word == "a4"; });
    AddUnitsOption(verb);
    verb.add_option("-o", options.out, "The PDF file to write")->type_name("OUT.pdf")->required();
    return [] { return Print(options); };
}
