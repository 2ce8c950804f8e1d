// flgtool import DB SOURCE... [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--dry-run]: the runs of
// activity files (GPX, TCX, FIT, CSV, plain or gzip) into a database, saved once, at the
// end. Only when the database was written does it print one line per source and a last
// line of totals: a report never claims runs that did not reach the disk.
#include "exchange/table/import.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/database_file.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "entry/calendar.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/typed_run.h"
#include "platform/platform.h"
#include "state/run_table.h"

namespace {

struct Options {
    std::string database;
    std::vector<std::string> sources;
    ImportOptions import;
};

// "YYYY-MM-DD" of an existing day as year * 10000 + month * 100 + day, or -1.
int IsoDateKey(const std::string& text) {
    std::string date;
    if (text.size() != 10 || text[4] != '-' || !ReadRunDate(text, date)) return -1;
    return DateKey(date);
}

CLI::Validator IsoDate(int& key) {
    return CLI::Validator(
        [&key](std::string& text) {
            key = IsoDateKey(text);
            return key < 0 ? "'" + text + "' is no date YYYY-MM-DD" : std::string();
        },
        "");
}

void PrintReport(const Options& o, const ImportReport& report) {
    for (std::size_t i = 0; i < report.sources.size(); ++i) {
        const SourceReport& source = report.sources[i];
        std::printf("%s: %d imported, %d skipped\n", o.sources[i].c_str(), source.imported, source.skipped);
        for (const std::string& line : source.skippedLines) std::printf("  %s\n", line.c_str());
        const int unlisted = source.skipped - static_cast<int>(source.skippedLines.size());
        if (unlisted > 0) std::printf("  and %d more skipped\n", unlisted);
        if (!source.failure.empty()) std::printf("  failed: %s\n", source.failure.c_str());
    }
    std::printf("imported: %d, skipped: %d, failed: %d\n", report.imported, report.skipped, report.failed);
}

// Says on stderr that nothing was imported, and why; the exit status of a failed import.
int NothingImported(const std::string& reason) {
    std::fprintf(stderr, "Nothing was imported: %s\n", reason.c_str());
    FreeRunTable();
    return 1;
}

int Import(const Options& o) {
    if (!OpenOrCreateHeadless(o.database.c_str())) return 1;
    const bool created = lastRun < 0;  // a new or empty database is written even with no runs
    const ImportReport report = ImportFiles(o.sources, o.import);
    if (report.tooMany) {
        std::fprintf(stderr, "%s\n", TOO_MANY_RUNS_TO_IMPORT);
        FreeRunTable();
        return 1;
    }
    if (report.noMemory) return NothingImported("Not Enough memory available.");
    if (!o.import.dryRun && (report.imported > 0 || created)) {
        SortRunsByDate();
        // The save's own box ("Cannot save(open) file.") names neither the file nor the cause.
        if (!SaveDatabase()) return NothingImported(o.database + ": " + std::strerror(GetLastError()));
    }
    PrintReport(o, report);
    FreeRunTable();
    return report.failed == 0 ? 0 : 1;
}

Options options;

}  // namespace

VerbRun DeclareImport(CLI::App& verb) {
    verb.add_option("DB", options.database, "The database file; created when it does not exist")->required();
    verb.add_option("SOURCE", options.sources, "GPX, TCX, FIT or CSV files, plain or gzip")
        ->type_name("SOURCE")
        ->required();
    verb.add_option("--from", "Only activities from this day on")
        ->type_name("YYYY-MM-DD")
        ->check(IsoDate(options.import.fromDate));
    verb.add_option("--to", "Only activities up to this day")
        ->type_name("YYYY-MM-DD")
        ->check(IsoDate(options.import.toDate));
    verb.add_flag("--dry-run", options.import.dryRun, "Print what would be imported; write nothing");
    return [] { return Import(options); };
}
