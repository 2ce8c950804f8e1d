// The import: reading the sources, and applying the decisions to the open table.
#include "exchange/table/import.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <system_error>

#include "db/block_text.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/readers/source.h"
#include "exchange/readers/source_walk.h"
#include "exchange/rules/list_join.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/run_limits.h"
#include "exchange/rules/source_runs.h"
#include "exchange/services/list_names.h"
#include "exchange/table/import_decisions.h"
#include "platform/platform.h"
#include "state/run_table.h"

namespace {

// Whether the table can take this many more runs and stay within its 1000.
bool RoomFor(std::size_t count) {
    // An empty table has lastRun -1, so used is 0. The room is subtracted in int before the cast,
    // so with 990 runs held, 10 more fit and 11 do not.
    const int used = lastRun + 1;
    return used >= 0 && used <= MAX_RUNS && count <= static_cast<std::size_t>(MAX_RUNS - used);
}

}  // namespace

// Only the first 4096 bytes are read, fewer for a shorter file, and the path goes along for the
// checks that need the name.
bool IsActivityFile(const std::string& path) {
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) return false;
    std::uint8_t head[4096];
    const UINT n = _lread(file, head, sizeof head);
    _lclose(file);
    if (n == static_cast<UINT>(HFILE_ERROR)) return false;
    return LooksLikeActivityFile(head, n, path);
}

// A folder is always taken. A regular file is taken by its .zip name or its content; anything
// else, or a path stat cannot see, is not.
bool IsImportSource(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return false;
    if (S_ISDIR(status.st_mode)) return true;
    return S_ISREG(status.st_mode) && (IsZipName(path) || IsActivityFile(path));
}

bool AppendRuns(const std::vector<RunRecord>& runs) {
    if (!RoomFor(runs.size())) return false;
    // Every block first, so that a failure leaves the table exactly as it was; the runs
    // join the table only when all of them are complete.
    std::vector<HGLOBAL> blocks;
    // Blocks alternate: even indices are date blocks, odd ones notes blocks, so run i gets blocks
    // 2i and 2i+1.
    blocks.reserve(2 * runs.size());
    for (std::size_t i = 0; i < 2 * runs.size(); ++i) {
        const HGLOBAL block = GlobalAlloc(GHND, i % 2 == 0 ? DATE_BLOCK_SIZE : NOTES_BLOCK_SIZE);
        if (block == NULL_HGLOBAL) {
            for (HGLOBAL made : blocks) GlobalFree(made);
            return false;
        }
        blocks.push_back(block);
    }
    // RoomFor has made sure that first + runs.size() stays within MAX_RUNS.
    const int first = lastRun + 1;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        RunEntry& entry = RunTable[first + i];
        entry.dateBlock = blocks[2 * i];
        entry.notesBlock = blocks[2 * i + 1];
        SetBlockText(entry.dateBlock, runs[i].date.c_str());
        SetBlockText(entry.notesBlock, runs[i].notes.c_str());
        entry.miles = runs[i].miles;
        entry.seconds = runs[i].seconds;
        entry.kind = runs[i].kind;
    }
    // The count grows only after every entry is filled. For example, lastRun 9 with 3 runs fills
    // entries 10 to 12 and leaves lastRun at 12. With no runs, nothing changes and the result is
    // true.
    lastRun = static_cast<std::int16_t>(lastRun + runs.size());
    return true;
}

