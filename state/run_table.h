// The in-memory table of runs, its fill mark and the view settings stored with it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int MAX_RUNS = 1000;
constexpr int DATE_BLOCK_SIZE = 11;
constexpr int NOTES_BLOCK_SIZE = 255;

struct RunEntry {
    HGLOBAL dateBlock;  // 11 bytes: "MM/DD/YYYY" and its NUL
    float miles;
    std::int32_t seconds;
    std::int16_t kind;   // 0 practice, 1 competition
    HGLOBAL notesBlock;  // 255 bytes, NUL-terminated
};

extern RunEntry RunTable[MAX_RUNS];
extern std::int16_t lastRun;      // -1 when empty
extern std::int16_t selectedRun;  // -1: the entry dialog enters a new run

struct ViewSettings {
    std::int16_t viewAll;
    std::int16_t viewCount;
    std::int16_t fromBeginning;
};
extern ViewSettings viewSettings;

void FreeRunTable();
