// The printed All Years page: the table of the log's years, its lifetime line and the
// records, as the All Years dialog shows them, then any database that was left out.
#include <string>
#include <vector>

#include "print/print_job.h"
#include "print/printer_font.h"
#include "years/years_figures.h"

void PrintYearsPage(HDC printer, int pageLimit) {
    const YearsLog log = ReadOpenLog();
    std::vector<std::string> lines = AllYearsLines(SumYears(log));
    if (!log.leftOut.empty()) lines.emplace_back();
    for (const std::string& reason : log.leftOut) {
        // A path is the file system's bytes; paper shows the program's code page, as the title does.
        std::string shown(reason.size() + 1, '\0');
        FileNameToAnsi(reason.c_str(), shown.data(), static_cast<UINT>(shown.size()));
        lines.push_back("Left out: " + std::string(shown.c_str()));
    }

    HFONT font = CreatePrinterFont();
    HFONT oldFont = SelectObject(printer, font);
    TEXTMETRIC metrics;
    GetTextMetrics(printer, &metrics);
    const int lineHeight = metrics.tmHeight;
    SetTextColor(printer, RGB(0, 0, 0));
    SetMapMode(printer, MM_TEXT);

    int line = 0;
    for (const std::string& text : lines) {
        // As the run list: a new page only when another line follows.
        if (line > 0 && lineHeight * (line + 1) >= pageLimit) {
            Escape(printer, NEWFRAME, 0, nullptr, nullptr);
            line = 0;
        }
        TextOut(printer, 0, lineHeight * line, text.c_str(), static_cast<int>(text.size()));
        ++line;
    }

    SelectObject(printer, oldFont);
    DeleteObject(font);
}
