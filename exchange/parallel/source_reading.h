// Reading every activity file of a list of sources (files, folders, .zip archives) on every
// core: the walk lists them in a fixed order, the workers read, unpack and parse them at the
// same time, and the caller takes what each file gave in the walk's order, so the outcome
// is the same with one worker as with many.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "exchange/readers/source_walk.h"
#include "exchange/rules/run_record.h"

// What one activity file gave: its runs, or in runs.read why it could not be read.
struct SourceFileRuns {
    std::string name;        // as reports show it: "export.zip/2019/run.fit.gz"
    bool named = false;      // named by the user, not found in a folder or an archive
    std::size_t source = 0;  // which of the paths it came from, counted from 0
    SourceRuns runs;
};

// The memory the files being read may hold at once, whatever the number of cores: each
// file's bytes, what they unpack to, their parse and the items it gave until they are taken.
constexpr std::size_t READING_MEMORY = std::size_t{256} << 20;

struct SourceReadingOptions {
    unsigned workers = 0;  // 0: one per core
    std::size_t limit = SOURCE_SIZE_LIMIT;
    std::size_t memory = READING_MEMORY;
    const std::atomic<bool>* cancel = nullptr;
    // On the calling thread, now and then: the files read and the files found so far (and
    // whether that is all of them: folders and archives not yet listed may hold more).
    std::function<void(std::size_t read, std::size_t found, bool allFound)> progress;
};

struct SourceReadingTotals {
    std::size_t files = 0;       // activity files taken
    std::size_t passedOver = 0;  // other files inside folders and archives
    PassedOverKinds passedOverKinds;
    bool cancelled = false;  // by options.cancel
    bool stopped = false;    // by take
};

// Calls take for each activity file of the sources (paths as the system names them), on
// the calling thread, in order, until take returns false. Every archive and gzip spends one
// budget of unpacked bytes (WorkBudget): the file where it is spent fails with
// UNPACK_BUDGET_SPENT, and the files after it are not read once take has seen it.
SourceReadingTotals ReadSources(const std::vector<std::string>& paths, const SourceReadingOptions& options,
                                const std::function<bool(SourceFileRuns&&)>& take);
// The same for a walk made by the caller (an archive in memory, for tests and fuzzing).
SourceReadingTotals ReadSources(SourceWalk& walk, const SourceReadingOptions& options,
                                const std::function<bool(SourceFileRuns&&)>& take);
