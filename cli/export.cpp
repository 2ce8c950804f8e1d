// flgtool export DB [-o OUT.csv]: every run of the database as CSV, to standard output or,
// written atomically, to a file.
#include "exchange/table/export.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/load_file.h"
#include "cli/verbs.h"
#include "state/run_table.h"

namespace {

struct Options {
    std::string database;
    std::string out;
};

int Export(const Options& o) {
    if (!LoadHeadless(o.database.c_str())) return 1;
    bool written = true;
    if (o.out.empty()) {
        const std::string text = RunsCsv();
        written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    } else {
        written = ExportRunsCsv(o.out.c_str());
    }
    FreeRunTable();
    if (written) return 0;
    std::fprintf(stderr, "flgtool: cannot write %s\n", o.out.empty() ? "to standard output" : o.out.c_str());
    return 1;
}

Options options;

}  // namespace

VerbRun DeclareExport(CLI::App& verb) {
    verb.add_option("DB", options.database, "The database file")->required();
    verb.add_option("-o", options.out, "The CSV file to write (standard output without it)")
        ->type_name("OUT.csv");
    return [] { return Export(options); };
}
