// Loading a database file for a flgtool verb: as the program does, without a display.
#pragma once

#include <cstddef>
#include <string>

// Loads FILE (a path in UTF-8, as the command line gives it) into the run table. On
// failure the load's own message goes to stderr and the result is false.
bool LoadHeadless(const char* path);

// Writes to stderr, in UTF-8, every message box shown since `from` boxes had been shown.
void PrintMessagesSince(std::size_t from);

// Writes to stderr, in UTF-8, why a load or a save failed: the words of the window's box.
void PrintReason(const std::string& reason);
