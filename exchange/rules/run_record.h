// What a source file offers the run table: runs ready to be stored, and the activities or
// lines that were skipped, each with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/readers/activity.h"
#include "values/result.h"

// A run as the table stores it.
struct RunRecord {
    std::string date;  // "MM/DD/YYYY"
    float miles = 0;
    std::int32_t seconds = 0;
    std::int16_t kind = 0;
    std::string notes;  // Windows-1252, at most 254 bytes
};

struct SourceItem {
    // How the report names the item: "line 4" of a CSV file, the run's date, or
    // "activity 2" when it has no date.
    std::string label;
    // The run's date as "MM/DD/YYYY" when the item has one (skipped items too), for the
    // date range of an import.
    std::string date;
    // Empty when the run may be stored; otherwise why it is skipped ("no time").
    std::string reason;
    // What was refused, for the report line ("\"2024-02-30\""); the reason alone sums up.
    std::string detail;
    // What the report says of a run that is stored although a person would have been asked
    // about it ("kept: dated in the future"), or whose text was read otherwise than its
    // file's; empty for most.
    std::string note;
    RunRecord run;
    // When the activity started (seconds since 1970 UTC), if its file says: two runs of a
    // day alike in time and distance are still two when they started far apart.
    bool hasStart = false;
    std::int64_t start = 0;
    // The activity the item was made from, for an import that joins an entry of a
    // service's list with the file of the same activity (exchange/services/list_join.h).
    std::shared_ptr<const Activity> activity;
};

// Where a source's items go as they are read; false when no more are wanted.
using ItemSink = std::function<bool(SourceItem&&)>;

// A file keeps this many of its skipped items whole; of the others only their dates, to be
// counted: a hostile file of a million tracks of another sport must not hold a million
// items until the import takes them, and no report lists more than a thousand.
constexpr std::size_t SKIPPED_ITEMS_KEPT = 1000;

// What one source file gave, gathered: its items, or why it could not be read at all.
struct SourceRuns {
    std::vector<SourceItem> items;
    // The skipped items past the first SKIPPED_ITEMS_KEPT, counted by date (year * 10000 +
    // month * 100 + day, -1 for none): a count per day, however many rows a file holds.
    std::map<int, std::size_t> moreSkipped;
    // Whether the file was read, or why not: the import decides on the failure's kind (a
    // spent budget stops it, a document of no shape Footlog reads is named or passed over)
    // and the report shows its words.
    Result<> read;
    // The rows of a CSV file are runs the user kept deliberately, two alike included, so
    // they are not compared with one another for duplicates; activities are.
    bool isTable = false;
    // What the report says once of the whole file ("two-field times read as
    // minutes:seconds"); empty for most.
    std::string note;
    // A CSV file whose header is not one of a table of runs (read says what it lacks):
    // found in a folder or an archive, it is some other program's list, not a failure.
    bool foreignTable = false;
    // Such a table that names a distance, or a JSON or XML document of no shape Footlog
    // reads: it may hold runs, so it is named rather than passed over.
    bool mayHoldRuns = false;
    // A service's own list of activities (exchange/services): its entries may describe
    // files of the same export.
    bool isList = false;
};
