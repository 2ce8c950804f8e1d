// The Years Graph: for every year of the log, the distance run since New Year against the
// day of the year, so that this year stands against the years before at a glance. The
// open database's year is drawn heaviest; each line's year stands beside its end.
#include "visuals/years_graph.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "visuals/graph_parts.h"

std::vector<YearsGraphLine> yearsGraphLines;

namespace {

constexpr int MONTH_STARTS[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr const char* MONTH_NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The other years take turns through these, twelve colours apart from one another (and
// from the open year's red) so that a decade of years reads line by line.
constexpr COLORREF YEAR_COLOURS[] = {
    RGB(0, 255, 255),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(255, 0, 255),
    RGB(255, 128, 0),   RGB(128, 128, 255), RGB(255, 160, 200), RGB(160, 255, 160),
    RGB(192, 192, 192), RGB(0, 128, 255),   RGB(200, 160, 96),  RGB(160, 64, 255),
};
constexpr COLORREF PRINTED_YEAR_COLOURS[] = {
    RGB(0, 128, 128), RGB(128, 128, 0), RGB(0, 128, 0),  RGB(128, 0, 128), RGB(192, 96, 0),  RGB(0, 0, 192),
    RGB(192, 0, 96),  RGB(96, 64, 0),   RGB(96, 96, 96), RGB(0, 96, 192),  RGB(128, 64, 64), RGB(96, 0, 192),
};
static_assert(std::size(YEAR_COLOURS) == std::size(PRINTED_YEAR_COLOURS));

struct EndLabel {
    int y;  // the line's end
    int year;
    bool open;
    COLORREF ink;  // the line's, so that a year's label is found by its colour
    char text[16];
};

// The top of the free place nearest to `wanted` for a label of `height` between top and
// bottom (its top at most bottom - height), clear of the labels placed; none when none is,
// and the label is left out.
std::optional<int> NearestFree(int wanted, int height, int top, int bottom, const std::vector<int>& placed) {
    auto free = [&](int y) {
        if (y < top || y > bottom - height) return false;
        for (int other : placed)
            if (y < other + height && other < y + height) return false;
        return true;
    };
    wanted = std::clamp(wanted, top, std::max(top, bottom - height));
    // The candidates are the wanted place and the places just clear of each label placed.
    std::optional<int> best;
    auto consider = [&](int y) {
        if (free(y) && (!best || std::abs(y - wanted) < std::abs(*best - wanted))) best = y;
    };
    consider(wanted);
    for (int other : placed) {
        consider(other - height);
        consider(other + height);
    }
    return best;
}

}  // namespace

void DrawYearsGraph(const GraphFrame& frame) {
    HDC dc = frame.dc;
    const int w = frame.w, h = frame.h;
    const int bottom = h - frame.bottomBand;
    // The years stand in a column of their own right of the plot, beside their lines' ends,
    // where no line can run under them.
    const int labelWidth = 5 * frame.charWidth;
    const int right = std::max(frame.leftMargin + 1, w - frame.edge - labelWidth);
    Rectangle(dc, frame.leftMargin, frame.edge, right, bottom);

    // The graph draws from a copy of its lines: a print calls its abort procedure while it
    // draws, and the window's repaint meanwhile reads the log afresh into yearsGraphLines.
    const std::vector<YearsGraphLine> lines = yearsGraphLines;

    // The scale runs to the farthest any year got, in the display unit.
    double top = 0;
    for (const YearsGraphLine& line : lines)
        if (line.lastDay > 0) top = std::max(top, ShownDistance(line.miles[line.lastDay]));
    if (!(top > 0)) {
        DrawCaption(frame, "Graph is a flat line");
        return;
    }

    const double dayStep = static_cast<double>(right - frame.leftMargin) / YEAR_DAYS;
    const double plotHeight = bottom - frame.edge;
    auto dayX = [&](int day) { return Trunc16(frame.leftMargin + day * dayStep); };
    auto distanceY = [&](float miles) { return bottom - Trunc16(ShownDistance(miles) * plotHeight / top); };

    std::vector<EndLabel> labels;
    int colour = 0;
    // The open year last, so that it lies over the others.
    std::vector<const YearsGraphLine*> order;
    for (const YearsGraphLine& line : lines)
        if (line.lastDay > 0 && !line.open) order.push_back(&line);
    for (const YearsGraphLine& line : lines)
        if (line.lastDay > 0 && line.open) order.push_back(&line);
    const bool printer = frame.printer;
    for (const YearsGraphLine* line : order) {
        const int thin = std::max(1, frame.lineWidth / 2);
        const int width = line->open ? 2 * std::max(1, static_cast<int>(frame.lineWidth)) : thin;
        const COLORREF ink = line->open ? RGB(255, 0, 0)
                             : printer  ? PRINTED_YEAR_COLOURS[colour++ % std::size(PRINTED_YEAR_COLOURS)]
                                        : YEAR_COLOURS[colour++ % std::size(YEAR_COLOURS)];
        HPEN pen = CreatePen(PS_SOLID, width, ink);
        HGDIOBJ previous = SelectObject(dc, pen);
        // A point at the end of every day that ran and of every month, so that the month
        // ends can be read off the line.
        MoveTo(dc, dayX(0), distanceY(0.0f));
        int month = 1;
        for (int day = 1; day <= line->lastDay; ++day) {
            const bool monthEnd = month < 12 && day == MONTH_STARTS[month];
            if (monthEnd) ++month;
            if (!monthEnd && day != line->lastDay && line->miles[day] == line->miles[day - 1]) continue;
            LineTo(dc, dayX(day), distanceY(line->miles[day]));
        }
        SelectObject(dc, previous);
        DeleteObject(pen);
        // The open year's label is in the graph's own ink: red text is hard to read over the tiles.
        const COLORREF textInk = !line->open ? ink : frame.printer ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EndLabel label{distanceY(line->miles[line->lastDay]), line->year, line->open, textInk, {}};
        std::snprintf(label.text, sizeof label.text, "%d", line->year);
        labels.push_back(label);
    }

    // Each year stands level with its line's end, or in the free place nearest to it; the
    // open year chooses first, then the newest. A year with no room left is not written
    // rather than written over another.
    std::sort(labels.begin(), labels.end(), [](const EndLabel& a, const EndLabel& b) {
        return a.open != b.open ? a.open : a.year > b.year;
    });
    std::vector<int> placed;
    const int labelX = right + frame.charWidth / 2;
    for (const EndLabel& label : labels) {
        const std::optional<int> y =
            NearestFree(label.y - frame.charHeight / 2, frame.charHeight, frame.edge, bottom, placed);
        if (!y) continue;
        placed.push_back(*y);
        SetTextColor(dc, label.ink);
        PutText(frame, labelX, *y, label.text);
    }
    SetTextColor(dc, frame.printer ? RGB(0, 0, 0) : RGB(255, 255, 255));

    const bool kilometres = displayUnit == DISPLAY_KILOMETRES;
    DrawCaption(frame, kilometres ? "Years Graph (km)" : "Years Graph");

    const int plot = h - frame.bottomBand - frame.edge;
    const struct {
        double distance;
        int y;
    } marks[] = {
        {top, frame.edge - frame.edge / 2},
        {top * 0.75, Trunc16(plot * 0.25)},
        {top / 2.0, plot / 2},
        {top * 0.25, Trunc16(plot * 0.75)},
        {0.0, bottom},
    };
    for (const auto& mark : marks) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", mark.distance);
        PutText(frame, frame.leftMargin / 4, mark.y, text);
    }

    RowLabel months[12];
    for (int m = 0; m < 12; ++m) {
        months[m].x = dayX(MONTH_STARTS[m]);
        std::snprintf(months[m].text, sizeof months[m].text, "%s", MONTH_NAMES[m]);
    }
    DrawLabelRow(frame, months, 12, bottom, 0, w);
}
