// Gathering a source's items with the rules that make runs of its activities and rows.
#include "exchange/rules/source_runs.h"

#include <string>

#include "exchange/readers/source.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/csv_runs.h"
#include "exchange/rules/run_date.h"

namespace {

class Gather final : public SourceVisitor {
public:
    explicit Gather(SourceRuns& runs) : runs_(runs) {}
    void BeginFile(std::string_view) override {}
    bool TakeActivity(const Activity& activity) override {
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
        if (read && table_) runs_.note = *table_;
        if (runs_.failure.empty()) return;
        std::vector<SourceItem>().swap(runs_.items);
        std::vector<int>().swap(runs_.moreSkipped);
    }

private:
    void Keep(SourceItem&& item) {
        if (item.reason.empty() || skippedKept_ < SKIPPED_ITEMS_KEPT) {
            if (!item.reason.empty()) ++skippedKept_;
            runs_.items.push_back(std::move(item));
            return;
        }
        runs_.moreSkipped.push_back(item.date.empty() ? -1 : DateKey(item.date));
    }

    SourceRuns& runs_;
    int activities_ = 0;
    std::size_t skippedKept_ = 0;
    Result<std::string> table_ = std::string();
};

}  // namespace

SourceRuns ReadSourceRuns(const std::uint8_t* bytes, std::size_t size, std::string_view fileName) {
    SourceRuns runs;
    Gather gather(runs);
    ReadSource(std::string(reinterpret_cast<const char*>(bytes), size), fileName, gather);
    return runs;
}
