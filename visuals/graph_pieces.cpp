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
    RowLabel labels[3];
    for (int i = 0; i < 3; ++i) {
        char date[DATE_BLOCK_SIZE];
        const int length = RunDateText(places[i].run, date);
        labels[i].x = places[i].x;
        std::memcpy(labels[i].text, date, static_cast<std::size_t>(length));
        labels[i].text[length] = '\0';
    }
    DrawLabelRow(frame, labels, 3, frame.h - frame.bottomBand, 0, frame.w);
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
    SelectObject(frame.dc, frame.linePen);
}

std::int32_t RunDayNumber(int j) {
    char date[DATE_BLOCK_SIZE];
    RunDateText(j, date);
    // A bad stored date is told with the default beep, each time it is read.
    if (!StoredDayNumber(date)) MessageBeep(0);
    return DateDayNumber(date);
}
