// Opening or creating a database for the verbs that write one, and saving it.
#include "cli/database_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cli/load_file.h"
#include "db/database.h"
#include "platform/user/headless.h"
#include "state/run_table.h"
#include "state/shell.h"

bool OpenOrCreateHeadless(const char* path) {
    // Only a name that names nothing at all starts a new database; anything else (a file,
    // a dangling link, a folder that cannot be read) goes to the load and its message.
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found)
        return LoadHeadless(path);
    SetHeadless(TRUE);
    if (std::strlen(path) >= sizeof databasePath) {
        std::fprintf(stderr, "flgtool: the path is too long: %s\n", path);
        return false;
    }
    std::snprintf(databasePath, sizeof databasePath, "%s", path);
    ResetDatabaseState(nullptr);
    return true;
}

bool SaveHeadless() {
    const Result<> saved = SaveDatabase();
    if (saved) return true;
    PrintReason(saved.Reason());
    return false;
}
