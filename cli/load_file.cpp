// Loading a database file for a flgtool verb. The path is taken as the command line gives
// it, the file system's own bytes.
#include "cli/load_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "db/ansi_text.h"
#include "db/database.h"
#include "platform/user/headless.h"
#include "state/shell.h"

void PrintMessagesSince(std::size_t from) {
    for (std::size_t i = from; i < HeadlessMessageCount(); ++i) {
        const std::string text = HeadlessMessage(i);
        std::fprintf(stderr, "%s\n", AnsiToUtf8(text.data(), text.size()).c_str());
    }
}

void PrintReason(const std::string& reason) {
    std::fprintf(stderr, "%s\n", AnsiToUtf8(reason.data(), reason.size()).c_str());
}

bool LoadHeadless(const char* path) {
    SetHeadless(TRUE);
    if (std::strlen(path) >= sizeof databasePath) {
        std::fprintf(stderr, "flgtool: the path is too long: %s\n", path);
        return false;
    }
    std::snprintf(databasePath, sizeof databasePath, "%s", path);
    const Result<> loaded = LoadDatabase();
    if (loaded) return true;
    PrintReason(loaded.Reason());
    return false;
}
