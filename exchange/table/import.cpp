// The import: reading the sources, the rules each item passes, the 1000-run limit and
// appending.
#include "exchange/table/import.h"

#include <ctime>
#include <new>

#include "db/block_text.h"
#include "exchange/readers/source.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/csv_runs.h"
#include "exchange/rules/duplicates.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/run_limits.h"
#include "platform/platform.h"
#include "state/run_table.h"

namespace {

// Whether the table can take this many more runs and stay within its 1000.
bool RoomFor(std::size_t count) {
    const int used = lastRun + 1;
    return used >= 0 && used <= MAX_RUNS && count <= static_cast<std::size_t>(MAX_RUNS - used);
}

RunIndex TableIndex() {
    RunIndex index;
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        if (const auto key = KeyOf(DateKey(date), RunTable[i].miles, RunTable[i].seconds))
            index.Add(*key, 0);
    }
    return index;
}

// Takes the sources' items one by one as they are read: each passes the date range, the
// limits of the views and the duplicate rule, or is skipped with its reason; the runs that
// pass are gathered, and reading stops as soon as they can no longer fit the table.
class Importer final : public SourceVisitor {
public:
    Importer(const ImportOptions& options, ImportReport& report)
        : options_(options), report_(report), table_(TableIndex()), latestToday_(LatestToday(std::time(nullptr))) {}

    void StartSource(const std::string& path) { report_.sources.emplace_back().path = path; }
    void BeginFile(std::string_view) override {
        ++file_;
        activities_ = 0;
        isTable_ = false;
        header_ = {};
        const SourceReport& source = report_.sources.back();
        mark_ = {runs_.size(), taken_.Size(), source.skippedLines.size(), source.imported, source.skipped,
                 report_.imported, report_.skipped};
    }
    bool TakeActivity(const Activity& activity) override { return Take(RunFromActivity(activity, ++activities_)); }
    bool TakeTable(CsvReader& table) override {
        SetTable(true);
        header_ = ReadCsvRuns(table, [this](SourceItem&& item) { return Take(std::move(item)); });
        return !stopped_;
    }
    void EndFile(const Result<>& read) override {
        const std::string failure = read ? header_.Reason() : read.Reason();
        if (failure.empty() || stopped_) return;
        // A file that fails contributes nothing, whatever it handed on before.
        SourceReport& source = report_.sources.back();
        runs_.resize(mark_.runs);
        taken_.Truncate(mark_.taken);
        source.skippedLines.resize(mark_.lines);
        source.imported = mark_.sourceImported;
        source.skipped = mark_.sourceSkipped;
        report_.imported = mark_.imported;
        report_.skipped = mark_.skipped;
        source.failure = failure;
        ++report_.failed;
    }

    void SetTable(bool isTable) { isTable_ = isTable; }
    bool Take(SourceItem&& item);
    bool Stopped() const { return stopped_; }
    const std::vector<RunRecord>& Runs() const { return runs_; }

private:
    void Skip(const SourceItem& item, const std::string& reason);

    const ImportOptions& options_;
    ImportReport& report_;
    const RunIndex table_;
    const int latestToday_;
    // The runs taken so far, and their keys tagged with the number of their file.
    std::vector<RunRecord> runs_;
    RunIndex taken_;
    std::uint32_t file_ = 0;
    int activities_ = 0;
    // The rows of a CSV file are runs the user kept deliberately, two alike included, so
    // they are not compared with one another; activities are.
    bool isTable_ = false;
    Result<> header_;
    bool stopped_ = false;
    // Where the report and the runs stood when the file began.
    struct {
        std::size_t runs = 0, taken = 0, lines = 0;
        int sourceImported = 0, sourceSkipped = 0, imported = 0, skipped = 0;
    } mark_;
};

bool Importer::Take(SourceItem&& item) {
    if (!item.date.empty()) {
        const int day = DateKey(item.date);
        if (day < options_.fromDate || day > options_.toDate) return true;
    }
    if (!item.reason.empty()) {
        Skip(item, item.reason);
        return true;
    }
    if (const std::string reason = OutOfView(item.run, latestToday_); !reason.empty()) {
        Skip(item, reason);
        return true;
    }
    const auto key = KeyOf(DateKey(item.run.date), item.run.miles, item.run.seconds, item.hasStart, item.start);
    if (key && table_.Contains(*key, [](std::uint32_t) { return true; })) {
        Skip(item, "already in the database");
        return true;
    }
    const std::uint32_t file = file_;
    const bool isTable = isTable_;
    if (key && taken_.Contains(*key, [&](std::uint32_t tag) { return tag != file || !isTable; })) {
        Skip(item, "read twice in this import");
        return true;
    }
    runs_.push_back(std::move(item.run));
    if (key) taken_.Add(*key, file_);
    ++report_.sources.back().imported;
    ++report_.imported;
    if (RoomFor(runs_.size())) return true;
    stopped_ = true;
    report_.tooMany = true;
    return false;
}

