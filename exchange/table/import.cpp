// The import: reading the sources, the rules each item passes, the 1000-run limit, and the
// two places the runs go: the open table, or one database per year.
#include "exchange/table/import.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "db/block_text.h"
#include "db/stored_database.h"
#include "exchange/readers/source.h"
#include "exchange/readers/source_walk.h"
#include "exchange/rules/duplicates.h"
#include "exchange/rules/list_join.h"
#include "exchange/rules/run_date.h"
#include "exchange/rules/run_limits.h"
#include "exchange/rules/source_runs.h"
#include "platform/platform.h"
#include "state/run_table.h"

namespace {

bool Cancelled(const ImportOptions& options) { return options.cancel && options.cancel->load(); }

// How far a run may lie from one of the table, in distance and in time, to be taken as it.
constexpr double NEAR_SHARE = 0.03;

// Whether the table can take this many more runs and stay within its 1000.
bool RoomFor(std::size_t count) {
    const int used = lastRun + 1;
    return used >= 0 && used <= MAX_RUNS && count <= static_cast<std::size_t>(MAX_RUNS - used);
}

// A date field as text: up to its NUL, never past the field.
std::string DateOf(const char* field) { return std::string(field, strnlen(field, DATE_BLOCK_SIZE)); }

// A run the table holds, as the near-run rule compares it.
struct HeldRun {
    float miles;
    std::int32_t seconds;
};

// One database an import goes into: the runs it holds, and the runs taken for it.
struct Target {
    // A run the database holds, for the duplicate rules.
    void Hold(const std::string& date, float miles, std::int32_t seconds) {
        const int day = DateKey(date);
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
// to the target that `choose` gives for its date.
class Taker {
public:
    using Choose = std::function<Target*(int date)>;
    Taker(const ImportOptions& options, std::vector<SourceReport>& sources, Choose choose)
        : options_(options),
          sources_(sources),
          choose_(std::move(choose)),
          latestToday_(LatestToday(std::time(nullptr))) {}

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

// The table keeps no start, so a run typed by hand meets the recording of the same run
// only by its figures: of the same day, within 3 % of its distance and of its time.
const HeldRun* NearRun(const Target& target, const RunRecord& run) {
    const auto day = target.heldByDay.find(DateKey(run.date));
    if (day == target.heldByDay.end()) return nullptr;
    for (const HeldRun& held : day->second) {
        const double miles = held.miles, seconds = held.seconds;
        if (std::fabs(run.miles - miles) <= NEAR_SHARE * std::fabs(miles) &&
            std::fabs(run.seconds - seconds) <= NEAR_SHARE * std::fabs(seconds))
            return &held;
    }
    return nullptr;
}

// "5.00 mi, 0:40:00"
std::string Figures(const HeldRun& run) {
    char text[64];
    const std::int32_t seconds = run.seconds < 0 ? 0 : run.seconds;
    std::snprintf(text, sizeof text, "%.2f mi, %d:%02d:%02d", static_cast<double>(run.miles), seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

bool Taker::TakeAll(const ImportRead& read, bool stopAtTooMany) {
    for (std::size_t s = 0; s < read.sources.size(); ++s)
        for (const SourceFileRuns& file : read.sources[s].files) {
            if (Cancelled(options_)) return true;
            if (!TakeFile(s, file, stopAtTooMany)) return false;
        }
    return true;
}

// How a container's lines name a file in it: from the source's own name on.
std::string NameInside(const std::string& sourcePath, const std::string& fileName) {
    // The walk names the files after the source as given, without its trailing slashes.
    std::string_view shown = sourcePath;
    while (shown.size() > 1 && shown.back() == '/') shown.remove_suffix(1);
    const std::size_t slash = shown.find_last_of('/');
    if (slash == std::string_view::npos || slash + 1 >= fileName.size() || shown.size() == 1) return fileName;
    return fileName.substr(slash + 1);
}

bool Taker::TakeFile(std::size_t s, const SourceFileRuns& file, bool stopAtTooMany) {
    SourceReport& source = sources_[s];
    const std::uint32_t number = ++fileNumber_;
    if (!file.named) {
        source.container = true;
        name_ = NameInside(source.path, file.name);
    }
    if (!file.runs.failure.empty()) {
        // A file that fails gives nothing: its reader kept none of its items.
        if (file.named)
            source.failure = file.runs.failure;
        else if (source.failedLines.size() < SKIPPED_LINES_KEPT)
            source.failedLines.push_back(name_ + ": " + file.runs.failure);
        ++source.failed;
        ++failed;
        return true;
    }
    // The rows of a CSV file are runs the user kept deliberately, two alike included, so
    // they are not compared with one another; activities are.
    const bool isTable = file.runs.isTable;
    if (!file.runs.note.empty()) Note(source, file, file.runs.note);
    for (const SourceItem& item : file.runs.items) {
        const int day = item.date.empty() ? -1 : DateKey(item.date);
        if (!item.date.empty() && (day < options_.fromDate || day > options_.toDate)) {
            ++outsideDates;
            continue;
        }
        Target* target = choose_(item.reason.empty() ? DateKey(item.run.date) : day);
        if (!item.reason.empty()) {
            Skip(source, file, target, item, item.reason);
            continue;
        }
        if (const Result<> inView = OutOfView(item.run, isTable ? NO_DATE_LIMIT : latestToday_); !inView) {
            Skip(source, file, target, item, inView.Reason());
            continue;
        }
        if (!target) continue;  // not wanted (a year left out)
        const auto key =
            KeyOf(DateKey(item.run.date), item.run.miles, item.run.seconds, item.hasStart, item.start);
        if (key && target->held.Contains(*key)) {
            Skip(source, file, target, item, "already in the database");
            continue;
        }
        if (!options_.keepNear) {
            if (const HeldRun* near = NearRun(*target, item.run); near) {
                Skip(source, file, target, item, "close to a run already in the database: " + Figures(*near));
                continue;
            }
        }
        if (key && target->taken.Contains(*key, isTable ? std::optional(number) : std::nullopt)) {
            Skip(source, file, target, item, "read twice in this import");
            continue;
        }
        target->runs.push_back(item.run);
        if (!item.note.empty()) Note(source, file, item.label + ": " + item.note);
        if (key) target->taken.Add(*key, number);
        if (target->fromSource.size() <= s) target->fromSource.resize(s + 1);
        ++target->fromSource[s];
        ++target->imported;
        ++source.imported;
        if (target->runs.size() > static_cast<std::size_t>(MAX_RUNS - target->used)) {
            target->tooMany = true;
            if (stopAtTooMany) return false;
        }
    }
    // The skipped items the reader kept only the dates of: counted, not listed.
    for (const auto& [day, count] : file.runs.moreSkipped) {
        if (day >= 0 && (day < options_.fromDate || day > options_.toDate)) {
            outsideDates +=
                static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max() / 4));
            continue;
        }
        Target* target = choose_(day);
        const int more = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max() / 4));
        source.skipped += more;
        skipped += more;
        if (target) target->skipped += more;
    }
    return true;
}

void Taker::Skip(SourceReport& source, const SourceFileRuns& file, Target* target, const SourceItem& item,
                 const std::string& reason) {
    if (source.skippedLines.size() < SKIPPED_LINES_KEPT) {
        std::string line = file.named ? std::string() : name_ + ", ";
        line += item.label + ": " + reason + (item.detail.empty() ? "" : " (" + item.detail + ")");
        source.skippedLines.push_back(std::move(line));
    }
    ++source.skipped;
    ++skipped;
    if (target) ++target->skipped;
}

void Taker::Note(SourceReport& source, const SourceFileRuns& file, const std::string& line) {
    if (source.notedLines.size() < SKIPPED_LINES_KEPT)
        source.notedLines.push_back(file.named ? line : name_ + ", " + line);
}

std::vector<SourceReport> SourceReports(const ImportRead& read) {
    std::vector<SourceReport> reports(read.sources.size());
    for (std::size_t s = 0; s < read.sources.size(); ++s) reports[s].path = read.sources[s].path;
    return reports;
}

ImportReport Ended(ImportOutcome outcome, const ImportRead& read) {
    ImportReport report;
    report.sources = SourceReports(read);
    report.passedOver = read.passedOver;
    report.passedOverKinds = read.passedOverKinds;
    report.outcome = outcome;
    return report;
}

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

bool IsActivityFile(const std::string& path) {
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) return false;
    std::uint8_t head[4096];
    const UINT n = _lread(file, head, sizeof head);
    _lclose(file);
    if (n == static_cast<UINT>(HFILE_ERROR)) return false;
    return LooksLikeActivityFile(head, n, path);
}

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

ImportRead ReadImport(const std::vector<std::string>& paths, const ReadingOptions& how) {
    ImportRead read;
    try {
        for (const std::string& path : paths) read.sources.emplace_back().path = path;
        SourceReadingOptions options;
        options.workers = how.workers;
        options.cancel = how.cancel;
        options.progress = how.progress;
        std::size_t foreign = 0, runs = 0;
        const std::size_t mostRuns = MostRunsKept();
        const SourceReadingTotals totals = ReadSources(paths, options, [&](SourceFileRuns&& file) {
            // Found beside the runs, a service's own list of activities is not ours to read.
            if (!file.named && file.runs.foreignTable) {
                ++foreign;
                ++read.passedOverKinds.lists;
                return true;
            }
            for (const SourceItem& item : file.runs.items) runs += item.reason.empty() ? 1 : 0;
            // Past what every database it could write can hold, the import keeps what it has
            // and reads no more: this file is where it stopped.
            if (runs > mostRuns) {
                file.runs = {};
                file.runs.failure = TOO_MANY_RUNS_READ;
            }
            const bool goOn =
                file.runs.failure != TOO_MANY_RUNS_READ && file.runs.failure != UNPACK_BUDGET_SPENT;
            if (file.source < read.sources.size()) read.sources[file.source].files.push_back(std::move(file));
            return goOn;
        });
        read.files = totals.files - foreign;
        read.passedOver = totals.passedOver + foreign;
        read.passedOverKinds.photos += totals.passedOverKinds.photos;
        read.passedOverKinds.videos += totals.passedOverKinds.videos;
        read.passedOverKinds.lists += totals.passedOverKinds.lists;
        // A service's list and the files of its activities are one run each.
        for (SourceRead& source : read.sources) JoinServiceLists(source.files);
        read.outcome = totals.cancelled ? ImportOutcome::Cancelled : ImportOutcome::Done;
    } catch (const std::bad_alloc&) {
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
                const int day = DateKey(item.run.date);
                if (day < options.fromDate || day > options.toDate) continue;
                if (!OutOfView(item.run, file.runs.isTable ? NO_DATE_LIMIT : latestToday)) continue;
                ++years[day / 10000];
            }
    return years;
}

ImportReport ImportInto(const ImportRead& read, const ImportOptions& options) {
    if (read.outcome != ImportOutcome::Done) return Ended(read.outcome, read);
    try {
        ImportReport report = Ended(ImportOutcome::Done, read);
        Target table;
        for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
            char date[DATE_BLOCK_SIZE + 1];
            GetBlockText(RunTable[i].dateBlock, date, sizeof date);
            table.Hold(date, RunTable[i].miles, RunTable[i].seconds);
        }
        table.used = lastRun + 1;
        Taker taker(options, report.sources, [&](int) { return &table; });
        if (!taker.TakeAll(read, true)) return Ended(ImportOutcome::TooMany, read);
        report.imported = table.imported;
        report.skipped = taker.skipped;
        report.failed = taker.failed;
        report.outsideDates = taker.outsideDates;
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

bool IsYearPattern(const std::string& pattern) {
    int years = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 == pattern.size()) return false;
        if (pattern[i + 1] == 'Y')
            ++years;
        else if (pattern[i + 1] != '%')
            return false;
        ++i;
    }
    return years == 1;
}

