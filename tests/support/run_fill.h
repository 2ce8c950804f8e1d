// Filling the run table for a test the way the program does: each run owns two GHND blocks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "state/run_table.h"

struct TestRun {
    std::string date;
    float miles = 0;
    std::int32_t seconds = 0;
    std::int16_t kind = 0;
    std::string notes;
};

// A block holding the text; a text as long as the block leaves no NUL in it, as a block read
// from a foreign file may.
inline HGLOBAL BlockWith(const std::string& text, DWORD size) {
    HGLOBAL block = GlobalAlloc(GHND, size);
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), size));
    GlobalUnlock(block);
    return block;
}

inline std::string BlockText(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : "<no block>";
    GlobalUnlock(block);
    return text;
}

inline void ClearRuns() {
    FreeRunTable();
    lastRun = -1;
    selectedRun = -1;
}

// Replaces the table by these runs, with the given view settings.
inline void FillRuns(const std::vector<TestRun>& runs, ViewSettings view = {1, 1, 0}) {
    ClearRuns();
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

// The dates of the table in table order, to compare whole tables at once.
inline std::vector<std::string> TableDates() {
    std::vector<std::string> dates;
    for (int i = 0; i <= lastRun; ++i) dates.push_back(BlockText(RunTable[i].dateBlock));
    return dates;
}

inline std::vector<std::string> TableNotes() {
    std::vector<std::string> notes;
    for (int i = 0; i <= lastRun; ++i) notes.push_back(BlockText(RunTable[i].notesBlock));
    return notes;
}
