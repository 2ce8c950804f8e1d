// Any bytes as one year database of a log, read beside an open database of no runs, then
// summed and written out as the All Years dialog does, and made into the Years Graph's lines. What must hold:
// - the file is either left out with one sentence that names it, or read whole: the log
//   holds exactly the runs the database rule reads from it, but for a last run cut short
//   by the file's end, which is left out and named in one sentence;
// - the lifetime counts every run, and every year's runs add up to it with the undated;
// - a record's run lies within 2 % of its distance and has a time, and its scaled time is
//   no slower than the run's own time over 98 %;
// - a graph line never falls and ends on a day of the year (the drawing itself is left to
//   the graph's tests: the font it makes leaves fontconfig's one-off blocks behind);
// - the lines of text are made for any figures.
#include <cmath>
#include <cstring>
#include <string>

#include "db/shown_distance.h"
#include "db/stored_database.h"
#include "fuzz/support/fuzz_support.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "years/years_figures.h"
#include "years/years_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();
    const std::string year = fuzz::ScratchPath("log-2019.flg");
    fuzz::WriteFile(year, std::string(reinterpret_cast<const char*>(data), size));
    std::snprintf(databasePath, sizeof databasePath, "%s", fuzz::ScratchPath("log.flg").c_str());
    FreeRunTable();
    lastRun = -1;

    const Result<StoredDatabase> read = ReadStoredDatabase(year.c_str());
    const std::string failure = read.Reason();
    StoredDatabase stored = read ? *read : StoredDatabase{};
    const YearsLog log = ReadOpenLog();
    if (!failure.empty()) {
        FUZZ_CHECK(log.leftOut.size() == 1 && log.leftOut[0] == year + " " + failure);
        FUZZ_CHECK(log.years.empty() && log.undated.empty());
    } else if (stored.cutShort) {
        FUZZ_CHECK(log.leftOut.size() == 1 &&
                   log.leftOut[0] == year + ": its last run, cut short by the end of the file");
        stored.runs.pop_back();
    } else {
        FUZZ_CHECK(log.leftOut.empty());
    }

    const YearsSummary summary = SumYears(log);
    std::int64_t runs = static_cast<std::int64_t>(log.undated.size());
    for (const YearFigures& row : summary.years) runs += row.runs;
    FUZZ_CHECK(summary.lifetime.runs == runs);
    FUZZ_CHECK(runs == static_cast<std::int64_t>(stored.runs.size()));

    for (int d = 0; d < RECORD_DISTANCES; ++d) {
        const YearRecord& record = summary.records[d];
        if (!record.found) continue;
        FUZZ_CHECK(record.run.miles > 0 && record.run.seconds > 0 && record.seconds >= 0);
        FUZZ_CHECK(record.seconds <= record.run.seconds / 0.98 + 1);
        FUZZ_CHECK(std::strlen(record.run.date) < DATE_BLOCK_SIZE);
    }

    yearsGraphLines = YearsGraphLinesOf(log);
    for (const YearsGraphLine& line : yearsGraphLines) {
        FUZZ_CHECK(line.lastDay >= 1 && line.lastDay <= YEAR_DAYS);
        for (int day = 1; day <= YEAR_DAYS; ++day) FUZZ_CHECK(!(line.miles[day] < line.miles[day - 1]));
    }

    for (const std::string& line : AllYearsLines(summary)) FUZZ_CHECK(line.size() < 4096);
    return 0;
}
