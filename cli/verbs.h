// The verbs of flgtool. Each gets its own arguments, argv[0] being the verb's name, and
// returns the exit status: 0 done, 1 the file or the work failed, 2 wrong usage.
#pragma once

int RunInfo(int argc, char** argv);
int RunRender(int argc, char** argv);
int RunMonth(int argc, char** argv);
int RunStats(int argc, char** argv);
int RunRuns(int argc, char** argv);
int RunPrint(int argc, char** argv);
