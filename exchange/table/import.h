// Importing runs: read the sources once (files, folders, .zip archives, on every core), then
// take their runs into the open run table or into one database per year. Each item passes
// the date range, the views' limits and the duplicate rule, or is skipped with its reason;
// a database never passes its 1000 runs. The caller of ImportInto sorts the table by date
// afterwards and decides when to save; ImportPerYear writes its databases itself.
//
// Reading touches no global state, so a window may run it while it shows progress; only
// ImportInto touches the run table, and ImportPerYear leaves it alone altogether.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/parallel/source_reading.h"
#include "exchange/rules/run_record.h"
#include "exchange/table/year_path.h"

constexpr char TOO_MANY_RUNS_TO_IMPORT[] =
    "The import would give more than 1000 runs, which is more than Footlog can keep. Nothing was imported.";

// A report keeps the lines of this many skipped items (and as many failed files) of a
// source and counts the rest: a hostile file of a million bad rows must not make a million
// lines.
constexpr std::size_t SKIPPED_LINES_KEPT = 1000;
// A container's files that fail alike are named up to this many times; the rest are
// counted under their reason, so ten thousand broken entries make one line, not ten thousand.
constexpr int FAILED_LINES_PER_REASON = 10;

struct ImportOptions {
    // Only the activities whose date lies in [fromDate, toDate] (as year * 10000 +
    // month * 100 + day) take part; the others are left out and counted (outsideDates).
    int fromDate = 0;
    int toDate = 99999999;
    // Read and count everything, change nothing.
    bool dryRun = false;
    // Import a run close to one the table holds (same day, within 3 % of its distance and
    // of its time) all the same, rather than take it for that run typed by hand.
    bool keepNear = false;
    // Set by anyone while ImportPerYear takes the runs: no database is written, and the
    // outcome is Cancelled. Once the writing has begun, it goes on to the end.
    const std::atomic<bool>* cancel = nullptr;
};

struct ReadingOptions {
    unsigned workers = 0;  // 0: one per core
    // Set by anyone: reading stops soon, and nothing read is imported.
    const std::atomic<bool>* cancel = nullptr;
    // On the calling thread, at least every tenth of a second while reading goes on: the
    // activity files read, the activity files found so far, and whether that is all of them.
    std::function<void(std::size_t read, std::size_t found, bool allFound)> progress;
};

// How an import ended as a whole; anything but Done means that nothing was imported.
enum class ImportOutcome {
    Done,
    Cancelled,  // the reading was cancelled
    NoMemory,   // what was read, or the memory for the runs, could not be had
    TooMany,    // the open table would have passed 1000 runs
};

// One source as the user named it, and what each of its activity files gave, in walk order.
struct SourceRead {
    std::string path;  // as the caller named it
    std::vector<SourceFileRuns> files;
};

// Everything the sources hold, read once, before anything touches a table. Movable.
struct ImportRead {
    std::vector<SourceRead> sources;  // one per path, in the caller's order
    std::size_t files = 0;            // activity files read
    // Other files inside folders and archives, a CSV file there whose header is not a table
    // of runs (a service's own list of activities) included.
    std::size_t passedOver = 0;
    PassedOverKinds passedOverKinds;
    // Done, Cancelled (by the cancel flag) or NoMemory; either of the last two: nothing may be
    // imported. Reading that stopped at the import's budget is Done: what was read before
    // that file counts, and the file names where the reading stopped.
    ImportOutcome outcome = ImportOutcome::Done;
};

struct SourceReport {
    std::string path;  // as the caller named it
    int imported = 0;
    int skipped = 0;
    // A folder or an archive: its lines name the file inside it first, from the source's
    // own name on (the folder it lies in left out): "export.zip/2019/a.gpx.gz".
    bool container = false;
    // One per skipped item in walk order, the first SKIPPED_LINES_KEPT: "label: reason" for
    // a file the user named ("line 4: date refused (\"2024-02-30\")"), the file's name first
    // in a container ("export.zip/2019/a.gpx.gz, 05/03/2024: not a run (cycling)").
    std::vector<std::string> skippedLines;
    // Runs imported with a note, and notes of whole files, named as skippedLines are:
    // "line 7: kept: dated in the future", "runs.csv: two-field times read as
    // minutes:seconds"; the first SKIPPED_LINES_KEPT.
    std::vector<std::string> notedLines;
    // Why the source as named could not be read (a file, or a folder or an archive that
    // cannot be opened); empty when it was.
    std::string failure;
    // The files of a container that could not be read ("export.zip/2019/b.fit.gz: cut
    // short"), the first SKIPPED_LINES_KEPT; failed counts them all, and the failure above.
    std::vector<std::string> failedLines;
    // By reason, how many of failedLines give it and how many more failed for it unnamed.
    struct FailedAlike {
        int named = 0;
        int more = 0;
    };
    std::map<std::string, FailedAlike> failedAlike;
    int failed = 0;

