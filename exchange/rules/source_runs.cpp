// Gathering a source's items with the rules that make runs of its activities and rows.
#include "exchange/rules/source_runs.h"

#include <string>

#include "exchange/readers/source.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/csv_runs.h"
#include "exchange/rules/run_date.h"

namespace {

// How many more skipped entries of a list are kept whole for the files they name.
constexpr std::size_t NAMING_ITEMS_KEPT = 100000;

class Gather final : public SourceVisitor {
public:
    explicit Gather(SourceRuns& runs) : runs_(runs) {}
    void BeginFile(std::string_view) override {}
    bool TakeActivity(const Activity& activity) override {
        if (activity.fromList) runs_.isList = true;
        Keep(RunFromActivity(activity, ++activities_));
        return true;
    }
    bool TakeTable(CsvReader& table) override {
        runs_.isTable = true;
        table_ = ReadCsvRuns(table, [&](SourceItem&& item) {
            Keep(std::move(item));
            return true;
        });
        return true;
    }
    void EndFile(const Result<>& read) override {
        runs_.failure = read ? table_.Reason() : read.Reason();
        runs_.foreignTable = read && !table_;
        if (runs_.failure.empty()) return;
        std::vector<SourceItem>().swap(runs_.items);
        std::vector<int>().swap(runs_.moreSkipped);
    }

private:
    void Keep(SourceItem&& item) {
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
            runs_.items.push_back(std::move(item));
            return;
        }
        runs_.moreSkipped.push_back(item.date.empty() ? -1 : DateKey(item.date));
    }

    SourceRuns& runs_;
    int activities_ = 0;
    std::size_t skippedKept_ = 0, namingKept_ = 0;
    Result<> table_;
};

}  // namespace

SourceRuns ReadSourceRuns(const std::uint8_t* bytes, std::size_t size, std::string_view fileName) {
    return GatherSourceRuns([&](SourceVisitor& visitor) {
        ReadSource(std::string(reinterpret_cast<const char*>(bytes), size), fileName, visitor);
    });
}

SourceRuns GatherSourceRuns(const std::function<void(SourceVisitor&)>& read) {
    SourceRuns runs;
    Gather gather(runs);
    read(gather);
    return runs;
}
