// A database file read and written whole apart from the run table, for work on databases
// other than the open one (an import that fills one database per year): the same file, byte
// for byte, as LoadDatabase and SaveDatabase read and write, without a message box, a cursor
// or a global.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/file_layout.h"
#include "state/run_table.h"
#include "values/result.h"

struct StoredDatabase {
    ViewSettings settings{1, 1, 0};  // a new database's
    std::vector<StoredRun> runs;     // in file order
    // The file ends inside its last record, which is read with zeros for its missing bytes,
    // as the load reads it; a reader that can say so names it.
    bool cutShort = false;
};

// Reads the database at path (the file system's bytes). When it cannot, why not, as a
// clause: "cannot be opened: No such file or directory" or "is a folder, not a database
// file" (System), "is not a Footlog database file" (NotAFormat), "is from a different
// version or is corrupt" (Malformed), "holds more than 1000 runs" (TooLarge).
Result<StoredDatabase> ReadStoredDatabase(const char* path);
// Writes it through the layer's atomic save (the old file stays whole until the new one is
// on disk). When it cannot: "cannot be written: <the system's reason>" (System).
Result<> WriteStoredDatabase(const char* path, const StoredDatabase& database);
// Puts the runs in the order SortRunsByDate gives the table: by day number, stable.
void SortStoredRuns(std::vector<StoredRun>& runs);
