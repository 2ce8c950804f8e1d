// The pace graph: minutes per mile (or per kilometre) of every run of the view window,
// evenly spaced, the fastest pace of the table on the top edge of the plot.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "db/fields.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "visuals/graph_parts.h"

namespace {

// Minutes per mile in two single-precision steps; per kilometre, the minutes over the
// kilometres of the display unit. A run over no distance (or a negative one, which only a
// foreign file can hold) has no pace, and neither has one so short that its pace is past
// every float: none, which the graph draws as it says, not a failure.
std::optional<float> RunPace(int j) {
    const RunEntry& run = RunTable[j];
    if (!(run.miles > 0)) return std::nullopt;
    float minutes = static_cast<float>(run.seconds / 60.0);
    if (displayUnit != DISPLAY_KILOMETRES) {
        const float pace = minutes / run.miles;
        if (!std::isfinite(pace)) return std::nullopt;
        return pace;
    }
    const double perKilometre = minutes / KilometresOf(run.miles);
    if (!(std::fabs(perKilometre) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(perKilometre);
}

}  // namespace

void DrawPaceGraph(const GraphFrame& frame) {
    HDC dc = frame.dc;
    const int w = frame.w, h = frame.h;
    const int bottom = h - frame.bottomBand;
    Rectangle(dc, frame.leftMargin, frame.edge, w - frame.edge, bottom);

    // The scale spans the fastest and slowest paces of the whole table. Runs without a
    // pace take no part in it; a table with none at all has nothing to scale.
    float high = 0.0f, low = 9999.0f;
    bool anyPace = false;
    for (int j = 0; j <= lastRun; ++j) {
        const std::optional<float> pace = RunPace(j);
        if (!pace) continue;
        anyPace = true;
        if (*pace > high) high = *pace;
        if (*pace < low) low = *pace;
    }
    const float range = high - low;
    if (!anyPace || range == 0) {
        DrawCaption(frame, "Graph is a flat line");
        return;
    }

    const float xStep =
        static_cast<float>(w - frame.edge - frame.leftMargin) / static_cast<float>(frame.last - frame.first);
    const std::int16_t yScale =
        static_cast<std::int16_t>(Trunc16(static_cast<float>(h - frame.edge - frame.bottomBand) / range));

    // The run numbers along the top, all but the first and last run's: only as many as
    // can be read, inside the frame.
    std::vector<RowLabel> numbers;
    numbers.reserve(static_cast<std::size_t>(frame.last - frame.first + 1));

    SelectObject(dc, frame.linePen);
    for (int j = frame.first; j <= frame.last; ++j) {
        const int i = j - frame.first;
        int x = Trunc16(frame.leftMargin + static_cast<float>(i) * xStep);
        // A run without a pace is endlessly slow: its point lies on the bottom edge, where
        // the line's drop shows it, and it keeps its place and number in the row.
        const std::optional<float> pace = RunPace(j);
        int y = pace ? frame.edge + Trunc16(yScale * (*pace - low)) : bottom;
        if (j == frame.first) MoveTo(dc, x, y);
        LineTo(dc, x, y);
        if (j != frame.first && j != frame.last) {
            RowLabel number{x, {}};
            std::snprintf(number.text, sizeof number.text, "%d", j + 1);
            numbers.push_back(number);
        }
        DrawMarker(frame, j, x, y);
    }
    // Clear of the frame's pen on either side.
    DrawLabelRow(frame, numbers.data(), static_cast<int>(numbers.size()), 2 * frame.edge,
                 frame.leftMargin + frame.edge, w - 2 * frame.edge);

    DrawCaption(frame, displayUnit == DISPLAY_KILOMETRES ? "Pace Graph (per km)" : "Pace Graph");

    const int plot = h - frame.bottomBand - frame.edge;
    const struct {
        double seconds;
        int y;
    } labels[] = {
        {low * 60.0, frame.edge - frame.edge / 2},
        {((high + low) / 2.0 + low) / 2.0 * 60.0, Trunc16(plot * 0.25)},
        {(high + low) * 30.0, plot / 2},
        {((high + low) / 2.0 + high) / 2.0 * 60.0, Trunc16(plot * 0.75)},
        {high * 60.0, bottom},
    };
    for (const auto& label : labels) {
        char text[16];
        FormatHms(Trunc32(label.seconds), text);
        // A character clear of the plot, whose left side the first date and the run
        // numbers start from: with a wide frame pen, as on paper, two edges leave less.
        const int width = static_cast<int>(std::strlen(text)) * frame.charWidth;
        const int x = std::max(0, std::min(2 * frame.edge, frame.leftMargin - frame.charWidth - width));
        PutText(frame, x, label.y, text);
    }

    DrawDateLabels(frame);
}
