// The graph of the main window in words. The figures are those the graph plots, in the
// unit the views show.
#include "visuals/graph_words.h"

#include <algorithm>
#include <cstdio>

#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "visuals/graph_parts.h"
#include "visuals/view_window.h"
#include "visuals/years_graph.h"

namespace {

// The buffer is zero-filled and one byte longer than a stored block, so the text it holds always
// ends in a NUL.
std::string DateOf(int j) {
    char date[DATE_BLOCK_SIZE + 1] = "";
    GetBlockText(RunTable[j].dateBlock, date, sizeof date);
    return date;
}

std::string Hms(std::int32_t seconds) {
    char text[16];
    FormatHms(seconds, text);
    return text;
}

// The range plotted by a graph of the view window's runs.
std::string Range(std::uint8_t graphKind, const ViewWindow& view) {
    const bool km = displayUnit == DISPLAY_KILOMETRES;
    char text[160];
    if (graphKind == 3) {
        // Low and high start at the window's first run and widen over every run of the window, in
        // the display unit.
        double low = ShownDistance(RunTable[view.first].miles), high = low;
        for (int j = view.first; j <= view.last; ++j) {
            low = std::min(low, ShownDistance(RunTable[j].miles));
            high = std::max(high, ShownDistance(RunTable[j].miles));
        }
        std::snprintf(text, sizeof text, "distance from %.2f to %.2f %s", low, high,
                      km ? "kilometres" : "miles");
        return text;
    }
    if (graphKind == 1) {
        // NO_PACE_SECONDS marks both ends as not yet set; a run whose pace is NO_PACE_SECONDS is
        // skipped, so the range covers only runs that have a pace.
        std::int32_t low = NO_PACE_SECONDS, high = NO_PACE_SECONDS;
        for (int j = view.first; j <= view.last; ++j) {
            const std::int32_t pace = ShownPaceSeconds(RunTable[j].seconds, RunTable[j].miles);
            if (pace == NO_PACE_SECONDS) continue;
            low = low == NO_PACE_SECONDS ? pace : std::min(low, pace);
            high = high == NO_PACE_SECONDS ? pace : std::max(high, pace);
        }
        // Both ends are still unset only when no run of the window had a pace.
        if (low == NO_PACE_SECONDS) return "no run with a pace";
        return "pace from " + Hms(low) + " to " + Hms(high) + (km ? " per kilometre" : " per mile");
    }
    // Any other kind, the lapse graph among them, gets this fixed text.
    return "the change in time after 1 to 5 days between runs";
}

}  // namespace

std::string GraphName(std::uint8_t graphKind) {
    switch (graphKind) {
        case 1: return "Pace graph";
        case 2: return "Training lapse graph";
        case 3: return "Distance graph";
        case YEARS_GRAPH: return "Years Graph";
        // An unknown kind has no name: the string is empty.
        default: return {};
    }
}

std::string DescribeGraph(std::uint8_t graphKind) {
    if (graphKind == YEARS_GRAPH) {
        if (yearsGraphLines.empty()) return "No year to show.";
        // The span comes from the smallest and largest year among the lines, whatever order the
        // lines are in.
        const auto [low, high] = std::minmax_element(
            yearsGraphLines.begin(), yearsGraphLines.end(),
            [](const YearsGraphLine& a, const YearsGraphLine& b) { return a.year < b.year; });
        return "The distance run since New Year, day by day, for each year from " +
               std::to_string(low->year) + " to " + std::to_string(high->year) + ".";
    }
    const ViewWindow view = GetViewWindow();
    // This is the same refusal as DrawGraph's: first 10 and last 14 give 14 - 10 = 4, so a window
    // of five runs is refused.
    if (view.last - view.first < 5) return "Cannot display graph with five runs or less.";
    // Run numbers are shown counting from 1, so table index 0 reads as run 1.
    return "Runs " + std::to_string(view.first + 1) + " to " + std::to_string(view.last + 1) + ", " +
           DateOf(view.first) + " to " + DateOf(view.last) + ": " + Range(graphKind, view) + ".";
}
