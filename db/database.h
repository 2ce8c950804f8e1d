// Reading and writing a database file (.flg).
#pragma once

#include "platform/platform.h"

// Reads databasePath into the empty table. 1 when read, 0 when not (after its message).
int LoadDatabase(HWND window);
// Whether a path names something there that is no file at all: a folder, a device, a
// named pipe. Such a path is neither read nor offered as a new database.
bool IsNotAFile(const char* path);
// Writes the whole table to databasePath, replacing the old file only when every byte
// reached the disk. 1 when saved, 0 when not (after its message); "Save then quit" needs
// to know, so that a failed save never closes the window on unsaved runs.
int SaveDatabase();
