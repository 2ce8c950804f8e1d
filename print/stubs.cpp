// TEMPORARY: placeholders so that everything links while printing is being written.
#include "print/print_job.h"

std::int16_t printAborted;
HWND printDialogWindow;
void PrintJob(HWND, int) {}
BOOL PRINTDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL ABORTPROC(HDC, int) { return TRUE; }
void PrintStatisticsPage(HDC) {}
void PrintRunList(HDC, int) {}