ImportRead ReadImport(const std::vector<std::string>& paths, const ReadingOptions& how) {
    ImportRead read;
    try {
        // A source is made for every path before reading, so that file.source can index
        // read.sources.
        for (const std::string& path : paths) read.sources.emplace_back().path = path;
        SourceReadingOptions options;
        options.workers = how.workers;
        options.cancel = how.cancel;
        options.progress = how.progress;
        std::size_t foreign = 0, runs = 0;
        const std::size_t mostRuns = MostRunsKept();
        // The callback's false stops ReadSources from reading further files.
        const SourceReadingTotals totals = ReadSources(paths, options, [&](SourceFileRuns&& file) {
            // Found beside the runs, a service's list of something else is not ours to read;
            // a table that names a distance may hold runs, and is named.
            if (!file.named && file.runs.foreignTable) {
                // A list to pass over counts as a passed-over list, not as a file read. Any other
                // foreign table is kept with NOT_A_FORMAT, so it is reported as failed.
                if (!file.runs.mayHoldRuns || IsKnownOtherList(file.name)) {
                    ++foreign;
                    ++read.passedOverKinds.lists;
                    return true;
                }
                file.runs.failure = NOT_A_FORMAT;
            }
            // Counts the items kept without a reason across every file so far.
            for (const SourceItem& item : file.runs.items) runs += item.reason.empty() ? 1 : 0;
            // Past what every database it could write can hold, the import keeps what it has
            // and reads no more: this file is where it stopped.
            if (runs > mostRuns) {
                // The file that crosses the limit loses all its items and carries only the reason,
                // which names where reading stopped.
                file.runs = {};
                file.runs.failure = TOO_MANY_RUNS_READ;
            }
            const bool goOn =
                file.runs.failure != TOO_MANY_RUNS_READ && file.runs.failure != UNPACK_BUDGET_SPENT;
            if (file.source < read.sources.size()) read.sources[file.source].files.push_back(std::move(file));
            return goOn;
        });
        // ReadSources counted the foreign tables among the files read, so they move from files to
        // passedOver.
        read.files = totals.files - foreign;
        read.passedOver = totals.passedOver + foreign;
        read.passedOverKinds.photos += totals.passedOverKinds.photos;
        read.passedOverKinds.videos += totals.passedOverKinds.videos;
        read.passedOverKinds.lists += totals.passedOverKinds.lists;
        // A service's list and the files of its activities are one run each.
        for (SourceRead& source : read.sources) JoinServiceLists(source.files);
        read.outcome = totals.cancelled ? ImportOutcome::Cancelled : ImportOutcome::Done;
    } catch (const std::bad_alloc&) {
        // Whatever was read is dropped, so that no part of it can be imported.
        read = {};
        read.outcome = ImportOutcome::NoMemory;
    } catch (const std::system_error&) {
        // No thread could be started: there is not the memory for one.
        read = {};
        read.outcome = ImportOutcome::NoMemory;
    }
    if (read.outcome == ImportOutcome::NoMemory)
        for (const std::string& path : paths) read.sources.emplace_back().path = path;
    return read;
}

std::map<int, int> RunsPerYear(const ImportRead& read, const ImportOptions& options) {
    std::map<int, int> years;
    const int latestToday = LatestToday(std::time(nullptr));
    for (const SourceRead& source : read.sources)
        for (const SourceFileRuns& file : source.files)
            for (const SourceItem& item : file.runs.items) {
                if (!item.reason.empty()) continue;
                // DayKey gives year * 10000 + month * 100 + day, so 20240305 counts for 2024.
                const int day = DayKey(item.run.date);
                if (day < options.fromDate || day > options.toDate) continue;
                // OutOfView's result is false for a run the views refuse. Tables have no date
                // limit; activities may not lie past latestToday.
                if (!OutOfView(item.run, file.runs.isTable ? NO_DATE_LIMIT : latestToday)) continue;
                ++years[day / 10000];
            }
    return years;
}

ImportReport ImportInto(const ImportRead& read, const ImportOptions& options) {
    // Cancelled or NoMemory gives a report of source names only, with nothing taken.
    if (read.outcome != ImportOutcome::Done) return Ended(read.outcome, read);
    try {
        ImportReport report = Ended(ImportOutcome::Done, read);
        Target table;
        // The table's runs are held in the target so that the duplicate and near-run rules can see
        // them.
        for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
            char date[DATE_BLOCK_SIZE + 1];
            GetBlockText(RunTable[i].dateBlock, date, sizeof date);
            table.Hold(date, RunTable[i].miles, RunTable[i].seconds);
        }
        table.used = lastRun + 1;
        Taker taker(
            options, report.sources, [&](int) { return &table; }, LatestToday(std::time(nullptr)));
        // With stopAtTooMany, taking stops at the first run past the table's room, and nothing is
        // appended.
        if (!taker.TakeAll(read, true)) return Ended(ImportOutcome::TooMany, read);
        report.imported = table.imported;
        report.skipped = taker.skipped;
        report.failed = taker.failed;
        report.outsideDates = taker.outsideDates;
        // A dry run keeps the counts but skips the append. A failed append leaves the table as it
        // was and reports NoMemory.
        if (!options.dryRun && !AppendRuns(table.runs)) return Ended(ImportOutcome::NoMemory, read);
        return report;
    } catch (const std::bad_alloc&) {
        return Ended(ImportOutcome::NoMemory, read);
    }
}

ImportReport ImportFiles(const std::vector<std::string>& paths, const ImportOptions& options,
                         const ReadingOptions& how) {
    return ImportInto(ReadImport(paths, how), options);
}

ImportReport ImportSources(const std::vector<std::string>& paths, const std::vector<SourceRuns>& sources,
                           const ImportOptions& options) {
    ImportRead read;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        SourceRead& source = read.sources.emplace_back();
        // A source without a path gets an empty name. Each is a named file, so its failure goes
        // into the source's failure line.
        source.path = s < paths.size() ? paths[s] : std::string();
        SourceFileRuns& file = source.files.emplace_back();
        file.name = source.path;
        file.named = true;
        file.source = s;
        file.runs = sources[s];
        ++read.files;
    }
    return ImportInto(read, options);
}
