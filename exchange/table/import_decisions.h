// Deciding what becomes of each item an import read: the date range, the views' limits, the
// duplicate rules (the same run read twice, a run the database holds, a run close to one typed
// by hand) and each database's 1000 runs. The decisions fill the reports; the runs to store
// wait in their target, for the caller to apply to the open table or to a year's database.
// Nothing here touches a table, a file or a global.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/rules/duplicates.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/run_limits.h"
#include "exchange/rules/run_record.h"
#include "exchange/table/import.h"

// A run the table holds, as the near-run rule compares it.
struct HeldRun {
    float miles;
    std::int32_t seconds;
};

// One database an import goes into: the runs it holds, and the runs taken for it.
struct Target {
    // A run the database holds, for the duplicate rules.
    void Hold(const std::string& date, float miles, std::int32_t seconds) {
        const int day = DayKey(date);
        if (const auto key = KeyOf(day, miles, seconds)) held.Add(*key, 0);
        if (std::isfinite(miles)) heldByDay[day].push_back({miles, seconds});
    }
    RunIndex held;
    // The same runs by day, for the runs close to them.
    std::unordered_map<int, std::vector<HeldRun>> heldByDay;
    int used = 0;    // runs it holds
    RunIndex taken;  // tagged with the number of their file
    std::vector<RunRecord> runs;
    // The runs taken from each source, so that a database that gets nothing takes them
    // back from its sources' counts.
    std::vector<int> fromSource;
    int imported = 0, skipped = 0;
    bool tooMany = false;
};

// Takes what the sources gave, file by file in order: each item passes the date range, the
// limits of the views and the duplicate rule, or is skipped with its reason; each run goes
// to the target that `choose` gives for its date. An activity dated after latestToday (a
// date key, LatestToday of the import's start) is in the future; the caller reads the clock,
// so that the same items and tables always give the same decisions.
class Taker {
public:
    using Choose = std::function<Target*(int date)>;
    Taker(const ImportOptions& options, std::vector<SourceReport>& sources, Choose choose, int latestToday)
        : options_(options), sources_(sources), choose_(std::move(choose)), latestToday_(latestToday) {}

    // Takes every file of the read; false when a target passed 1000 runs and stopAtTooMany.
    bool TakeAll(const ImportRead& read, bool stopAtTooMany);
    int skipped = 0, failed = 0;
    int outsideDates = 0;  // items left out by the date range

private:
    bool TakeFile(std::size_t source, const SourceFileRuns& file, bool stopAtTooMany);
    void Skip(SourceReport& source, const SourceFileRuns& file, Target* target, const SourceItem& item,
              const std::string& reason);
    void Note(SourceReport& source, const SourceFileRuns& file, const std::string& line);

    const ImportOptions& options_;
    std::vector<SourceReport>& sources_;
    Choose choose_;
    const int latestToday_;
    std::uint32_t fileNumber_ = 0;
    std::string name_;  // of the file in a container being taken
};

bool Cancelled(const ImportOptions& options);
// Empty reports, one per source read.
std::vector<SourceReport> SourceReports(const ImportRead& read);
// A report that says only how the import ended, with its sources' names.
ImportReport Ended(ImportOutcome outcome, const ImportRead& read);
