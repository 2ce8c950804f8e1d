// The thirteen figures of the view window, and the dialog that shows them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct RunStatistics {
    std::int16_t totalRuns;
    float totalMiles, totalKm;
    float longestMiles, longestKm;
    float averageMiles, averageKm;
    float bestPracticePacePerMile, bestPracticePacePerKm;        // 1e8: no practice run
    float bestCompetitionPacePerMile, bestCompetitionPacePerKm;  // 1e8: no competition run
    float averagePacePerMile, averagePacePerKm;
};
constexpr float NO_PACE = 1e8f;

// Over runs first..last of the table (a window inside 0..lastRun holding at least one run).
RunStatistics ComputeRunStatistics(int first, int last);

BOOL STATISTICSDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
