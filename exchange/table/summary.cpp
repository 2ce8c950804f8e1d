// Summing up an import in a few lines: the count of runs, the skipped ones grouped by
// reason (most frequent first), and the files that could not be read, by name.
#include "exchange/table/summary.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// No more files are named than fit a message box; the rest are counted.
constexpr std::size_t NAMED_FAILURES = 8;

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SkippedText(const ImportReport& report) {
    std::map<std::string, int> counts;
    std::vector<std::string> order;  // reasons in the order they were first met
    for (const SourceReport& source : report.sources)
        for (const std::string& reason : source.skippedReasons)
            if (counts[reason]++ == 0) order.push_back(reason);
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return counts[a] > counts[b]; });
    std::string text = " " + std::to_string(report.skipped) + " skipped: ";
    if (order.size() == 1) return text + order[0] + ".";
    for (std::size_t i = 0; i < order.size(); ++i)
        text += (i ? ", " : "") + std::to_string(counts[order[i]]) + " " + order[i];
    return text + ".";
}

}  // namespace

std::string ImportSummary(const ImportReport& report) {
    std::string text =
        std::to_string(report.imported) + (report.imported == 1 ? " run" : " runs") + " imported.";
    if (report.skipped > 0) text += SkippedText(report);
    if (report.failed == 0) return text;
    text += report.failed == 1 ? "\n\nThis file could not be read: " : "\n\nThese files could not be read: ";
    std::size_t named = 0;
    for (const SourceReport& source : report.sources) {
        if (source.failure.empty()) continue;
        if (named == NAMED_FAILURES) {
            text += ", and " + std::to_string(report.failed - static_cast<int>(named)) + " more";
            break;
        }
        text += (named ? ", " : "") + BaseName(source.path) + " (" + source.failure + ")";
        ++named;
    }
    return text + ".";
}
