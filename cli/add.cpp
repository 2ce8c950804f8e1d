// flgtool add DB --date D --distance X[mi|km] --time T [--kind practice|competition]
// [--notes TEXT]: one run, checked and converted as the enter-run dialog does it, added in
// date order; the database is created when it does not exist.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/database_file.h"
#include "cli/verbs.h"
#include "entry/calendar.h"
#include "exchange/table/import.h"
#include "exchange/rules/typed_run.h"
#include "state/run_table.h"

namespace {

struct Options {
    std::string database;
    TypedRun typed;
};

int Add(const Options& o) {
    RunRecord run;
    const std::string refusal = CheckTypedRun(o.typed, run);
    if (!refusal.empty()) {
        std::fprintf(stderr, "flgtool add: %s\n", refusal.c_str());
        return 1;
    }
    if (!OpenOrCreateHeadless(o.database.c_str())) return 1;
    if (lastRun + 1 >= MAX_RUNS) {
        std::fprintf(stderr, "The database is full: it holds 1000 runs, the most Footlog can keep.\n");
        FreeRunTable();
        return 1;
    }
    if (!AppendRuns({run})) {
        std::fprintf(stderr, "Not Enough memory available.\n");
        FreeRunTable();
        return 1;
    }
    SortRunsByDate();
    const bool saved = SaveHeadless();
    FreeRunTable();
    return saved ? 0 : 1;
}

Options options;

}  // namespace

VerbRun DeclareAdd(CLI::App& verb) {
    verb.add_option("DB", options.database, "The database file; created when it does not exist")->required();
    verb.add_option("--date", options.typed.date, "The day of the run, MM/DD/YYYY or YYYY-MM-DD")
        ->type_name("D")
        ->required();
    verb.add_option("--distance", options.typed.distance, "The distance in miles, or in kilometres with km")
        ->type_name("X[mi|km]")
        ->required();
    verb.add_option("--time", options.typed.time, "The time taken, HH:MM.SS or H:MM:SS")
        ->type_name("T")
        ->required();
    verb.add_option("--kind", options.typed.kind, "practice (the default) or competition")
        ->type_name("KIND")
        ->check(CLI::IsMember({"practice", "competition"}).description(""));
    verb.add_option("--notes", options.typed.notes, "A few words about the run")->type_name("TEXT");
    return [] { return Add(options); };
}
