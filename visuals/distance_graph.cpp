// The distance graph: the miles (or kilometres) of every run of the view window along a
// line of calendar days, with a point at zero for every day without a run.
#include <cstdio>

#include "state/display_unit.h"
#include "state/run_table.h"
#include "values/distance.h"
#include "visuals/graph_parts.h"

void DrawDistanceGraph(const GraphFrame& frame) {
    HDC dc = frame.dc;
    const int w = frame.w, h = frame.h;
    const int bottom = h - frame.bottomBand;
    Rectangle(dc, frame.leftMargin, frame.edge, w - frame.edge, bottom);

    // The scale follows the longest run of the whole table, not only of the window.
    float low = 0.0f, high = 0.0f;
    for (int j = 0; j <= lastRun; ++j)
        if (RunTable[j].miles > high) high = RunTable[j].miles;
    if (high - low == 0) {
        DrawCaption(frame, "Graph is a flat line");
        return;
    }

    // Each run's day number is read once: a bad stored date beeps every time it is read.
    const int count = frame.last - frame.first + 1;
    std::int32_t days[MAX_RUNS];
    for (int i = 0; i < count; ++i) days[i] = RunDayNumber(frame.first + i);
    std::int32_t sameDayPairs = 0;
    bool inDateOrder = true;
    for (int i = 0; i + 1 < count; ++i) {
        if (days[i + 1] == days[i]) ++sameDayPairs;
        if (days[i + 1] < days[i]) inDateOrder = false;
    }
    // One slot per calendar day, and one more for each further run on the same day. A file
    // may hold its runs out of date order (loading does not sort); the days between them
    // then mean nothing and could make the span zero or less, so such a window is drawn
    // with its runs evenly spaced, one slot each, and no zero points.
    std::int32_t span = inDateOrder ? days[count - 1] - days[0] + sameDayPairs : count - 1;

    // The scale is in the display unit: whole pixels per mile in single precision, as it
    // always was, or per kilometre, worked in double precision from the stored miles; the
    // top label is the longest run's kilometres as every view shows them.
    const bool kilometres = displayUnit == DISPLAY_KILOMETRES;
    const double top = kilometres ? ShownKilometres(high) : high;
    const float xStep = static_cast<float>(w - 2 * frame.edge - frame.leftMargin) / static_cast<float>(span);
    const float plotHeight = static_cast<float>(h - frame.edge - frame.bottomBand);
    const double exactScale = kilometres ? plotHeight / (top - low) : plotHeight / (high - low);
    // A run longer than the plot has pixels (767 miles on a window 500 pixels high) would
    // leave no whole pixel a mile and flatten every run onto the axis: then the scale keeps
    // its fraction, so that the screen shows the runs as paper does.
    const float yScale =
        Trunc16(exactScale) >= 1 ? static_cast<float>(Trunc16(exactScale)) : static_cast<float>(exactScale);
    auto slotX = [&](std::int32_t k) { return Trunc16(frame.leftMargin + static_cast<float>(k) * xStep); };
    auto milesY = [&](float miles) {
        if (kilometres) return bottom - Trunc16(yScale * (ShownKilometres(miles) - low));
        return bottom - Trunc16(yScale * (miles - low));
    };

    SelectObject(dc, frame.linePen);
    std::int32_t k = 0;
    int lastX = 0, lastY = 0;
    for (int j = frame.first; j <= frame.last; ++j) {
        const int i = j - frame.first;
        int x = slotX(k);
        int y = milesY(RunTable[j].miles);
        if (j == frame.first) MoveTo(dc, x, y);
        LineTo(dc, x, y);
        lastX = x;
        lastY = y;
        DrawMarker(frame, j, x, y);
        if (j < frame.last && inDateOrder) {
            // A day without a run is a point at zero miles. Where many days share one pixel
            // column (a long gap, a date far out of the window's years) the line is already
            // there, and a line to the current position draws nothing, so it is not made.
            const int zeroY = milesY(0.0f);
            for (std::int32_t gap = days[i + 1] - days[i]; gap > 1; --gap) {
                ++k;
                int zeroX = slotX(k);
                if (zeroX == lastX && zeroY == lastY) continue;
                LineTo(dc, zeroX, zeroY);
                lastX = zeroX;
                lastY = zeroY;
            }
        }
        ++k;
    }

    DrawCaption(frame, kilometres ? "Distance Graph (km)" : "Distance Graph");

    const int plot = h - frame.bottomBand - frame.edge;
    const struct {
        double distance;
        int y;
    } labels[] = {
        {top, frame.edge - frame.edge / 2},
        {(top + low) * 0.75, Trunc16(plot * 0.25)},
        {(top + low) / 2.0, plot / 2},
        {(top + low) * 0.25, Trunc16(plot * 0.75)},
        {low, bottom},
    };
    for (const auto& label : labels) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", label.distance);
        PutText(frame, frame.leftMargin / 4, label.y, text);
    }

    DrawDateLabels(frame);
}
