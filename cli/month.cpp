// flgtool month FILE MM/YYYY [--units mi|km]: the month as the calendar shows it for that
// file. Each grid row is seven cells of four characters (the day right-aligned in three,
// then '*' when a run lies on it), two blanks and the row's weekly distance.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/load_file.h"
#include "cli/units_option.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "entry/month_grid.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

// Reads "MM/YYYY" (month 1 to 12, a year of one to four digits) into month 0..11 and year.
bool ParseMonth(const char* text, int& month, int& year) {
    const char* slash = std::strchr(text, '/');
    if (!slash) return false;
    const std::size_t monthDigits = static_cast<std::size_t>(slash - text);
    const std::size_t yearDigits = std::strlen(slash + 1);
    if (monthDigits < 1 || monthDigits > 2 || yearDigits < 1 || yearDigits > 4) return false;
    if (std::strspn(text, "0123456789") != monthDigits || std::strspn(slash + 1, "0123456789") != yearDigits)
        return false;
    month = std::atoi(text) - 1;
    year = std::atoi(slash + 1);
    return month >= 0 && month <= 11 && year >= 1;
}

void PrintGrid(const MonthGrid& grid) {
    std::printf("%s\n", grid.title);
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int column = 0; column < 7; ++column) {
            const DayButton& button = grid.buttons[7 * row + column];
            if (button.text[0] == 0)
                std::printf("    ");
            else
                std::printf("%3s%c", button.text, button.enabled ? '*' : ' ');
        }
        std::printf("  %s\n", grid.weekly[row]);
    }
}

int Month(const std::string& file, int month, int year) {
    if (!LoadHeadless(file.c_str())) return 1;
    MonthGrid grid;
    BuildMonthGrid(month, year, grid);
    PrintGrid(grid);
    FreeRunTable();
    lastRun = -1;
    return 0;
}

std::string file;
int month = 0, year = 0;

}  // namespace

VerbRun DeclareMonth(CLI::App& verb) {
    verb.add_option("FILE", file, "The database file")->required();
    verb.add_option("MM/YYYY", "The month, 01 to 12, and the year")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseMonth(text.c_str(), month, year) ? std::string()
                                                             : "'" + text + "' is no month as MM/YYYY";
            },
            ""));
    AddUnitsOption(verb);
    return [] { return Month(file, month, year); };
}
