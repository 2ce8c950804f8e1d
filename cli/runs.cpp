// flgtool runs FILE [--all]: the lines of the printed run list, one per run.
#include <cstdio>
#include <cstring>

#include "app/shell.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "db/run_table.h"
#include "platform/scripted_user.h"
#include "stats/browse.h"
#include "visuals/view_window.h"

namespace {

constexpr int PRINTED_NOTES_LENGTH = 70;

// Loads FILE as the program does, without a display; its message goes to stderr.
bool LoadHeadless(const char* path) {
    scripted::SetHeadless(true);
    if (std::strlen(path) >= sizeof databasePath) {
        std::fprintf(stderr, "flgtool: the path is too long: %s\n", path);
        return false;
    }
    std::strcpy(databasePath, path);
    const std::size_t shownBefore = scripted::ShownBoxes().size();
    if (LoadDatabase(nullptr)) return true;
    const auto& boxes = scripted::ShownBoxes();
    for (std::size_t i = shownBefore; i < boxes.size(); ++i) std::fprintf(stderr, "%s\n", boxes[i].text.c_str());
    if (boxes.size() == shownBefore) std::fprintf(stderr, "flgtool: cannot load %s\n", path);
    return false;
}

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
    for (int index = window.first; index <= window.last; ++index)
        std::printf("%s\n", FormatRunLine(index, PRINTED_NOTES_LENGTH).c_str());
    return 0;
}
