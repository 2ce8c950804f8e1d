// The import's decisions with a fixed "today": what counts as the future is the caller's
// day, not the clock's, so the same items and tables always give the same decisions.
#include "exchange/table/import_decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

SourceItem Item(const std::string& date) {
    SourceItem item;
    item.label = date;
    item.date = date;
    item.run.date = date;
    item.run.miles = 5.0f;
    item.run.seconds = 2400;
    return item;
}

SourceFileRuns File(const std::string& name, bool isTable, std::vector<SourceItem> items) {
    SourceFileRuns file;
    file.name = name;
    file.named = true;
    file.runs.isTable = isTable;
    file.runs.items = std::move(items);
    return file;
}

}  // namespace

TEST(ImportDecisions, TheFutureStartsAfterTheTodayGivenNotTheClocks) {
    // Long past by the clock: only the given day can make 06/16/2001 the future.
    const int today = 20010615;
    ImportRead read;
    read.sources.push_back({"run.gpx", {File("run.gpx", false, {Item("06/15/2001"), Item("06/16/2001")})}});
    // The rows of a table were kept by a person, future dates included.
    read.sources.push_back({"runs.csv", {File("runs.csv", true, {Item("06/17/2001")})}});
    std::vector<SourceReport> sources(2);
    sources[0].path = "run.gpx";
    sources[1].path = "runs.csv";
    const ImportOptions options;  // the decider keeps a reference to it
    Target table;
    Taker taker(
        options, sources, [&](int) { return &table; }, today);

    ASSERT_TRUE(taker.TakeAll(read, true));
    ASSERT_EQ(table.runs.size(), 2u);
    EXPECT_EQ(table.runs[0].date, "06/15/2001");
    EXPECT_EQ(table.runs[1].date, "06/17/2001");
    EXPECT_EQ(taker.skipped, 1);
    EXPECT_EQ(sources[0].skippedLines, std::vector<std::string>{"06/16/2001: date in the future"});
    EXPECT_TRUE(sources[1].skippedLines.empty());

    // The same items decided a day later take the run the day before refused.
    std::vector<SourceReport> later(2);
    Target next;
    Taker dayLater(
        options, later, [&](int) { return &next; }, today + 1);
    ASSERT_TRUE(dayLater.TakeAll(read, true));
    EXPECT_EQ(next.runs.size(), 3u);
    EXPECT_EQ(dayLater.skipped, 0);
}
