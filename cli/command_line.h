// Reading flgtool's command line: the verbs, --help and --version, and the one line that
// names what was wrong followed by the usage.
#pragma once

#include "cli/verbs.h"

struct Verb {
    const char* name;
    const char* summary;  // one line in `flgtool --help`
    const char* usage;    // after "usage: flgtool ", on a usage error and atop `flgtool VERB --help`
    VerbRun (*declare)(CLI::App& verb);
};

// Parses argv against `verbs` and runs the verb it names. Returns the exit status: the
// verb's own, 0 after --help or --version, 2 on wrong usage.
int RunCommandLine(const Verb* verbs, int count, int argc, char** argv);