    // The failed files neither named in a line nor counted under their reason.
    int FailedUncounted() const {
        int counted = static_cast<int>(failedLines.size()) + (failure.empty() ? 0 : 1);
        for (const auto& [reason, alike] : failedAlike) counted += alike.more;
        return failed - counted;
    }
};

struct ImportReport {
    std::vector<SourceReport> sources;
    // failed counts the files that could not be read; refused the runs that found no room in
    // their database (1000 runs each), which count as failed in the totals too.
    int imported = 0, skipped = 0, failed = 0, refused = 0;
    std::size_t passedOver = 0;  // as ImportRead has it
    PassedOverKinds passedOverKinds;
    int outsideDates = 0;  // left out by the options' date range
    ImportOutcome outcome = ImportOutcome::Done;
};

// Reads every activity file of the sources (paths as the file system's bytes): a file
// named by the user whatever its name, and in folders and .zip archives (zips and gzip
// inside them too) the files named as activity files. The same result with one worker as
// with many. May run on any one thread: touches no run table, layer handle or message box.
ImportRead ReadImport(const std::vector<std::string>& paths, const ReadingOptions& how);

// The runs read, by year (year -> runs), after the date range and the views' limits and
// before any duplicate rule: what a window lists when the runs do not fit one database.
std::map<int, int> RunsPerYear(const ImportRead& read, const ImportOptions& options);

// Takes the runs read into the open run table: unless options.dryRun, the read's outcome or one
// of the failures of the report, appends the new runs to the end of the table.
ImportReport ImportInto(const ImportRead& read, const ImportOptions& options);
// ReadImport, then ImportInto.
ImportReport ImportFiles(const std::vector<std::string>& paths, const ImportOptions& options,
                         const ReadingOptions& how = {});
// ImportInto for sources already read, named by paths, each a file of its own (for tests and
// benchmarks).
ImportReport ImportSources(const std::vector<std::string>& paths, const std::vector<SourceRuns>& sources,
                           const ImportOptions& options);

struct YearReport {
    int year = 0;
    std::string path;  // the database, as made from the pattern
    int imported = 0, skipped = 0;
    bool created = false;  // did not exist before (and was made, unless a dry run)
    bool tooMany = false;  // would pass 1000 runs: nothing was imported into it
    // Why nothing was imported into it: the database could not be loaded ("not a Footlog
    // database file") or written ("cannot be written: No space left on device"); the path is
    // in path.
    std::string failure;
};

struct PerYearReport {
    std::vector<YearReport> years;  // in year order, each one written (or that a dry run would)
    // The sources and the totals, of the databases written only; refused counts the runs of
    // the years that would have passed 1000 runs, and failed the databases that could not be
    // loaded or written besides the files that could not be read.
    ImportReport totals;
};

// One database per year, made from pattern (IsYearPattern). Each year's database is loaded,
// or created when missing, gets that year's runs under the duplicate rule and the 1000-run
// limit (a year that would pass 1000 gets nothing and says so), and is written once,
// atomically, after all the reading, unless options.dryRun. A database that cannot be loaded
// fails that year only. Leaves the run table, databasePath and every other global of the
// program exactly as they were: a window may keep its own database open meanwhile.
PerYearReport ImportPerYear(const ImportRead& read, const std::string& pattern, const ImportOptions& options);

// Appends runs at the end of the table, each with its two fresh blocks. All or nothing:
// false (and the table as before) when the blocks cannot be had or the table would pass
// 1000 runs.
bool AppendRuns(const std::vector<RunRecord>& runs);
// Whether the file at path is an activity file (LooksLikeActivityFile on its first bytes);
// false when it cannot be read.
bool IsActivityFile(const std::string& path);
// Whether a path is something an import takes: an activity file, a folder or a .zip file.
bool IsImportSource(const std::string& path);
