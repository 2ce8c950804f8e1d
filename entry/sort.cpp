// Keeping the run table in date order after a run is entered or edited.
#include <algorithm>
#include <cstdint>

#include "db/block_text.h"
#include "db/fields.h"
#include "entry/calendar.h"
#include "state/run_table.h"

namespace {
struct DatedRun {
    std::int32_t dayNumber;
    RunEntry run;
};
DatedRun sortBuffer[MAX_RUNS];
}  // namespace

// A stable sort by day number: ascending days, runs of one day in the order they came into
// the table, and runs with a bad date (negative day numbers, each beeping once as it is
// read) first. Each date is read once, so a table out of order costs n log n, not more.
void SortRunsByDate() {
    const int count = lastRun + 1;
    if (count < 2 || count > MAX_RUNS) return;
    for (int i = 0; i < count; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        const StoredDate stored = StoredDate::Read(date);
        // A bad stored date is told with the default beep, each time it is read.
        if (!stored.DayNumber()) MessageBeep(0);
        sortBuffer[i] = {stored.Place(), RunTable[i]};
    }
    std::stable_sort(sortBuffer, sortBuffer + count,
                     [](const DatedRun& a, const DatedRun& b) { return a.dayNumber < b.dayNumber; });
    for (int i = 0; i < count; ++i) RunTable[i] = sortBuffer[i].run;
}
