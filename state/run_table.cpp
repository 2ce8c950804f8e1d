// The run table, its fill mark, the run handed to the entry and delete dialogs, and the
// view settings that travel with the database file.
#include "state/run_table.h"

RunEntry RunTable[MAX_RUNS];
std::int16_t lastRun = -1;
std::int16_t selectedRun = -1;
ViewSettings viewSettings{1, 1, 0};

// Frees the blocks of the used entries and nothing else: the caller resets the table.
void FreeRunTable() {
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        GlobalFree(RunTable[i].dateBlock);
        GlobalFree(RunTable[i].notesBlock);
    }
}
