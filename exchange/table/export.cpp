// Exporting the table as CSV through the layer's file calls, which write a new file beside
// the old one and put it in place only when all of it was written.
#include "exchange/table/export.h"

#include <string>

#include "exchange/rules/csv_runs.h"
#include "platform/platform.h"

bool ExportRunsCsv(const char* path) {
    const std::string text = RunsCsv();
    const HFILE file = _lcreat(path, 0);
    if (file == HFILE_ERROR) return false;
    const bool written = _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size();
    return _lclose(file) != HFILE_ERROR && written;
}
