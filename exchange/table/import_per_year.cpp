// Applying an import's decisions to one database per year: each year's database loaded (or
// made when missing), given its runs, and written once, atomically, after all the deciding.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "db/block_text.h"
#include "db/stored_database.h"
#include "exchange/rules/run_date.h"
#include "exchange/table/import.h"
#include "exchange/table/import_decisions.h"
#include "state/run_table.h"

namespace {

// A date field as text: up to its NUL, never past the field.
std::string DateOf(const char* field) { return std::string(field, strnlen(field, DATE_BLOCK_SIZE)); }

bool Exists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

StoredRun Stored(const RunRecord& run) {
    StoredRun stored;
    std::strncpy(stored.date, run.date.c_str(), DATE_BLOCK_SIZE - 1);
    stored.miles = run.miles;
    stored.seconds = run.seconds;
    stored.kind = run.kind;
    std::strncpy(stored.notes, run.notes.c_str(), NOTES_BLOCK_SIZE - 1);
    return stored;
}

}  // namespace

PerYearReport ImportPerYear(const ImportRead& read, const std::string& pattern,
                            const ImportOptions& options) {
    PerYearReport report;
    if (read.outcome != ImportOutcome::Done) {
        report.totals = Ended(read.outcome, read);
        return report;
    }
    try {
        report.totals = Ended(ImportOutcome::Done, read);
        ImportReport& totals = report.totals;
        // Every database that gets runs is loaded first, so that its runs count against the
        // duplicate rule and its limit; one that cannot be loaded takes no runs.
        struct Year {
            YearReport report;
            StoredDatabase database;
            Target target;
            // Whether the year's database can take runs, and then whether it was written:
            // the report names the failure in its words.
            Result<> usable;
            void Record(Result<> outcome) {
                usable = std::move(outcome);
                report.failure = usable.Reason();
            }
        };
        std::map<int, Year> years;
        for (const auto& [year, runs] : RunsPerYear(read, options)) {
            Year& y = years[year];
            y.report.year = year;
            y.report.path = YearPath(pattern, year);
            if (!IsYearPattern(pattern)) {
                // Every year would go to the same file, each over the one before.
                y.Record(Failure{FailureKind::Refused, "the pattern does not hold %Y once"});
                continue;
            }
            if (!Exists(y.report.path)) {
                y.report.created = true;
                continue;
            }
            y.Record(ReadStoredDatabase(y.report.path.c_str(), y.database));
            for (const StoredRun& run : y.database.runs)
                y.target.Hold(DateOf(run.date), run.miles, run.seconds);
            y.target.used = static_cast<int>(y.database.runs.size());
        }
        Taker taker(
            options, totals.sources,
            [&](int date) -> Target* {
                const auto found = years.find(date / 10000);
                return found == years.end() || !found->second.usable ? nullptr : &found->second.target;
            },
            LatestToday(std::time(nullptr)));
        taker.TakeAll(read, false);
        if (Cancelled(options)) {
            report.totals = Ended(ImportOutcome::Cancelled, read);
            return report;
        }
        totals.skipped = taker.skipped;
        totals.failed = taker.failed;
        totals.outsideDates = taker.outsideDates;
        for (auto& [year, y] : years) {
            Target& target = y.target;
            y.report.skipped = target.skipped;
            y.report.tooMany = target.tooMany;
            bool written = y.usable && !target.tooMany;
            // A database made for runs that all turned out to be skipped is not made at all,
            // and no line names it.
            if (written && y.report.created && target.runs.empty()) continue;
            if (written && !options.dryRun && !target.runs.empty()) {
                for (const RunRecord& run : target.runs) y.database.runs.push_back(Stored(run));
                SortStoredRuns(y.database.runs);
                y.Record(WriteStoredDatabase(y.report.path.c_str(), y.database));
                written = static_cast<bool>(y.usable);
                std::vector<StoredRun>().swap(y.database.runs);
            }
            if (!y.usable) ++totals.failed;
            if (written) {
                y.report.imported = target.imported;
                totals.imported += target.imported;
            } else {
                // Runs that did not reach their database are not imported from any source; the
                // runs a full database refused failed.
                for (std::size_t s = 0; s < target.fromSource.size(); ++s)
                    totals.sources[s].imported -= target.fromSource[s];
                if (target.tooMany) totals.refused += target.imported;
            }
            report.years.push_back(std::move(y.report));
        }
        return report;
    } catch (const std::bad_alloc&) {
        PerYearReport none;
        none.totals = Ended(ImportOutcome::NoMemory, read);
        return none;
    }
}
