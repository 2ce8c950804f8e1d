// flgtool import DB SOURCE... and flgtool import --per-year PATTERN SOURCE..., with
// [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--dry-run]: the runs of activity files (GPX, TCX,
// FIT, CSV, plain or gzip), of folders and of .zip archives, into one database, or into one
// database per year. The sources are read once, on every core, before any database is
// touched, and each database is written once, at the end. A report never claims runs that
// did not reach the disk: one database's report is printed only after it was written, and
// the per-year report counts as imported only the runs of the databases written.
#include "exchange/table/import.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/database_file.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "entry/calendar.h"
#include "exchange/readers/passed_over.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/typed_run.h"
#include "platform/platform.h"
#include "platform/user/headless.h"
#include "state/run_table.h"

namespace {

struct Options {
    // DB SOURCE..., or only SOURCE... with --per-year.
    std::vector<std::string> operands;
    std::string pattern;
    ImportOptions import;
};

// "YYYY-MM-DD" of an existing day as year * 10000 + month * 100 + day.
Result<int> IsoDateKey(const std::string& text) {
    if (text.size() != 10 || text[4] != '-') return Failure{FailureKind::Refused, "not a date"};
    return TRY(RunDate::Parse(text)).Key();
}

CLI::Validator IsoDate(int& key) {
    return CLI::Validator(
        [&key](std::string& text) {
            const Result<int> read = IsoDateKey(text);
            if (!read) return "'" + text + "' is no date YYYY-MM-DD";
            key = *read;
            return std::string();
        },
        "");
}

// Per source: its counts, its skipped items, the files that could not be read; then the
// other files passed over, and the totals last. A dry run says "would" wherever a real
// import states what it did, and ends by saying that nothing was written.
void PrintSources(const std::vector<SourceReport>& sources, bool dryRun) {
    for (const SourceReport& source : sources) {
        std::printf(dryRun ? "%s: would import %d, would skip %d\n" : "%s: %d imported, %d skipped\n",
                    source.path.c_str(), source.imported, source.skipped);
        for (const std::string& line : source.skippedLines) std::printf("  %s\n", line.c_str());
        for (const std::string& line : source.notedLines) std::printf("  %s\n", line.c_str());
        const int unlisted = source.skipped - static_cast<int>(source.skippedLines.size());
        if (unlisted > 0) std::printf("  and %d more skipped\n", unlisted);
        if (!source.failure.empty()) std::printf("  failed: %s\n", source.failure.c_str());
        for (const std::string& line : source.failedLines) std::printf("  failed: %s\n", line.c_str());
        for (const auto& [reason, alike] : source.failedAlike)
            if (alike.more > 0) std::printf("  and %d more failed: %s\n", alike.more, reason.c_str());
        const int unlistedFailed = source.FailedUncounted();
        if (unlistedFailed > 0) std::printf("  and %d more failed\n", unlistedFailed);
    }
}

// The runs that found no room in their database failed as much as the files not read.
void PrintTotals(const ImportReport& report, bool dryRun) {
    if (report.passedOver > 0)
        std::printf("%s passed over\n", PassedOverText(report.passedOverKinds, report.passedOver).c_str());
    std::printf(dryRun ? "would import: %d, would skip: %d, would fail: %d\n"
                       : "imported: %d, skipped: %d, failed: %d\n",
                report.imported, report.skipped, report.failed + report.refused);
    if (dryRun) std::printf("Dry run: nothing was written.\n");
}

// Says on stderr that nothing was imported, and why; the exit status of a failed import.
int NothingImported(const std::string& reason) {
    std::fprintf(stderr, "Nothing was imported: %s\n", reason.c_str());
    FreeRunTable();
    return 1;
}

int ImportOne(const std::string& database, const ImportRead& read, const ImportOptions& options) {
    if (!OpenOrCreateHeadless(database.c_str())) return 1;
    const bool created = lastRun < 0;  // a new or empty database is written even with no runs
    const ImportReport report = ImportInto(read, options);
    // An import that took nothing and failed leaves the disk as it found it: no empty
    // database where none was, no old one rewritten.
    const bool failedWhole = report.imported == 0 && report.failed + report.refused > 0;
    if (report.outcome == ImportOutcome::TooMany) {
        std::fprintf(stderr, "%s\n", TOO_MANY_RUNS_TO_IMPORT);
        FreeRunTable();
        return 1;
    }
    if (report.outcome != ImportOutcome::Done) return NothingImported("Not Enough memory available.");
    if (!options.dryRun && (report.imported > 0 || (created && !failedWhole))) {
        SortRunsByDate();
        // The save's own box ("Cannot save(open) file.") names neither the file nor the cause.
        if (!SaveDatabase()) return NothingImported(database + ": " + std::strerror(GetLastError()));
    }
    PrintSources(report.sources, options.dryRun);
    PrintTotals(report, options.dryRun);
    FreeRunTable();
    return report.failed == 0 ? 0 : 1;
}

int ImportPerYearInto(const std::string& pattern, const ImportRead& read, const ImportOptions& options) {
    const PerYearReport report = ImportPerYear(read, pattern, options);
    if (report.totals.outcome != ImportOutcome::Done) return NothingImported("Not Enough memory available.");
    const char* nothing = options.dryRun ? "nothing would be imported" : "nothing imported";
    for (const YearReport& year : report.years) {
        if (!year.failure.empty())
            std::printf("%s: %s: %s\n", year.path.c_str(), nothing, year.failure.c_str());
        else if (year.tooMany)
            std::printf("%s: %s: more than 1000 runs\n", year.path.c_str(), nothing);
        else if (options.dryRun)
            std::printf("%s: would import %d, would skip %d%s\n", year.path.c_str(), year.imported,
                        year.skipped, year.created ? ", would be created" : "");
        else
            std::printf("%s: %d imported, %d skipped%s\n", year.path.c_str(), year.imported, year.skipped,
                        year.created ? ", created" : "");
    }
    PrintSources(report.totals.sources, options.dryRun);
    PrintTotals(report.totals, options.dryRun);
    const bool yearLeftOut = std::any_of(report.years.begin(), report.years.end(),
                                         [](const YearReport& year) { return year.tooMany; });
    return report.totals.failed == 0 && !yearLeftOut ? 0 : 1;
}

int Import(const Options& o) {
    const bool perYear = !o.pattern.empty();
    const std::vector<std::string> sources(o.operands.begin() + (perYear ? 0 : 1), o.operands.end());
    // The sources are all read before any database is opened or written.
    const ImportRead read = ReadImport(sources, {});
    if (read.outcome != ImportOutcome::Done) return NothingImported("Not Enough memory available.");
    if (perYear) {
        SetHeadless(TRUE);
        return ImportPerYearInto(o.pattern, read, o.import);
    }
    return ImportOne(o.operands.front(), read, o.import);
}

Options options;

}  // namespace

