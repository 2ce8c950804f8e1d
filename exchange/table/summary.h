// What the program's summary of an import says: a line of counts, then one line for each
// skipped run and each file that could not be read, naming the file (and the CSV line) and
// the reason.
#pragma once

#include <string>
#include <vector>

#include "exchange/table/import.h"

struct ImportSummary {
    // "12 runs imported, 3 skipped, 1 file could not be read, 412 other files passed over."
    std::string counts;
    // "races.csv, line 3: already in the database", "week.gpx, 05/03/2024: not a run
    // (cycling)", "cut.tcx: not XML", "big.csv: 2000 more skipped", and a folder's or an
    // archive's files by their names in it ("export.zip/2019/a.gpx.gz, 05/03/2024: not a run
    // (cycling)", "export.zip/2019/b.fit.gz: cut short"). In the program's code
    // page: the reasons and what they quote from the files are converted from UTF-8, while
    // the sources' paths are taken as they stand (the caller shows them in the code page).
    std::vector<std::string> lines;
};

ImportSummary SummarizeImport(const ImportReport& report);
