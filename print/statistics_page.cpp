// The printed statistics page: the thirteen figures of the view window, one row each,
// label at the left margin and value in a second column.
#include <cstring>

#include "print/print_job.h"
#include "print/printer_font.h"
#include "stats/statistics.h"
#include "visuals/view_window.h"

namespace {

// The page's own labels: each ends with a colon, unlike the dialog's.
const char* const kLabels[13] = {
    "Total runs:",
    "Total miles run:",
    "Total KMS run:",
    "Longest miles run:",
    "Longest KMS run:",
    "Length of average run(miles):",
    "Length of average run(KMS):",
    "Best practice pace per mile:",
    "Best practice pace per KM:",
    "Best competition pace per mile:",
    "Best competition pace per KM:",
    "Average pace per mile:",
    "Average pace per KM:",
};

}  // namespace

const char* PrintedStatisticsLabel(int row) { return row >= 1 && row <= 13 ? kLabels[row - 1] : ""; }

void PrintStatisticsPage(HDC printer) {
    ViewWindow view = GetViewWindow();
    if (view.last < view.first) return;  // nothing to count; the job says so beforehand

    HFONT font = CreatePrinterFont();
    HFONT oldFont = SelectObject(printer, font);
    TEXTMETRIC metrics;
    GetTextMetrics(printer, &metrics);
    int rowStep = 2 * metrics.tmHeight;
    int valueColumn = 40 * metrics.tmAveCharWidth;
    SetTextColor(printer, RGB(0, 0, 0));
    SetMapMode(printer, MM_TEXT);

    RunStatistics figures = ComputeRunStatistics(view.first, view.last);
    for (int row = 1; row <= 13; ++row) {
        // A pace with no run of its kind leaves its row blank; the rows below keep their
        // places.
        char value[STATISTIC_TEXT_SIZE];
        if (!FormatStatistic(figures, row, value)) continue;
        int y = row * rowStep;
        TextOut(printer, valueColumn, y, value, static_cast<int>(std::strlen(value)));
        const char* label = PrintedStatisticsLabel(row);
        TextOut(printer, 0, y, label, static_cast<int>(std::strlen(label)));
    }

    SelectObject(printer, oldFont);
    DeleteObject(font);
}
