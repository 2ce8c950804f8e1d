// flgtool runs FILE [--all]: the lines of the printed run list, one per run.
#include <cstdio>
#include <cstring>
#include <string>

#include "state/shell.h"
#include "cli/load_file.h"
#include "cli/verbs.h"
#include "db/ansi_text.h"
#include "db/database.h"
#include "state/run_table.h"
#include "stats/browse.h"
#include "visuals/view_window.h"

namespace {

constexpr int PRINTED_NOTES_LENGTH = 70;

}  // namespace

int RunRuns(int argc, char** argv) {
    const bool all = argc == 3 && std::strcmp(argv[2], "--all") == 0;
    if (argc != 2 && !all) {
        std::fprintf(stderr, "usage: flgtool runs FILE [--all]\n");
        return 2;
    }
    if (!LoadHeadless(argv[1])) return 1;
    if (all) viewSettings.viewAll = 1;
    const ViewWindow window = GetViewWindow();
    for (int index = window.first; index <= window.last; ++index) {
        const std::string line = FormatRunLine(index, PRINTED_NOTES_LENGTH);
        std::printf("%s\n", AnsiToUtf8(line.data(), line.size()).c_str());
    }
    FreeRunTable();
    return 0;
}
