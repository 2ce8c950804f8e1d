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
    char dates[3][DATE_BLOCK_SIZE];
    int lengths[3];
    for (int i = 0; i < 3; ++i) lengths[i] = RunDateText(places[i].run, dates[i]);
    auto touchesMarker = [&](int x, int width) {
        for (const RECT& box : frame.markers)
            if (box.bottom > y && box.top < y + frame.charHeight && box.right + room > x &&
                x + width + room > box.left)
                return &box;
        return static_cast<const RECT*>(nullptr);
    };
    // The first and last dates keep to their own side of the middle one and right of the
    // axis labels, however many markers crowd the row (a very long run puts every other
    // run's marker at the foot of the plot).
    const int middleLeft = places[1].x - room;
    const int middleRight = places[1].x + lengths[1] * frame.charWidth + room;
    const int bounds[3][2] = {
        {frame.leftMargin, middleLeft}, {places[1].x, middleRight}, {middleRight, frame.w}};
    RowLabel labels[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        RowLabel& label = labels[count];
        label.x = places[i].x;
        std::memcpy(label.text, dates[i], static_cast<std::size_t>(lengths[i]));
        label.text[lengths[i]] = '\0';
        // A marker of a slow run pokes below the plot into this row; the date steps aside,
        // away from the middle, until it is a character clear of every such marker. One
        // that finds no clear place on its side stays where it belongs.
        const int width = lengths[i] * frame.charWidth;
        bool dropped = false;
        for (int tries = 0; tries <= static_cast<int>(frame.markers.size()); ++tries) {
            const RECT* box = touchesMarker(label.x, width);
            if (!box) break;
            if (i == 1) {
                dropped = true;
                break;
            }
            label.x = i == 0 ? box->right + room : box->left - room - width;
            if (label.x < bounds[i][0] || label.x + width > bounds[i][1]) {
                label.x = places[i].x;
                break;
            }
        }
        if (!dropped) ++count;
    }
    DrawLabelRow(frame, labels, count, y, frame.leftMargin, frame.w);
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
    const StoredDate stored = StoredDate::Read(date);
    if (!stored.DayNumber()) MessageBeep(0);
    return stored.Place();
}
