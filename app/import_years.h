// When the runs an import found do not fit the open database: the years found, each with
// its runs, and what the user makes of them.
#pragma once

#include <map>
#include <string>

#include "platform/platform.h"

struct YearsChoice {
    enum Answer { Cancel, OneYear, PerYear } answer = Cancel;
    int year = 0;  // for OneYear
};

// Runs the dialog "ImportYears" over the window. runsPerYear holds each year found with its
// runs; pattern is where the databases of PerYear go ("/home/r/log-%Y.flg").
YearsChoice AskWhereRunsGo(HWND window, const std::map<int, int>& runsPerYear, const std::string& pattern);

BOOL IMPORTYEARSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
