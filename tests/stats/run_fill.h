// Filling the run table for a test the way the program does: each run owns two GHND blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "db/run_table.h"

struct TestRun {
    const char* date;
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
    const char* notes;
};

inline HGLOBAL BlockWith(const char* text, DWORD size) {
    HGLOBAL block = GlobalAlloc(GHND, size);
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::strncpy(bytes, text, size - 1);
    GlobalUnlock(block);
    return block;
}

// Replaces the table by these runs, with the given view settings.
inline void FillRuns(const std::vector<TestRun>& runs, ViewSettings view = {1, 1, 0}) {
    FreeRunTable();
    lastRun = -1;
    for (const TestRun& run : runs) {
        RunEntry& entry = RunTable[++lastRun];
        entry.dateBlock = BlockWith(run.date, DATE_BLOCK_SIZE);
        entry.miles = run.miles;
        entry.seconds = run.seconds;
        entry.kind = run.kind;
        entry.notesBlock = BlockWith(run.notes, NOTES_BLOCK_SIZE);
    }
    viewSettings = view;
}
