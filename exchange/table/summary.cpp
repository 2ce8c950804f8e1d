// Summing up an import for the program's summary box.
#include "exchange/table/summary.h"

#include "db/ansi_text.h"
#include "exchange/readers/passed_over.h"

namespace {

// Takes the text after the last '/', or the whole path when there is none: "exports/week.gpx"
// gives "week.gpx".
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The singular form is used only for exactly one, so 0 gives "0 runs".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

ImportSummary SummarizeImport(const ImportReport& report) {
    ImportSummary summary;
    // The imported count always opens the line; every other count is added only when above zero,
    // in this fixed order, and a period ends it.
    summary.counts = Counted(report.imported, "run", "runs") + " imported";
    if (report.skipped > 0) summary.counts += ", " + std::to_string(report.skipped) + " skipped";
    if (report.outsideDates > 0)
        summary.counts += ", " + std::to_string(report.outsideDates) + " outside the dates asked";
    // Counts runs that were taken but could not go into a database that was already full.
    if (report.refused > 0)
        summary.counts += ", " + Counted(report.refused, "run", "runs") +
                          (report.refused == 1 ? " failed: no room in its database"
                                               : " failed: no room in their databases");
    if (report.failed > 0)
        summary.counts += ", " + Counted(report.failed, "file", "files") + " could not be read";
    if (report.passedOver > 0)
        summary.counts += ", " + PassedOverText(report.passedOverKinds, report.passedOver) + " passed over";
    summary.counts += ".";
    // Each source adds, in order: its own failure, its listed failures, the overflow of each alike
    // reason, its unlisted failures, then its skipped lines, the leftover skipped count and its
    // noted lines.
    for (const SourceReport& source : report.sources) {
        const std::string name = BaseName(source.path);
        if (!source.failure.empty())
            summary.lines.push_back(name + ": " + Utf8ToAnsi(source.failure.c_str()));
        // A container's lines name their files already (inside names are UTF-8 in most
        // archives, and a reason is UTF-8 in any case).
        for (const std::string& line : source.failedLines) summary.lines.push_back(Utf8ToAnsi(line.c_str()));
        for (const auto& [reason, alike] : source.failedAlike)
            if (alike.more > 0)
                summary.lines.push_back(name + ": " + std::to_string(alike.more) +
                                        " more could not be read: " + Utf8ToAnsi(reason.c_str()));
        const int unlistedFailed = source.FailedUncounted();
        if (unlistedFailed > 0)
            summary.lines.push_back(name + ": " + std::to_string(unlistedFailed) + " more could not be read");
        for (const std::string& line : source.skippedLines)
            summary.lines.push_back(source.container ? Utf8ToAnsi(line.c_str())
                                                     : name + ", " + Utf8ToAnsi(line.c_str()));
        // Skips beyond the listed lines are summed into one line: 2003 skipped with 3 listed gives
        // "big.csv: 2000 more skipped".
        const int unlisted = source.skipped - static_cast<int>(source.skippedLines.size());
        if (unlisted > 0) summary.lines.push_back(name + ": " + std::to_string(unlisted) + " more skipped");
        for (const std::string& line : source.notedLines)
            summary.lines.push_back(source.container ? Utf8ToAnsi(line.c_str())
                                                     : name + ", " + Utf8ToAnsi(line.c_str()));
    }

    return summary;
}
