// The pieces the graphs share: safe conversions to coordinates, texts, the caption, the
// date labels and the competition markers.
#include <cmath>
#include <cstring>
#include <limits>

#include "db/block_text.h"
#include "db/fields.h"
#include "state/run_table.h"
#include "visuals/graph_parts.h"

namespace {

template <class T>
T TruncWithin(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// A stored date has ten characters; a block from a foreign file may hold fewer before its
// NUL, or none, and only what it holds is shown.
int RunDateText(int j, char (&date)[DATE_BLOCK_SIZE]) {
    return GetBlockText(RunTable[j].dateBlock, date, DATE_BLOCK_SIZE);
}

}  // namespace

int Trunc16(double value) { return TruncWithin<std::int16_t>(value); }
std::int32_t Trunc32(double value) { return TruncWithin<std::int32_t>(value); }

void PutText(const GraphFrame& frame, int x, int y, const char* text) {
    TextOut(frame.dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void DrawCaption(const GraphFrame& frame, const char* text) {
    PutText(frame, (frame.w - frame.leftMargin - frame.edge) / 2, frame.h - frame.bottomBand / 2, text);
}

void DrawDateLabels(const GraphFrame& frame) {
    const struct {
        int run;
        int x;
    } places[] = {
        {frame.first, frame.leftMargin},
        {frame.first + (frame.last - frame.first) / 2, (frame.w - frame.leftMargin - frame.edge) / 2},
        {frame.last, frame.w - frame.leftMargin - 5},
    };
    // In a narrow drawing the middle date would run into its neighbours; it gives way.
    const int y = frame.h - frame.bottomBand;
    const int room = frame.charWidth;
    RowLabel labels[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        char date[DATE_BLOCK_SIZE];
        const int length = RunDateText(places[i].run, date);
        RowLabel& label = labels[count];
        label.x = places[i].x;
        std::memcpy(label.text, date, static_cast<std::size_t>(length));
        label.text[length] = '\0';
        // A marker of a slow run pokes below the plot into this row; the date steps aside,
        // away from the middle, until it is a character clear of every such marker.
        const int width = length * frame.charWidth;
        bool moved = true, dropped = false;
        for (int tries = 0; moved && !dropped && tries <= static_cast<int>(frame.markers.size()); ++tries) {
            moved = false;
            for (const RECT& box : frame.markers) {
                const bool touches = box.bottom > y && box.top < y + frame.charHeight &&
                                     box.right + room > label.x && label.x + width + room > box.left;
                if (!touches) continue;
                if (i == 1) {
                    dropped = true;
                    break;
                }
                label.x = i == 0 ? box.right + room : box.left - room - width;
                moved = true;
            }
        }
        if (!dropped) ++count;
    }
    DrawLabelRow(frame, labels, count, y, 0, frame.w);
}

void DrawLabelRow(const GraphFrame& frame, const RowLabel* labels, int count, int y, int left, int right) {
    auto end = [&](const RowLabel& label) {
        return label.x + static_cast<int>(std::strlen(label.text)) * frame.charWidth;
    };
    int firstFit = -1, lastFit = -1;
    auto fits = [&](const RowLabel& label) { return label.x >= left && end(label) <= right; };
    for (int i = 0; i < count; ++i) {
        if (!fits(labels[i])) continue;
        if (firstFit < 0) firstFit = i;
        lastFit = i;
    }
    if (firstFit < 0) return;
    const int room = frame.charWidth;
    int drawnEnd = 0;
    for (int i = firstFit; i <= lastFit; ++i) {
        const RowLabel& label = labels[i];
        if (i != firstFit) {
            if (!fits(label) || label.x < drawnEnd + room) continue;
            if (i != lastFit && end(label) + room > labels[lastFit].x) continue;
        }
        PutText(frame, label.x, y, label.text);
        drawnEnd = end(label);
    }
}

void DrawMarker(const GraphFrame& frame, int j, int x, int y) {
    if (RunTable[j].kind != 1) return;
    int unit = frame.lineWidth;
    SelectObject(frame.dc, frame.markerPen);
    Ellipse(frame.dc, x - unit, y - unit, x + 2 * unit, y + 2 * unit);
    // The pen is as wide as the unit and drawn on the box's edge: half of it lies outside.
    const int pen = unit / 2 + 1;
    frame.markers.push_back(RECT{x - unit - pen, y - unit - pen, x + 2 * unit + pen, y + 2 * unit + pen});
    SelectObject(frame.dc, frame.linePen);
}

std::int32_t RunDayNumber(int j) {
    char date[DATE_BLOCK_SIZE];
    RunDateText(j, date);
    // A bad stored date is told with the default beep, each time it is read.
    if (!StoredDayNumber(date)) MessageBeep(0);
    return DateDayNumber(date);
}
