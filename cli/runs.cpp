// flgtool runs FILE [--all]: the lines of the printed run list, one per run.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell.h"
#include "cli/verbs.h"
#include "db/ansi_text.h"
#include "db/database.h"
#include "db/run_table.h"
#include "platform/scripted_user.h"
#include "stats/browse.h"
#include "visuals/view_window.h"

namespace {

constexpr int PRINTED_NOTES_LENGTH = 70;

// Loads FILE as the program does, without a display; its message goes to stderr. The
// program keeps paths in its own code page; the command line gives them in UTF-8.
bool LoadHeadless(const char* path) {
    scripted::SetHeadless(true);
    const std::string ansiPath = Utf8ToAnsi(path);
    if (ansiPath.size() >= sizeof databasePath) {
        std::fprintf(stderr, "flgtool: the path is too long: %s\n", path);
        return false;
    }
    std::strcpy(databasePath, ansiPath.c_str());
    const std::size_t shownBefore = scripted::ShownBoxes().size();
    if (LoadDatabase(nullptr)) return true;
    const auto& boxes = scripted::ShownBoxes();
    for (std::size_t i = shownBefore; i < boxes.size(); ++i)
        std::fprintf(stderr, "%s\n", AnsiToUtf8(boxes[i].text.data(), boxes[i].text.size()).c_str());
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
    for (int index = window.first; index <= window.last; ++index) {
        const std::string line = FormatRunLine(index, PRINTED_NOTES_LENGTH);
        std::printf("%s\n", AnsiToUtf8(line.data(), line.size()).c_str());
    }
    FreeRunTable();
    return 0;
}
