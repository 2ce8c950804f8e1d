// Internal to the graphs: what DrawGraph's frame hands to each graph (the device, its
// size, the view window, the layout quantities and the drawing objects) and the pieces the
// graphs share.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct GraphFrame {
    HDC dc;
    int w, h;
    int first, last;  // the view window, inclusive
    // Layout quantities in device units, worked out afresh at every call.
    std::int16_t edge;        // top and right margin, width of the frame pen
    std::int16_t lineWidth;   // width of the line and marker pens, size unit of the markers
    std::int16_t leftMargin;  // left side of the plot rectangle
    std::int16_t bottomBand;  // height of the label band under the plot rectangle
    int charWidth;            // the graph font's average character width
    int charHeight;           // and its character height
    HPEN framePen, linePen, markerPen;
    HBRUSH plotBrush, barBrush;
    bool printer;  // black ink on white paper rather than white ink over the tiles
    // The boxes of the competition markers drawn so far (DrawMarker), which the date labels
    // keep clear of.
    mutable std::vector<RECT> markers;
};

// The layout quantities for a drawing of w x h with the given font metrics.
void ComputeLayout(GraphFrame& frame, const TEXTMETRIC& metrics);

// Cuts a floating value toward zero to a device coordinate or a whole count. A value
// outside the 16-bit range of the classic coordinates is held at its end, and a value that
// is no number at all gives 0, so no conversion ever meets a value it cannot hold.
int Trunc16(double value);
// The same for a count of seconds: held within the 32-bit range.
std::int32_t Trunc32(double value);

void PutText(const GraphFrame& frame, int x, int y, const char* text);
// The title, or "Graph is a flat line", under the middle of the plot rectangle.
void DrawCaption(const GraphFrame& frame, const char* text);
// The dates of the window's first, middle and last runs under the plot rectangle. A marker
// that reaches down into their row pushes the first date right and the last date left, one
// character clear of it, and leaves the middle date out.
void DrawDateLabels(const GraphFrame& frame);

// One label of a row drawn along the graph, one per run: where it starts and its text.
struct RowLabel {
    int x;
    char text[16];
};
// Draws a row of labels, in order from the left, at y. A label that would start before
// `left` or reach past `right`, or would touch the label drawn before it or the last label,
// is left out, so that every label drawn can be read: one character's room parts two
// labels. The first and the last label that fit are always drawn. The graph font has a
// fixed pitch, so a label is its length times the character width wide.
void DrawLabelRow(const GraphFrame& frame, const RowLabel* labels, int count, int y, int left, int right);
// The competition marker around the point (x, y) when run j is a competition; its box is
// kept in frame.markers.
void DrawMarker(const GraphFrame& frame, int j, int x, int y);
// The day number of run j's stored date.
std::int32_t RunDayNumber(int j);

void DrawDistanceGraph(const GraphFrame& frame);
void DrawPaceGraph(const GraphFrame& frame);
void DrawLapseGraph(const GraphFrame& frame);
// Over the log's years (visuals/years_graph.h), not the view window.
void DrawYearsGraph(const GraphFrame& frame);
