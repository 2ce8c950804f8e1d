// Writing the whole run table as CSV.
#pragma once

#include <string>

// The header line and one line per run of the whole table, in table order, each ending
// with CRLF: date,miles,kilometres,seconds,time,kind,notes.
std::string RunsCsv();

// Writes RunsCsv() to path (in the program's code page) with the layer's atomic save: the
// file is replaced only when every byte reached the disk. False when it could not be.
bool ExportRunsCsv(const char* path);
