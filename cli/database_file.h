// Opening a database for a flgtool verb that writes it (import, add): an existing file is
// loaded, a missing one starts empty; and saving it back with the program's own save.
#pragma once

// Loads DB (the file system's bytes, as the command line gives them) or, when no file of that name exists,
// starts an empty database with the default view settings. On failure the load's message is on stderr.
bool OpenOrCreateHeadless(const char* path);
// Saves the table to the database opened above, atomically; on failure the save's
// message is on stderr.
bool SaveHeadless();
