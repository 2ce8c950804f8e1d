// The training lapse graph: for 0 to 4 days skipped between two neighbouring runs of the
// view window, how much longer or shorter the second run took on average, as bars above
// or below a middle line.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/fields.h"
#include "state/run_table.h"
#include "visuals/graph_parts.h"

namespace {

constexpr int BUCKETS = 5;

struct LapseBucket {
    float sum = 0.0f;  // minutes; the average once the pairs are counted
    std::int16_t count = 0;
};

}  // namespace

void DrawLapseGraph(const GraphFrame& frame) {
    HDC dc = frame.dc;
    const int w = frame.w, h = frame.h;
    const int bottom = h - frame.bottomBand;
    const int left = frame.leftMargin / 3;
    Rectangle(dc, left, frame.edge, w - frame.edge, bottom);
    const int midY = (frame.edge + h - frame.bottomBand) / 2;
    MoveTo(dc, left, midY);
    LineTo(dc, w - frame.edge, midY);

    // Only pairs whose two runs both lie in the window count.
    LapseBucket buckets[BUCKETS];
    for (int j = frame.first; j < frame.last; ++j) {
        std::int32_t gap = RunDayNumber(j + 1) - RunDayNumber(j);
        if (gap < 1 || gap > BUCKETS) continue;
        LapseBucket& bucket = buckets[gap - 1];
        bucket.sum += RunTable[j + 1].seconds / 60.0 - RunTable[j].seconds / 60.0;
        ++bucket.count;
    }
    float maxAbs = 0.0f;
    bool anyPair = false;
    for (LapseBucket& bucket : buckets) {
        if (bucket.count == 0) continue;
        anyPair = true;
        bucket.sum = bucket.sum / bucket.count;
        if (std::fabs(bucket.sum) > maxAbs) maxAbs = std::fabs(bucket.sum);
    }

    SelectObject(dc, frame.linePen);
    SelectObject(dc, frame.barBrush);

    // Whole pixels per minute. When every average is 0 there is nothing to scale: the bars
    // lie flat on the middle line, each labelled 00:00:00. When no two runs of the window
    // are 1 to 5 days apart there are no bars, and the caption says so.
    float yScale = 0.0f;
    if (maxAbs > 0) yScale = static_cast<float>(Trunc32(static_cast<float>(midY - frame.edge) / maxAbs));
    if (!anyPair) {
        DrawCaption(frame, "No runs 1 to 5 days apart to compare");
        return;
    }

    const int barWidth = ((w - frame.edge - left) / 5) / 2;
    int n = 0;
    for (int i = 0; i < BUCKETS; ++i) {
        const LapseBucket& bucket = buckets[i];
        // Empty buckets take no room, so the bars close up to the left.
        if (bucket.count == 0) continue;
        const float size = std::fabs(bucket.sum);
        const int barTop = bucket.sum > 0 ? Trunc16(midY - size * yScale) : Trunc16(midY + size * yScale);
        const int barLeft = left + (n + 1) * barWidth, barRight = left + (n + 2) * barWidth;
        if (barTop == midY) {
            // A bar of no height (an average of 0, or one too small for a whole pixel) is a
            // rectangle that would draw nothing; it shows as its outline, flat on the middle
            // line, in the line pen.
            MoveTo(dc, barLeft, midY);
            LineTo(dc, barRight, midY);
        } else {
            Rectangle(dc, barLeft, barTop, barRight, midY);
        }
        n += 2;
        const int x0 = left + (n - 1) * barWidth;

        char text[32];
        FormatHms(Trunc32(size * 60.0), text);
        if (bucket.sum < 0) std::strcat(text, "-");
        PutText(frame, x0 - 2 * frame.charWidth, bottom + frame.charHeight, text);
        std::snprintf(text, sizeof text, "Skip %d days", i);
        PutText(frame, x0 - 4 * frame.charWidth, bottom, text);
    }
}
