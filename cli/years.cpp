// flgtool years FILE [--units mi|km]: the table of FILE's log (FILE with the year databases
// beside it, as the All Years dialog reads them) and its records. flgtool years FILE...:
// the same over the databases named, and no others. A database that cannot be read is
// named on stderr and left out; the verb fails only when none could be read.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/load_file.h"
#include "cli/units_option.h"
#include "cli/verbs.h"
#include "state/run_table.h"
#include "years/years_figures.h"

namespace {

int Years(const std::vector<std::string>& files) {
    YearsLog log;
    if (files.size() == 1) {
        if (!LoadHeadless(files[0].c_str())) return 1;
        log = ReadOpenLog();
        FreeRunTable();
        lastRun = -1;
    } else {
        log = ReadNamedLog(files);
        if (log.databasesRead == 0) {
            for (const std::string& reason : log.leftOut)
                std::fprintf(stderr, "flgtool: %s\n", reason.c_str());
            return 1;
        }
    }
    for (const std::string& reason : log.leftOut) std::fprintf(stderr, "flgtool: %s\n", reason.c_str());
    for (const std::string& line : AllYearsLines(SumYears(log))) std::printf("%s\n", line.c_str());
    return 0;
}

std::vector<std::string> files;

}  // namespace

VerbRun DeclareYears(CLI::App& verb) {
    verb.add_option("FILE", files,
                    "The database whose log to show, with the year databases beside it; or the databases "
                    "to show together")
        ->required();
    AddUnitsOption(verb);
    return [] { return Years(files); };
}