void Importer::Skip(const SourceItem& item, const std::string& reason) {
    SourceReport& source = report_.sources.back();
    if (source.skippedLines.size() < SKIPPED_LINES_KEPT)
        source.skippedLines.push_back(item.label + ": " + reason + (item.detail.empty() ? "" : " (" + item.detail + ")"));
    ++source.skipped;
    ++report_.skipped;
}

ImportReport Finish(ImportReport& report, const Importer& importer, const ImportOptions& options) {
    if (report.tooMany) return report;
    if (!options.dryRun && !AppendRuns(importer.Runs())) report.noMemory = true;
    return report;
}

ImportReport NoMemory() {
    ImportReport report;
    report.noMemory = true;
    return report;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& failure) {
    bytes.clear();
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) {
        failure = "cannot be opened";
        return false;
    }
    char chunk[1 << 16];
    for (;;) {
        const UINT n = _lread(file, chunk, sizeof chunk);
        if (n == static_cast<UINT>(HFILE_ERROR)) {
            failure = "cannot be read";
            break;
        }
        if (n == 0) break;
        if (bytes.size() + n > SOURCE_SIZE_LIMIT) {
            failure = "too large";
            break;
        }
        try {
            bytes.append(chunk, n);
        } catch (const std::bad_alloc&) {
            failure = "too large";
            break;
        }
    }
    _lclose(file);
    if (!failure.empty()) std::string().swap(bytes);
    return failure.empty();
}

}  // namespace

bool IsActivityFile(const std::string& path) {
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) return false;
    std::uint8_t head[4096];
    const UINT n = _lread(file, head, sizeof head);
    _lclose(file);
    if (n == static_cast<UINT>(HFILE_ERROR)) return false;
    return LooksLikeActivityFile(head, n, path);
}

bool AppendRuns(const std::vector<RunRecord>& runs) {
    if (!RoomFor(runs.size())) return false;
    // Every block first, so that a failure leaves the table exactly as it was; the runs
    // join the table only when all of them are complete.
    std::vector<HGLOBAL> blocks;
    blocks.reserve(2 * runs.size());
    for (std::size_t i = 0; i < 2 * runs.size(); ++i) {
        const HGLOBAL block = GlobalAlloc(GHND, i % 2 == 0 ? DATE_BLOCK_SIZE : NOTES_BLOCK_SIZE);
        if (block == NULL_HGLOBAL) {
            for (HGLOBAL made : blocks) GlobalFree(made);
            return false;
        }
        blocks.push_back(block);
    }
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
    lastRun = static_cast<std::int16_t>(lastRun + runs.size());
    return true;
}

ImportReport ImportSources(const std::vector<std::string>& paths, const std::vector<SourceRuns>& sources,
                           const ImportOptions& options) {
    try {
        ImportReport report;
        Importer importer(options, report);
        for (std::size_t s = 0; s < sources.size() && !importer.Stopped(); ++s) {
            importer.StartSource(s < paths.size() ? paths[s] : std::string());
            importer.BeginFile(report.sources.back().path);
            importer.SetTable(sources[s].isTable);
            std::vector<SourceItem> items = sources[s].items;
            for (SourceItem& item : items)
                if (!importer.Take(std::move(item))) break;
            importer.EndFile(sources[s].failure.empty() ? Result<>() : Failure{sources[s].failure});
        }
        return Finish(report, importer, options);
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
}

ImportReport ImportFiles(const std::vector<std::string>& paths, const ImportOptions& options, const ReadingOptions&) {
    try {
        ImportReport report;
        Importer importer(options, report);
        for (const std::string& path : paths) {
            importer.StartSource(path);
            std::string bytes, failure;
            if (!ReadWholeFile(path, bytes, failure)) {
                importer.BeginFile(path);
                importer.EndFile(Failure{failure});
                continue;
            }
            ReadSource(std::move(bytes), path, importer);
            if (importer.Stopped()) break;
        }
        return Finish(report, importer, options);
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
}

// Not yet written: the interface only.
ImportRead ReadImport(const std::vector<std::string>& paths, const ReadingOptions&) {
    ImportRead read;
    for (const std::string& path : paths) read.sources.emplace_back().path = path;
    return read;
}
std::map<int, int> RunsPerYear(const ImportRead&, const ImportOptions&) { return {}; }
ImportReport ImportInto(const ImportRead&, const ImportOptions&) { return {}; }
bool IsYearPattern(const std::string&) { return false; }
std::string YearPath(const std::string& pattern, int) { return pattern; }
std::string YearPatternBeside(const std::string& database) { return database; }
PerYearReport ImportPerYear(const ImportRead&, const std::string&, const ImportOptions&) { return {}; }
bool IsImportSource(const std::string& path) { return IsActivityFile(path); }
