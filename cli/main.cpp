// flgtool, Footlog's headless companion: looks into, prints, imports into and exports
// database files without a display. Each verb lives in its own file and is named once here.
#include "cli/command_line.h"
#include "platform/gdi/render_target.h"
#include "state/run_table.h"

namespace {

const Verb kVerbs[] = {
    {"info", "Print the view settings and every run of a database", "info FILE", DeclareInfo},
    {"render", "Draw a graph as the main window shows it into a PNG or PDF file",
     "render FILE --graph pace|lapse|distance|years [--size WxH] [--printer] [--units mi|km] -o OUT",
     DeclareRender},
    {"month", "Print a month as the calendar shows it", "month FILE MM/YYYY [--units mi|km]", DeclareMonth},
    {"stats", "Print the statistics of the runs in view", "stats FILE [--all]", DeclareStats},
    {"runs", "Print the run list of the runs in view", "runs FILE [--all] [--units mi|km]", DeclareRuns},
    {"print", "Print a graph, the statistics, the run list or the years to a PDF file",
     "print FILE --what graph|stats|list|years [--graph pace|lapse|distance|years] [--dpi N]"
     " [--paper letter|a4] [--units mi|km] -o OUT.pdf",
     DeclarePrint},
    {"import",
     "Import runs from GPX, TCX, FIT and CSV files (plain or gzip), folders and .zip archives into a "
     "database, or into one database per year",
     "import DB|--per-year PATTERN SOURCE... [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--dry-run] [--keep-near]",
     DeclareImport},
    {"export", "Write every run of a database as CSV", "export DB [-o OUT.csv]", DeclareExport},
    {"add", "Add one run to a database, checked as the enter-run dialog checks it",
     "add DB --date D --distance X[mi|km] --time T [--kind practice|competition] [--notes TEXT]"
     " [--keep-slow]",
     DeclareAdd},
    {"years", "Print the figures of each year of a log, its lifetime and its records",
     "years FILE... [--units mi|km]", DeclareYears},
};

}  // namespace

int main(int argc, char** argv) {
    const int status = RunCommandLine(kVerbs, static_cast<int>(sizeof kVerbs / sizeof kVerbs[0]), argc, argv);
    // Whatever the verb did, the database is closed as the program closes one: no block of
    // its runs is left behind (a freed run's handles are refused if freed again).
    FreeRunTable();
    lastRun = -1;
    EndHeadlessDrawing();
    return status;
}
