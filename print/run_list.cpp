// The printed run list: one browse line per run of the view window, with up to 70
// characters of notes, over as many pages as it takes, each page under the column heads.
#include <algorithm>

#include "print/print_job.h"
#include "print/printer_font.h"
#include "stats/browse.h"
#include "visuals/view_window.h"

namespace {
constexpr int PRINTED_NOTES = 70;
}

void PrintRunList(HDC printer, int pageLimit) {
    HFONT font = CreatePrinterFont();
    HFONT oldFont = SelectObject(printer, font);
    TEXTMETRIC metrics;
    GetTextMetrics(printer, &metrics);
    int lineHeight = metrics.tmHeight;
    SetTextColor(printer, RGB(0, 0, 0));
    SetMapMode(printer, MM_TEXT);

    // The distance column is as wide as the longest distance printed, so that a run of
    // 1234.50 km moves no column after it; the heads after it move with it.
    ViewWindow view = GetViewWindow();
    int distanceWidth = RUN_DISTANCE_WIDTH;
    for (int index = view.first; index <= view.last; ++index)
        distanceWidth = std::max(distanceWidth, RunDistanceWidth(index));
    ListHead shiftedHeads[RUN_LINE_HEAD_COUNT];
    for (int i = 0; i < RUN_LINE_HEAD_COUNT; ++i) {
        shiftedHeads[i] = RunLineHeads()[i];
        if (i > RUN_DISTANCE_HEAD) shiftedHeads[i].column += distanceWidth - RUN_DISTANCE_WIDTH;
    }

    // The heads in the lines' font at the lines' left edge stand over their columns.
    const std::string heads = FormatListHeads(shiftedHeads, RUN_LINE_HEAD_COUNT);
    TextOut(printer, 0, 0, heads.c_str(), static_cast<int>(heads.size()));

    int line = 1;
    for (int index = view.first; index <= view.last; ++index) {
        // A page is started only when another line follows, so a list that fills its last
        // page exactly leaves no empty page behind; and every page holds a run under its
        // heads, however short. The result is not looked at: after an abort the job's last
        // page reports the failure.
        if (line > 1 && lineHeight * line >= pageLimit) {
            Escape(printer, NEWFRAME, 0, nullptr, nullptr);
            TextOut(printer, 0, 0, heads.c_str(), static_cast<int>(heads.size()));
            line = 1;
        }
        std::string text = FormatRunLine(index, PRINTED_NOTES, distanceWidth);
        TextOut(printer, 0, lineHeight * line, text.c_str(), static_cast<int>(text.size()));
        ++line;
    }

    SelectObject(printer, oldFont);
    DeleteObject(font);
}
