// Summing each year's runs day by day, in the stored miles; the graph shows them in the
// display unit.
#include "years/years_lines.h"

#include <cmath>

std::vector<YearsGraphLine> YearsGraphLinesOf(const YearsLog& log) {
    std::vector<YearsGraphLine> lines;
    for (const LogYear& year : log.years) {
        YearsGraphLine line{};
        line.year = year.year;
        line.open = year.year == log.openYear;
        float day[YEAR_DAYS + 1] = {};
        for (const LogRun& run : year.runs) {
            const Result<int> dayOfYear = RunDayOfYear(run.date);
            const int d = dayOfYear ? *dayOfYear : 0;
            // A distance of none, below none or past every number adds nothing to a line.
            if (d < 1 || d > YEAR_DAYS || !(run.miles > 0.0f) || !std::isfinite(run.miles)) continue;
            day[d] += run.miles;
            if (d > line.lastDay) line.lastDay = d;
        }
        if (line.lastDay == 0) continue;
        for (int d = 1; d <= YEAR_DAYS; ++d) line.miles[d] = line.miles[d - 1] + day[d];
        lines.push_back(line);
    }
    return lines;
}

void PrepareYearsGraph() { yearsGraphLines = YearsGraphLinesOf(ReadOpenLog()); }
