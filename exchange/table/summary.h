// The text of the message box that sums up an import in the program.
#pragma once

#include <string>

#include "exchange/table/import.h"

// "12 runs imported. 3 skipped: already in the database." and, when files could not be
// read, which ones and why.
std::string ImportSummary(const ImportReport& report);