std::string YearPath(const std::string& pattern, int year) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", year);
    std::string path;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'Y' || pattern[i + 1] == '%')) {
            path += pattern[i + 1] == 'Y' ? std::string(digits) : std::string("%");
            ++i;
            continue;
        }
        path += pattern[i];
    }
    return path;
}

std::string YearPatternBeside(const std::string& database) {
    std::string name = database;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) name.resize(dot);
    std::string pattern;
    for (char c : name) pattern += c == '%' ? std::string("%%") : std::string(1, c);
    return pattern + "-%Y.flg";
}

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
        };
        std::map<int, Year> years;
        for (const auto& [year, runs] : RunsPerYear(read, options)) {
            Year& y = years[year];
            y.report.year = year;
            y.report.path = YearPath(pattern, year);
            if (!IsYearPattern(pattern)) {
                // Every year would go to the same file, each over the one before.
                y.report.failure = "the pattern does not hold %Y once";
                continue;
            }
            if (!Exists(y.report.path)) {
                y.report.created = true;
                continue;
            }
            y.report.failure = ReadStoredDatabase(y.report.path.c_str(), y.database);
            for (const StoredRun& run : y.database.runs)
                y.target.Hold(DateOf(run.date), run.miles, run.seconds);
            y.target.used = static_cast<int>(y.database.runs.size());
        }
        Taker taker(options, totals.sources, [&](int date) -> Target* {
            const auto found = years.find(date / 10000);
            return found == years.end() || !found->second.report.failure.empty() ? nullptr
                                                                                 : &found->second.target;
        });
        taker.TakeAll(read, false);
        if (Cancelled(options)) {
            report.totals = Ended(ImportOutcome::Cancelled, read);
            return report;
        }
        totals.skipped = taker.skipped;
        totals.failed = taker.failed;
        for (auto& [year, y] : years) {
            Target& target = y.target;
            y.report.skipped = target.skipped;
            y.report.tooMany = target.tooMany;
            bool written = y.report.failure.empty() && !target.tooMany;
            // A database made for runs that all turned out to be skipped is not made at all,
            // and no line names it.
            if (written && y.report.created && target.runs.empty()) continue;
            if (written && !options.dryRun && !target.runs.empty()) {
                for (const RunRecord& run : target.runs) y.database.runs.push_back(Stored(run));
                SortStoredRuns(y.database.runs);
                y.report.failure = WriteStoredDatabase(y.report.path.c_str(), y.database);
                written = y.report.failure.empty();
                std::vector<StoredRun>().swap(y.database.runs);
            }
            if (!y.report.failure.empty()) ++totals.failed;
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