VerbRun DeclareImport(CLI::App& verb) {
    verb.add_option(
            "SOURCE", options.operands,
            "DB, the database file (created when it does not exist), then the sources: GPX, TCX, FIT or "
            "CSV files, plain or gzip, folders and .zip archives; with --per-year only the sources")
        ->type_name("[DB] SOURCE")
        ->required();
    verb.add_option("--per-year", options.pattern,
                    "One database per year instead of DB: PATTERN with %Y for the year (runs-%Y.flg), "
                    "each created when missing")
        ->type_name("PATTERN")
        ->check(CLI::Validator(
            [](std::string& pattern) {
                return IsYearPattern(pattern) ? std::string()
                                              : "'" + pattern + "' must hold %Y once and no other % but %%";
            },
            ""));
    verb.add_option("--from", "Only activities from this day on")
        ->type_name("YYYY-MM-DD")
        ->check(IsoDate(options.import.fromDate));
    verb.add_option("--to", "Only activities up to this day")
        ->type_name("YYYY-MM-DD")
        ->check(IsoDate(options.import.toDate));
    verb.add_flag("--dry-run", options.import.dryRun, "Print what would be imported; write nothing");
    verb.add_flag("--keep-near", options.import.keepNear,
                  "Import a run close to one already in the database (same day, within 3 % of its distance "
                  "and time) rather than take it for that run");
    verb.callback([] {
        if (options.pattern.empty() && options.operands.size() < 2)
            throw CLI::ValidationError("SOURCE", "give the database, then at least one source");
    });
    return [] { return Import(options); };
}
