// Reading and writing a database file (.flg).
#pragma once

#include "platform/wintypes.h"

// Reads databasePath into the empty table. 1 when read, 0 when not (after its message).
int LoadDatabase(HWND window);
// Writes the whole table to databasePath, replacing the old file only when every byte
// reached the disk.
void SaveDatabase();
