// Importing source files into the run table: read each file, skip what is no run, what the
// views could not show, and what the table (or this import) already has, keep the table
// within its 1000 runs, and append the rest. The caller sorts the table by date afterwards
// and decides when to save.
//
// The work is bounded whatever the files hold: a source is read only as far as the runs
// found can still fit the table, the duplicate check takes a few steps a run however many
// there are, and a file that cannot be held in memory fails on its own ("too large").
#pragma once

#include <string>
#include <vector>

#include "exchange/rules/run_record.h"

constexpr char TOO_MANY_RUNS_TO_IMPORT[] =
    "The import would give more than 1000 runs, which is more than Footlog can keep. Nothing was imported.";

// A report keeps the lines of this many skipped items of a source and counts the rest: a
// hostile file of a million bad rows must not make a million lines.
constexpr std::size_t SKIPPED_LINES_KEPT = 1000;

struct ImportOptions {
    // Only the activities whose date lies in [fromDate, toDate] (as year * 10000 +
    // month * 100 + day) take part; the others are left out without a word.
    int fromDate = 0;
    int toDate = 99999999;
    // Read and count everything, change nothing.
    bool dryRun = false;
};

struct SourceReport {
    std::string path;  // as the caller named it
    int imported = 0;
    int skipped = 0;
    // "label: reason", one per skipped item in file order ("line 4: date refused
    // (\"2024-02-30\")", "05/03/2024: not a run (cycling)"), the first SKIPPED_LINES_KEPT.
    std::vector<std::string> skippedLines;
    // Why the file could not be read; empty when it was.
    std::string failure;
};

struct ImportReport {
    std::vector<SourceReport> sources;
    int imported = 0, skipped = 0, failed = 0;
    // Nothing was imported: the table would have gone past 1000 runs. Reading stopped there.
    bool tooMany = false;
    // Nothing was imported: the memory for the runs could not be had.
    bool noMemory = false;
};

// Reads the files (paths as the file system's bytes) and, unless options.dryRun or one of
// the two failures above, appends the new runs to the end of the table.
ImportReport ImportFiles(const std::vector<std::string>& paths, const ImportOptions& options);
// The same for sources already read, named by paths (for tests and benchmarks).
ImportReport ImportSources(const std::vector<std::string>& paths, const std::vector<SourceRuns>& sources,
                           const ImportOptions& options);
// Appends runs at the end of the table, each with its two fresh blocks. All or nothing:
// false (and the table as before) when the blocks cannot be had or the table would pass
// 1000 runs.
bool AppendRuns(const std::vector<RunRecord>& runs);
// Reads a whole file through the layer's file calls, up to SOURCE_SIZE_LIMIT bytes; false
// with the reason when it cannot ("cannot be opened", "cannot be read", "too large").
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& failure);
// Whether the file at path is an activity file (LooksLikeActivityFile on its first bytes);
// false when it cannot be read.
bool IsActivityFile(const std::string& path);
