// The Years Graph: for every year of the log, the distance run since New Year against the
// day of the year, so that this year stands against the years before at a glance. The
// open database's year is drawn heaviest; each line carries its year at its end.
#include "visuals/years_graph.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "visuals/graph_parts.h"

std::vector<YearsGraphLine> yearsGraphLines;

namespace {

constexpr int MONTH_STARTS[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr const char* MONTH_NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The other years take turns through these; red is the open year's, as the other graphs'
// line is red.
constexpr COLORREF YEAR_COLOURS[] = {RGB(0, 255, 255), RGB(255, 255, 0), RGB(0, 255, 0),
                                     RGB(255, 0, 255), RGB(255, 128, 0), RGB(128, 128, 255)};
constexpr COLORREF PRINTED_YEAR_COLOURS[] = {RGB(0, 128, 128), RGB(128, 128, 0), RGB(0, 128, 0),
                                             RGB(128, 0, 128), RGB(192, 96, 0),  RGB(0, 0, 192)};

struct EndLabel {
    int x, y;
    COLORREF ink;  // the line's, so that a year's label is found by its colour
    char text[16];
};

}  // namespace

void DrawYearsGraph(const GraphFrame& frame) {
    HDC dc = frame.dc;
    const int w = frame.w, h = frame.h;
    const int bottom = h - frame.bottomBand;
    const int right = w - frame.edge;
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
        EndLabel label{dayX(line->lastDay), distanceY(line->miles[line->lastDay]), textInk, {}};
        std::snprintf(label.text, sizeof label.text, "%d", line->year);
        labels.push_back(label);
    }

    // Each year stands just above and left of its line's end, inside the plot; labels that
    // would lie on one another move down below the one above.
    std::sort(labels.begin(), labels.end(), [](const EndLabel& a, const EndLabel& b) { return a.y < b.y; });
    int below = frame.edge;
    for (const EndLabel& label : labels) {
        const int width = static_cast<int>(std::strlen(label.text)) * frame.charWidth;
        const int x =
            std::clamp(label.x - width, static_cast<int>(frame.leftMargin), std::max(0, right - width));
        int y = std::max(label.y - frame.charHeight, below);
        y = std::min(y, bottom - frame.charHeight);
        SetTextColor(dc, label.ink);
        PutText(frame, x, y, label.text);
        below = y + frame.charHeight;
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
