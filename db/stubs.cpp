// TEMPORARY: placeholders so that everything links while the run database is being written.
#include "db/database.h"
#include "db/fields.h"
#include "db/run_table.h"
#include "visuals/view_window.h"

// lastRun is the index of the last filled entry, so -1 leaves the table empty; selectedRun -1 is
// what the calendar sets when no existing run is being edited.
RunEntry RunTable[MAX_RUNS];
std::int16_t lastRun = -1;
std::int16_t selectedRun = -1;
// The same view settings StoredDatabase gives a new database.
ViewSettings viewSettings{1, 1, 0};
void FreeRunTable() {}
int LoadDatabase(HWND) { return 0; }
int SaveDatabase() { return 0; }
std::int16_t ReadFieldInt(const char*, int) { return 0; }
bool CheckDateText(const char*) { return false; }
void NormaliseDate(char*) {}
std::int32_t ParseHms(const char*) { return 0; }
void FormatHms(std::int32_t, char* buffer) { buffer[0] = 0; }
std::int32_t DateDayNumber(const char*) { return -2; }
float ReadDistance(const char*, bool) { return 0; }
void FormatDistance(float, char* buffer) { buffer[0] = 0; }
std::int32_t PaceSeconds(std::int32_t, float, bool) { return 0; }
ViewWindow GetViewWindow() { return {0, -1}; }
