// Writing the whole run table to a CSV file.
#pragma once

// Writes RunsCsv() to path (in the program's code page) with the layer's atomic save: the
// file is replaced only when every byte reached the disk. False when it could not be.
bool ExportRunsCsv(const char* path);
