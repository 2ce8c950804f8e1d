// TEMPORARY: placeholders so that everything links while run entry is being written.
#include "entry/calendar.h"
#include "entry/enter_data.h"
#include "entry/pick_data.h"

EditedRun editedRun;
std::int16_t pickFirst;
std::int16_t pickCount;
BOOL CALENDARDIALOGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void SortRunsByDate() {}
BOOL ENTERDATAPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL PICKDATAPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL CONFIRMDELETEPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
