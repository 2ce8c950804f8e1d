// DrawGraph: the frame every graph shares. It makes the font, pens and brushes for the
// screen or the printer, works out the layout from the drawing size and the font, refuses
// a view window of five runs or fewer, hands over to the chosen graph and cleans up.
#include <initializer_list>

#include "visuals/graph.h"
#include "visuals/graph_parts.h"
#include "visuals/view_window.h"
#include "visuals/years_graph.h"

void ComputeLayout(GraphFrame& frame, const TEXTMETRIC& metrics) {
    int half = (frame.w + frame.h) / 2;
    frame.edge = static_cast<std::int16_t>(half / 120);
    frame.lineWidth = static_cast<std::int16_t>(half / 160);
    frame.leftMargin = static_cast<std::int16_t>(10 * metrics.tmAveCharWidth);
    frame.bottomBand = static_cast<std::int16_t>(3 * metrics.tmHeight);
    frame.charWidth = metrics.tmAveCharWidth;
    frame.charHeight = metrics.tmHeight;
}

void DrawGraph(HDC dc, int w, int h, std::uint8_t graphKind, int forPrinter) {
    bool printer = forPrinter != 0;

    // On the screen the characters grow with the window; a printer uses its own default size.
    HFONT font =
        CreateFont(printer ? 0 : -(w / 40), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS,
                   CLIP_MASK, PROOF_QUALITY, DEFAULT_PITCH | FF_MODERN, "COURIER NEW");
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetMapMode(dc, MM_TEXT);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);

    GraphFrame frame{};
    frame.dc = dc;
    frame.w = w;
    frame.h = h;
    frame.printer = printer;
    ComputeLayout(frame, metrics);

    // White ink over the tiles on the screen, black ink on white paper.
    COLORREF ink = printer ? RGB(0, 0, 0) : RGB(255, 255, 255);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);

    frame.framePen = CreatePen(PS_SOLID, frame.edge, ink);
    frame.linePen = CreatePen(PS_SOLID, frame.lineWidth, RGB(255, 0, 0));
    frame.markerPen = CreatePen(PS_SOLID, frame.lineWidth, RGB(0, 255, 255));
    // The hatch lets the background picture show through on the screen.
    frame.plotBrush =
        printer ? CreateSolidBrush(RGB(255, 255, 255)) : CreateHatchBrush(HS_DIAGCROSS, RGB(128, 128, 128));
    frame.barBrush = CreateSolidBrush(RGB(64, 0, 0));
    HGDIOBJ previousBrush = SelectObject(dc, frame.plotBrush);
    HGDIOBJ previousPen = SelectObject(dc, frame.framePen);

    ViewWindow view = GetViewWindow();
    frame.first = view.first;
    frame.last = view.last;

    if (graphKind == YEARS_GRAPH) {
        DrawYearsGraph(frame);
    } else if (frame.last - frame.first < 5) {
        PutText(frame, frame.leftMargin, h - frame.bottomBand / 2,
                "CANNOT DISPLAY GRAPH WITH FIVE RUNS OR LESS!");
    } else if (graphKind == 1) {
        DrawPaceGraph(frame);
    } else if (graphKind == 2) {
        DrawLapseGraph(frame);
    } else if (graphKind == 3) {
        DrawDistanceGraph(frame);
    }

    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousFont);
    for (HGDIOBJ object :
         {frame.framePen, frame.linePen, frame.markerPen, frame.plotBrush, frame.barBrush, font})
        DeleteObject(object);
}
