// Reading and writing a database file (.flg).
#pragma once

#include "platform/platform.h"

// Reads databasePath into the empty table. 1 when read, 0 when not (after its message).
int LoadDatabase(HWND window);
// Writes the whole table to databasePath, replacing the old file only when every byte
// reached the disk. 1 when saved, 0 when not (after its message); "Save then quit" needs
// to know, so that a failed save never closes the window on unsaved runs.
int SaveDatabase();
