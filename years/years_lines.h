// The Years Graph's lines of a log: for each year, the miles run by the end of each day.
#pragma once

#include <vector>

#include "visuals/years_graph.h"
#include "years/years_log.h"

// One line for each year that has a run with a date and a distance.
std::vector<YearsGraphLine> YearsGraphLinesOf(const YearsLog& log);
// Reads the open database's log and gives the graph its lines, before the graph is drawn
// on the screen or on paper: the open database counts as it stands, unsaved runs included.
void PrepareYearsGraph();
