// Printing the current graph, the statistics page or the run list.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern std::int16_t printAborted;
extern HWND printDialogWindow;

void PrintJob(HWND mainWindow, int printKind);  // 1 graph, 2 statistics, 3 run list, 4 all years
BOOL PRINTDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC(HDC printer, int code);
void PrintStatisticsPage(HDC printer);
// The printed page's label of statistics row 1..13 ("Total runs:" ...), for flgtool too.
const char* PrintedStatisticsLabel(int row);
void PrintRunList(HDC printer, int pageLimit);
// The years of the open database's log, their lifetime and records (years/).
void PrintYearsPage(HDC printer, int pageLimit);
