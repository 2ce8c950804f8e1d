// Reading and writing a database file (.flg).
#pragma once

#include "values/result.h"

// The reason a load gives when the memory for the runs ran out; the table is then empty
// and the shell back in its empty-database state.
inline constexpr char NO_MEMORY_TO_LOAD[] = "Not Enough memory available to load file.";

// Reads databasePath into the empty table. A failure carries the text the window shows
// in its error box and flgtool prints; nothing here beeps or shows a box.
Result<> LoadDatabase();
// Whether a path names something there that is no file at all: a folder, a device, a
// named pipe. Such a path is neither read nor offered as a new database.
bool IsNotAFile(const char* path);
// Writes the whole table to databasePath, replacing the old file only when every byte
// reached the disk. A failure carries the text of its error box; "Save then quit" needs to
// know, so that a failed save never closes the window on unsaved runs. Either way the
// cursor is the arrow again.
Result<> SaveDatabase();
