// The rules each item of an import passes, in the order of the items read.
#include "exchange/table/import_decisions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "state/run_table.h"

namespace {

// How far a run may lie from one of the table, in distance and in time, to be taken as it.
constexpr double NEAR_SHARE = 0.03;

// The table keeps no start, so a run typed by hand meets the recording of the same run
// only by its figures: of the same day, within 3 % of its distance and of its time.
const HeldRun* NearRun(const Target& target, const RunRecord& run) {
    const auto day = target.heldByDay.find(DayKey(run.date));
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

}  // namespace

bool Cancelled(const ImportOptions& options) { return options.cancel && options.cancel->load(); }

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

// A container's file that could not be read: named, unless files that failed alike have
// been named often enough, when it is counted under its reason.
static void FailedInside(SourceReport& source, const std::string& name, const std::string& reason) {
    const auto alike = source.failedAlike.find(reason);
    if (alike != source.failedAlike.end() && alike->second.named >= FAILED_LINES_PER_REASON) {
        ++alike->second.more;
    } else if (source.failedLines.size() < SKIPPED_LINES_KEPT) {
        source.failedLines.push_back(name + ": " + reason);
        ++source.failedAlike[reason].named;
    }
}

bool Taker::TakeFile(std::size_t s, const SourceFileRuns& file, bool stopAtTooMany) {
    SourceReport& source = sources_[s];
    const std::uint32_t number = ++fileNumber_;
    if (!file.named) {
        source.container = true;
        name_ = NameInside(source.path, file.name);
    }
    if (!file.runs.read) {
        // A file that fails gives nothing: its reader kept none of its items.
        if (file.named)
            source.failure = file.runs.read.Reason();
        else
            FailedInside(source, name_, file.runs.read.Reason());
        ++source.failed;
        ++failed;
        return true;
    }
    // The rows of a CSV file are runs the user kept deliberately, two alike included, so
    // they are not compared with one another; activities are.
    const bool isTable = file.runs.isTable;
    if (!file.runs.note.empty()) Note(source, file, file.runs.note);
    for (const SourceItem& item : file.runs.items) {
        const int day = item.date.empty() ? -1 : DayKey(item.date);
        if (!item.date.empty() && (day < options_.fromDate || day > options_.toDate)) {
            ++outsideDates;
            continue;
        }
        Target* target = choose_(item.reason.empty() ? DayKey(item.run.date) : day);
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
            KeyOf(DayKey(item.run.date), item.run.miles, item.run.seconds, item.hasStart, item.start);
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
