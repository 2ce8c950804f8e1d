// The verbs of flgtool. Each verb declares its arguments and options on its own
// subcommand and gives back what runs it once the whole command line has been read; that
// returns the exit status: 0 done, 1 the file or the work failed. Wrong usage (exit 2) is
// found while reading the command line, before any verb runs. A new verb is a file of its
// own with its Declare function, that function's line below and the verb's line in the
// table of main.cpp.
#pragma once

#include <functional>

namespace CLI {
class App;
}

using VerbRun = std::function<int()>;

VerbRun DeclareInfo(CLI::App& verb);
VerbRun DeclareRender(CLI::App& verb);
VerbRun DeclareMonth(CLI::App& verb);
VerbRun DeclareStats(CLI::App& verb);
VerbRun DeclareRuns(CLI::App& verb);
VerbRun DeclarePrint(CLI::App& verb);
VerbRun DeclareImport(CLI::App& verb);
VerbRun DeclareExport(CLI::App& verb);
VerbRun DeclareAdd(CLI::App& verb);
VerbRun DeclareYears(CLI::App& verb);
