// The month layout. A row's weekly field shows a total only when the row holds a whole
// week: the first row when the month begins on a Sunday, and the last filled row, which
// the first days of the next month complete.
#include "entry/month_grid.h"

#include <cstdint>
#include <cstdio>

#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "entry/gregorian.h"
#include "state/run_table.h"

const char* const MONTH_NAMES[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

namespace {
// Where each run falls in the grid: its day in the shown month (1 to 31), 31 + its day in
// the next month, or 0 for neither. The dates are read once per drawing, not once per day.
std::int8_t runSlot[MAX_RUNS];

void FindRunSlots(int month, int year, int nextMonth, int nextYear) {
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(RunTable[i].dateBlock, date, sizeof date);
        const StoredDate stored = StoredDate::Read(date);
        const int m = stored.Month(), d = stored.Day(), y = stored.Year();
        runSlot[i] = 0;
        if (m == month && y == year && d >= 1 && d <= 31)
            runSlot[i] = static_cast<std::int8_t>(d);
        else if (m == nextMonth && y == nextYear && d >= 1 && d <= 7)
            runSlot[i] = static_cast<std::int8_t>(31 + d);
    }
}

constexpr const char* WEEKDAY_NAMES[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

// Shows day (of month 1 to 12) on the button at position, enabling it when runs lie on the
// slot; adds their miles to weekSum in table order.
void FillButton(MonthGrid& grid, int position, int month, int day, int year, int slot, float& weekSum) {
    DayButton& button = grid.buttons[position];
    std::snprintf(button.text, sizeof button.text, "%d", day);
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        if (runSlot[i] != slot) continue;
        button.enabled = true;
        ++button.runCount;
        weekSum += RunTable[i].miles;
    }
    const std::optional<int> weekday = Weekday(year, month, day);
    char runs[16];
    if (button.runCount == 0)
        std::snprintf(runs, sizeof runs, "no runs");
    else
        std::snprintf(runs, sizeof runs, "%d run%s", button.runCount, button.runCount == 1 ? "" : "s");
    std::snprintf(button.spoken, sizeof button.spoken, "%s%s%s %d, %d: %s",
                  weekday ? WEEKDAY_NAMES[*weekday] : "", weekday ? ", " : "", MONTH_NAMES[month - 1], day,
                  year, runs);
}

// The week's miles are summed as they always were and then shown in the display unit.
void WriteWeek(MonthGrid& grid, int row, float weekSum) {
    std::snprintf(grid.weekly[row], sizeof grid.weekly[row], "%.1f", ShownDistance(weekSum));
}
}  // namespace

void BuildMonthGrid(int month, int year, MonthGrid& grid) {
    const int number = month + 1;
    const int nextMonth = number == 12 ? 1 : number + 1;
    const int nextYear = number == 12 ? year + 1 : year;
    grid.firstWeekday = Weekday(year, number, 1).value_or(UNKNOWN_WEEKDAY);
    grid.monthLength = DaysInMonth(number, year);
    std::snprintf(grid.title, sizeof grid.title, "%s, %d", MONTH_NAMES[month], year);
    for (DayButton& button : grid.buttons) button = DayButton{"", false, 0, "No day"};
    for (auto& field : grid.weekly) std::snprintf(field, sizeof field, "-");

    FindRunSlots(number, year, nextMonth, nextYear);
    float weekSum = 0;
    int position = grid.firstWeekday;
    for (int day = 1; day <= grid.monthLength; ++day, ++position) {
        FillButton(grid, position, number, day, year, day, weekSum);
        if (position % 7 != 6) continue;
        if (position != 6 || grid.firstWeekday == 0) WriteWeek(grid, position / 7, weekSum);
        weekSum = 0;
    }
    // The first days of the next month complete the row of the month's last day, or fill
    // the whole next row when the month ended with a Saturday.
    const int row = position / 7;
    for (int day = 1; position < 7 * (row + 1); ++day, ++position)
        FillButton(grid, position, nextMonth, day, nextYear, 31 + day, weekSum);
    WriteWeek(grid, row, weekSum);
}
