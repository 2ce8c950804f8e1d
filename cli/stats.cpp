// flgtool stats FILE [--all]: the thirteen rows of the printed statistics page, as text.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <string>

#include "state/shell.h"
#include "cli/load_file.h"
#include "cli/verbs.h"
#include "db/ansi_text.h"
#include "db/database.h"
#include "state/run_table.h"
#include "print/print_job.h"
#include "stats/statistics.h"
#include "visuals/view_window.h"

namespace {

constexpr int VALUE_COLUMN = 40;

int Stats(const std::string& file, bool all) {
    if (!LoadHeadless(file.c_str())) return 1;
    // This is set after the load, because a successful load replaces viewSettings with those
    // stored in the file.
    if (all) viewSettings.viewAll = 1;
    const ViewWindow window = GetViewWindow();
    // An empty view has last below first. It is refused with the program's own words and exit 1
    // before ComputeRunStatistics is handed a range with no runs.
    if (window.last < window.first) {
        std::fprintf(stderr, "It is a bit tricky to display statistics when there are no running entries!\n");
        FreeRunTable();
        return 1;
    }
    const RunStatistics figures = ComputeRunStatistics(window.first, window.last);
    // There are thirteen rows, numbered from 1 as the printed page numbers them. Each row prints a
    // label and then its value.
    for (int row = 1; row <= 13; ++row) {
        char value[STATISTIC_TEXT_SIZE];
        // A row that FormatStatistic cannot fill prints "-", so every row still has a value.
        if (!FormatStatistic(figures, row, value)) std::strcpy(value, "-");
        // The label is left-justified and padded to VALUE_COLUMN characters, so every value starts
        // at column 41.
        std::printf("%-*s%s\n", VALUE_COLUMN, PrintedStatisticsLabel(row), value);
    }
    FreeRunTable();
    return 0;
}

std::string file;
bool all = false;

}  // namespace

VerbRun DeclareStats(CLI::App& verb) {
    verb.add_option("FILE", file, "The database file")->required();
    verb.add_flag("--all", all, "Every run, not only those the view settings show");
    return [] { return Stats(file, all); };
}
