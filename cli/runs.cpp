// flgtool runs FILE [--all] [--units mi|km]: the lines of the printed run list, one per run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/load_file.h"
#include "cli/units_option.h"
#include "cli/verbs.h"
#include "db/ansi_text.h"
#include "db/database.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "stats/browse.h"
#include "visuals/view_window.h"

namespace {

// The notes width passed to FormatRunLine for every line, so the output follows the printed run
// list's layout.
constexpr int PRINTED_NOTES_LENGTH = 70;

int Runs(const std::string& file, bool all) {
    if (!LoadHeadless(file.c_str())) return 1;
    // This is set only after the load, because a successful load replaces viewSettings with the
    // file's own; set earlier, --all would be overwritten.
    if (all) viewSettings.viewAll = 1;
    const ViewWindow window = GetViewWindow();
    // The view runs from first to last inclusive. When no run is in view, last is below first,
    // nothing is printed and the exit status is still 0.
    for (int index = window.first; index <= window.last; ++index) {
        const std::string line = FormatRunLine(index, PRINTED_NOTES_LENGTH);
        // The line comes back in the database's Windows-1252 and is converted to UTF-8 for the
        // terminal.
        std::printf("%s\n", AnsiToUtf8(line.data(), line.size()).c_str());
    }
    FreeRunTable();
    return 0;
}

std::string file;
bool all = false;

}  // namespace

VerbRun DeclareRuns(CLI::App& verb) {
    verb.add_option("FILE", file, "The database file")->required();
    verb.add_flag("--all", all, "Every run, not only those the view settings show");
    AddUnitsOption(verb);
    return [] { return Runs(file, all); };
}
