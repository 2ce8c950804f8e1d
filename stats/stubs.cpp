// TEMPORARY: placeholders so that everything links while statistics and browse are written.
#include "stats/browse.h"
#include "stats/statistics.h"

RunStatistics ComputeRunStatistics(int, int) { return {}; }
BOOL STATISTICSDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
std::string FormatRunLine(int, int) { return {}; }
BOOL BROWSEDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
