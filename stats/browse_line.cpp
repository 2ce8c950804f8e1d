// The line of one run, as the browse list shows it and the printed run list prints it; the
// two differ only in how much of the notes they keep. Distance and pace are in the display
// unit, and the heads name it.
#include <algorithm>
#include <cstdio>

#include "db/block_text.h"
#include "db/fields.h"
#include "db/shown_distance.h"
#include "state/display_unit.h"
#include "state/run_table.h"
#include "stats/browse.h"

namespace {

// The block's text, copied out safely: a foreign file may leave a block without its NUL,
// and then the whole block is the text.
std::string BlockText(HGLOBAL block) {
    char text[NOTES_BLOCK_SIZE + 1];
    const int length = GetBlockText(block, text, sizeof text);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

// Where the fields of a line with a three-digit number start: "001  06/12/1994  00:08:00
// 06.50  00:52:00  P  Easy loop". The kind has one letter and two blanks before the notes,
// room for a head of two letters.
// In kilometres the heads name the unit and stay where the mile heads are.
constexpr ListHead MILE_HEADS[RUN_LINE_HEAD_COUNT] = {
    {"Num", 0}, {"Date", 5}, {"Pace", 17}, {"Miles", 27}, {"Time", 34}, {"PC", 44}, {"Notes", 47},
};
constexpr ListHead KILOMETRE_HEADS[RUN_LINE_HEAD_COUNT] = {
    {"Num", 0}, {"Date", 5}, {"Pace/km", 17}, {"Km", 27}, {"Time", 34}, {"PC", 44}, {"Notes", 47},
};

namespace {

// The distance as a line shows it: "%05.2f" in the display unit; a buffer of 64.
int DistanceText(const RunEntry& run, char* text) {
    const int length = std::snprintf(text, 64, "%05.2f", ShownDistance(run.miles));
    return length < 0 ? 0 : std::min(length, 63);
}

}  // namespace

int RunDistanceWidth(int index) {
    if (index < 0 || index > lastRun) return 0;
    char text[64];
    return DistanceText(RunTable[index], text);
}

std::string FormatRunLine(int index, int notesLength, int distanceWidth) {
    if (index < 0 || index > lastRun) return {};  // only the used part of the table
    const RunEntry& run = RunTable[index];
    char distance[64];
    DistanceText(run, distance);
    distanceWidth = std::clamp(distanceWidth, 0, 63);

    // "%3d" with its blanks turned into zeros: 001 .. 999, and 1000 one character wider.
    char number[16];
    std::snprintf(number, sizeof number, "%3d", index + 1);
    for (int i = 0; i < 3; ++i)
        if (number[i] == ' ') number[i] = '0';

    const std::string date = BlockText(run.dateBlock);
    std::string notes = BlockText(run.notesBlock);
    if (notesLength < 0) notesLength = 0;
    if (notes.size() > static_cast<std::size_t>(notesLength)) notes.resize(notesLength);

    // A run without a distance has no pace; FormatHms shows that as "--:--:--".
    char pace[16], time[16];
    FormatHms(ShownPaceSeconds(run.seconds, run.miles), pace);
    FormatHms(run.seconds, time);

    const char kindLetter = run.kind == 0 ? 'P' : 'C';
    const char* format = "%s  %s  %s  %-*s  %s  %c  %s";
    const int length = std::snprintf(nullptr, 0, format, number, date.c_str(), pace, distanceWidth, distance,
                                     time, kindLetter, notes.c_str());
    if (length < 0) return {};
    std::string line(static_cast<std::size_t>(length), '\0');
    std::snprintf(line.data(), line.size() + 1, format, number, date.c_str(), pace, distanceWidth, distance,
                  time, kindLetter, notes.c_str());
    return line;
}

const ListHead* RunLineHeads() { return displayUnit == DISPLAY_KILOMETRES ? KILOMETRE_HEADS : MILE_HEADS; }
