// Starting, drawing and ending the document of one print.
#include "print/print_pages.h"

#include "print/print_job.h"
#include "state/shell.h"
#include "visuals/graph.h"
#include "visuals/years_graph.h"
#include "years/years_lines.h"

Result<> PrintPages(HDC printer, int printKind, const char* documentName) {
    const Failure failed{FailureKind::System, PRINTING_FAILED};
    int pageWidth = GetDeviceCaps(printer, HORZRES);
    int pageHeight = GetDeviceCaps(printer, VERTRES);
    int margin = pageWidth / 10;

    // The spooler shows the name; it is read no further than the path buffer. A path is
    // the file system's bytes, so it is named in the program's code page, as the title is.
    char shownName[DATABASE_PATH_SIZE];
    FileNameToAnsi(documentName, shownName, sizeof shownName);
    if (Escape(printer, STARTDOC, DATABASE_PATH_SIZE, shownName, nullptr) <= 0) return failed;

    // Everything is drawn one tenth of the page width in from the left edge.
    SetViewportOrg(printer, margin, 0);
    switch (printKind) {
        case 1:
            // The Years Graph draws the log as it stands at this moment.
            if (currentGraph == YEARS_GRAPH) PrepareYearsGraph();
            DrawGraph(printer, pageWidth - 2 * margin, pageHeight / 2, currentGraph, 1);
            break;
        case 2: PrintStatisticsPage(printer); break;
        case 3: PrintRunList(printer, pageHeight - pageHeight / 8); break;
        case 4: PrintYearsPage(printer, pageHeight - pageHeight / 8); break;
        default: break;
    }

    // A failed last page (an abort or a spooler error) leaves the document unended, so the
    // spooler drops it instead of printing what was drawn so far.
    bool ended = false;
    if (Escape(printer, NEWFRAME, 0, nullptr, nullptr) > 0)
        ended = Escape(printer, ENDDOC, 0, nullptr, nullptr) > 0;
    SetViewportOrg(printer, 0, 0);
    if (!ended) return failed;
    return {};
}
