// Gathering a source's items with the rules that make runs of its activities and rows.
#include "exchange/rules/source_runs.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "exchange/readers/file_kinds.h"
#include "exchange/readers/source.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/csv_runs.h"
#include "exchange/rules/run_date.h"

namespace {

// How many more skipped entries of a list are kept whole for the files they name.
constexpr std::size_t NAMING_ITEMS_KEPT = 100000;

class Gather final : public SourceVisitor {
public:
    Gather(SourceRuns& runs, const WorkMeter& meter) : runs_(runs), meter_(meter), most_(MostRunsKept()) {}
    void BeginFile(std::string_view) override {}
    bool TakeActivity(const Activity& activity) override {
        if (activity.fromList) runs_.isList = true;
        if (activity.pausesLeftOut && activity.isRun) pauses_ = true;
        return Keep(RunFromActivity(activity, ++activities_));
    }
    bool TakeTable(const CsvHeader& header, CsvReader& rows) override {
        runs_.isTable = true;
        table_ = ReadCsvRuns(
            header, rows, [&](SourceItem&& item) { return Keep(std::move(item)); }, &tableNamesDistance_);
        return true;
    }
    void EndFile(const Result<>& read) override {
        if (tooMany_)
            runs_.read = TooManyRunsRead();
        else if (!read)
            runs_.read = read.Error();
        else if (!table_)
            runs_.read = table_.Error();
        runs_.foreignTable = read && !table_;
        runs_.mayHoldRuns = runs_.foreignTable && tableNamesDistance_;
        MarkForeign(runs_);
        if (read && table_) runs_.note = *table_;
        // Said once of the file, however many of its runs paused.
        if (read && pauses_) runs_.note = PAUSES_LEFT_OUT;
        if (runs_.read) return;
        std::vector<SourceItem>().swap(runs_.items);
        runs_.moreSkipped.clear();
    }

private:
    // False when the file holds more runs than any import keeps: its reading stops.
    bool Keep(SourceItem&& item) {
        if (item.reason.empty() && ++runsKept_ > most_) {
            tooMany_ = true;
            return false;
        }
        // An entry of a list that names its file is kept whole even past the others (a
        // runner may have thousands of walks), so that the file is known as a walk too.
        const bool names = item.activity && item.activity->fromList &&
                           !(item.activity->reference.empty() && item.activity->activityId.empty());
        bool keep = item.reason.empty();
        if (!keep && skippedKept_ < SKIPPED_ITEMS_KEPT) {
            ++skippedKept_;
            keep = true;
        } else if (!keep && names && namingKept_ < NAMING_ITEMS_KEPT) {
            ++namingKept_;
            keep = true;
        }
        if (keep) {
            std::size_t bytes = sizeof item + item.label.size() + item.date.size() + item.reason.size() +
                                item.detail.size() + item.note.size() + item.run.date.size() +
                                item.run.notes.size();
            if (const Activity* activity = item.activity.get())
                bytes += sizeof *activity + activity->sport.size() + activity->name.size() +
                         activity->reference.size() + activity->activityId.size() + activity->label.size();
            meter_.Hold(bytes);
            runs_.items.push_back(std::move(item));
            return true;
        }
        ++runs_.moreSkipped[item.date.empty() ? -1 : DayKey(item.date)];
        return true;
    }

    SourceRuns& runs_;
    const WorkMeter& meter_;
    const std::size_t most_;
    std::size_t runsKept_ = 0;
    bool tooMany_ = false;
    int activities_ = 0;
    bool pauses_ = false;
    bool tableNamesDistance_ = false;
    std::size_t skippedKept_ = 0, namingKept_ = 0;
    Result<std::string> table_ = std::string();
};

}  // namespace

void MarkForeign(SourceRuns& runs) {
    if (!runs.read.FailedWith(FailureKind::OtherList) && !runs.read.FailedWith(FailureKind::NotAFormat))
        return;
    runs.foreignTable = true;
    runs.mayHoldRuns = runs.read.FailedWith(FailureKind::NotAFormat);
    runs.read = NotAFormat();
}

Failure TooManyRunsRead() { return Failure{FailureKind::TooManyRuns, TOO_MANY_RUNS_READ}; }

std::size_t MostRunsKept() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    // The years from 1900 to this one, and the next, where it is New Year's Day already.
    const int years = std::max(1, today.tm_year + 2);
    return std::size_t{1000} * static_cast<std::size_t>(years);
}

SourceRuns ReadSourceRuns(std::string bytes, std::string_view fileName, const WorkMeter& meter) {
    SourceRuns runs;
    Gather gather(runs, meter);
    ReadSource(std::move(bytes), fileName, gather, meter);
    return runs;
}

SourceRuns GatherSourceRuns(const std::function<void(SourceVisitor&)>& read, const WorkMeter& meter) {
    SourceRuns runs;
    Gather gather(runs, meter);
    read(gather);
    return runs;
}

SourceRuns ReadSourceRuns(const std::uint8_t* bytes, std::size_t size, std::string_view fileName,
                          const WorkMeter& meter) {
    return ReadSourceRuns(std::string(reinterpret_cast<const char*>(bytes), size), fileName, meter);
}
