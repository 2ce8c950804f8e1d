// flgtool add DB --date D --distance X[mi|km] --time T [--kind practice|competition]
// [--notes TEXT] [--keep-slow] [--keep-fast] [--keep-future]: one run, checked and converted by the rule the
// enter-run dialog uses, added in date order; the database is created when it does not exist.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/database_file.h"
#include "cli/verbs.h"
#include "entry/calendar.h"
#include "exchange/rules/typed_run.h"
#include "exchange/table/import.h"
#include "state/run_table.h"

namespace {

// The values the add verb's options are parsed into, then read once by Add when the verb runs.
struct Options {
    std::string database;
    TypedRun typed;
    bool keepSlow = false;
    bool keepFast = false;
    bool keepFuture = false;
};

// Checks and converts the typed run, refuses any question not overridden by its flag, and only
// then opens or creates the database. A refused run therefore never creates a file. Returns 0 only
// when the save succeeded, and 1 otherwise.
int Add(const Options& o) {
    RunRecord run;
    // Fills run from the typed fields; a refused field stops here with the check's own message.
    const TypedRunCheck check = CheckTypedRun(o.typed, {}, run);
    if (check.refused != TypedField::None) {
        std::fprintf(stderr, "flgtool add: %s\n", check.refusal.c_str());
        return 1;
    }
    // Where the dialog asks whether the date or the time is meant, the command refuses
    // unless told.
    const struct {
        // asked is whether the check raised the question; kept is whether the user gave the
        // matching --keep flag.
        bool asked, kept;
        // Refers to a string inside check, which lives for the whole loop.
        const std::string& sentence;
        const char* option;
        const char* what;
    } questions[] = {
        {check.future, o.keepFuture, check.futureSentence, "--keep-future", "date"},
        {check.fastPace, o.keepFast, check.fastSentence, "--keep-fast", "time"},
        {check.slowPace, o.keepSlow, check.paceSentence, "--keep-slow", "time"},
    };
    // Asked in the order future, fast, slow; the first one not kept refuses the run, so at most
    // one is reported.
    for (const auto& question : questions) {
        if (!question.asked || question.kept) continue;
        std::fprintf(stderr, "flgtool add: %s Not added: give %s to keep this %s.\n",
                     question.sentence.c_str(), question.option, question.what);
        return 1;
    }
    if (!OpenOrCreateHeadless(o.database.c_str())) return 1;
    // lastRun is the index of the last run, -1 when empty: lastRun 999 means 1000 runs, so the
    // table is full.
    if (lastRun + 1 >= MAX_RUNS) {
        std::fprintf(stderr, "The database is full: it holds 1000 runs, the most Footlog can keep.\n");
        FreeRunTable();
        return 1;
    }
    // On failure the table is freed and nothing is saved.
    if (!AppendRuns({run})) {
        std::fprintf(stderr, "Not Enough memory available.\n");
        FreeRunTable();
        return 1;
    }
    // Sorting after the append puts the new run in date order.
    SortRunsByDate();
    const bool saved = SaveHeadless();
    // Freed whether or not the save succeeded.
    FreeRunTable();
    return saved ? 0 : 1;
}

// File-level so that the capture-free lambda returned by DeclareAdd reads what CLI11 parsed into
// it.
Options options;

}  // namespace

// Binds the options to this verb; CLI11 fills them during parsing, and the returned callable runs
// Add afterwards.
VerbRun DeclareAdd(CLI::App& verb) {
    verb.add_option("DB", options.database, "The database file; created when it does not exist")->required();
    verb.add_option("--date", options.typed.date,
                    "The day of the run: YYYY-MM-DD, MM/DD/YYYY or DD.MM.YYYY (dots: day first)")
        ->type_name("D")
        ->required();
    verb.add_option("--distance", options.typed.distance,
                    "The distance in miles, or in kilometres with km (or k, kilometres); 5.5 or 5,5")
        ->type_name("X[mi|km]")
        ->required();
    verb.add_option("--time", options.typed.time,
                    "The time taken, H:MM:SS or H:MM (0:34 is 34 minutes; 00:41.07 is also read)")
        ->type_name("T")
        ->required();
    verb.add_option("--kind", options.typed.kind, "practice (the default) or competition")
        ->type_name("KIND")
        ->check(CLI::IsMember({"practice", "competition"}).description(""));
    verb.add_option("--notes", options.typed.notes, "A few words about the run")->type_name("TEXT");
    verb.add_flag("--keep-slow", options.keepSlow,
                  "Add the run even when its pace is slower than 30:00 a mile (a time of 45:30 is "
                  "45 hours 30 minutes)");
    verb.add_flag("--keep-fast", options.keepFast,
                  "Add the run even when its pace is faster than 3:00 a mile (1:52 a kilometre)");
    verb.add_flag("--keep-future", options.keepFuture, "Add the run even when its date is after today");
    return [] { return Add(options); };
}
