// The import: reading the sources, the duplicate rule, the 1000-run limit and appending.
#include "exchange/table/import.h"

#include <cmath>

#include "db/block_text.h"
#include "db/fields.h"
#include "exchange/readers/gzip.h"
#include "exchange/readers/source.h"
#include "platform/platform.h"
#include "state/run_table.h"

namespace {

// What the duplicate rule compares: a run's day, seconds and miles.
struct RunKey {
    int date;
    std::int32_t seconds;
    float miles;
};

// Same day, seconds within 1, miles within 0.01: the same run, read twice or already kept.
bool SameRun(const RunKey& a, const RunKey& b) {
    return a.date == b.date && std::llabs(static_cast<long long>(a.seconds) - b.seconds) <= 1 &&
           std::fabs(static_cast<double>(a.miles) - b.miles) <= 0.01;
}

std::vector<RunKey> TableKeys() {
    std::vector<RunKey> keys;
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        const int key = ReadFieldInt(date, 6) * 10000 + ReadFieldInt(date, 0) * 100 + ReadFieldInt(date, 3);
        keys.push_back({key, RunTable[i].seconds, RunTable[i].miles});
    }
    return keys;
}

struct Accepted {
    RunKey key;
    std::size_t source;
};

bool Duplicate(const RunKey& key, const std::vector<RunKey>& table, const std::vector<Accepted>& accepted,
               std::size_t source, bool isTable) {
    for (const RunKey& kept : table)
        if (SameRun(key, kept)) return true;
    for (const Accepted& earlier : accepted)
        if ((earlier.source != source || !isTable) && SameRun(key, earlier.key)) return true;
    return false;
}

// Whether the table can take this many more runs and stay within its 1000.
bool RoomFor(std::size_t count) {
    const int used = lastRun + 1;
    return used >= 0 && used <= MAX_RUNS && count <= static_cast<std::size_t>(MAX_RUNS - used);
}

}  // namespace

int DateKey(const std::string& date) {
    if (date.size() != 10) return -1;
    return ReadFieldInt(date.c_str(), 6) * 10000 + ReadFieldInt(date.c_str(), 0) * 100 +
           ReadFieldInt(date.c_str(), 3);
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
        if (bytes.size() + n > GUNZIP_LIMIT) {
            failure = "too large";
            break;
        }
        bytes.append(chunk, n);
    }
    _lclose(file);
    if (!failure.empty()) bytes.clear();
    return failure.empty();
}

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
    ImportReport report;
    const std::vector<RunKey> table = TableKeys();
    std::vector<Accepted> accepted;
    std::vector<RunRecord> runs;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const SourceRuns& source = sources[s];
        SourceReport& sourceReport = report.sources.emplace_back();
        sourceReport.path = s < paths.size() ? paths[s] : std::string();
        sourceReport.failure = source.failure;
        if (!source.failure.empty()) {
            ++report.failed;
            continue;
        }
        for (const SourceItem& item : source.items) {
            if (!item.date.empty()) {
                const int key = DateKey(item.date);
                if (key < options.fromDate || key > options.toDate) continue;
            }
            std::string reason = item.reason;
            const RunKey key{DateKey(item.run.date), item.run.seconds, item.run.miles};
            if (reason.empty() && Duplicate(key, table, accepted, s, source.isTable))
                reason = "already in the database";
            if (!reason.empty()) {
                sourceReport.skippedLines.push_back(item.label + ": " + reason +
                                                    (item.detail.empty() ? "" : " (" + item.detail + ")"));
                sourceReport.skippedReasons.push_back(reason);
                ++report.skipped;
                continue;
            }
            accepted.push_back({key, s});
            runs.push_back(item.run);
            ++sourceReport.imported;
            ++report.imported;
        }
    }
    if (!RoomFor(runs.size())) {
        report.tooMany = true;
        return report;
    }
    if (!options.dryRun && !AppendRuns(runs)) report.noMemory = true;
    return report;
}

ImportReport ImportFiles(const std::vector<std::string>& paths, const ImportOptions& options) {
    std::vector<SourceRuns> sources;
    for (const std::string& path : paths) {
        std::string bytes, failure;
        if (!ReadWholeFile(path, bytes, failure)) {
            sources.emplace_back().failure = failure;
            continue;
        }
        sources.push_back(
            ReadSource(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), path));
    }
    return ImportSources(paths, sources, options);
}
