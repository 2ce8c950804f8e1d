// What the graph tests share: a run table filled the way the program fills it, and a
// recording device with fixed font metrics so that every coordinate is known in advance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "tests/support/run_fill.h"
#include "visuals/graph.h"

// "MM/DD/YYYY" of day `day` (1-based) of a 365-day 1994, as the program's day numbers count.
inline std::string DateOfDay(int day) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (day > lengths[month]) day -= lengths[month++];
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/1994", month + 1, day);
    return text;
}

// Character height 20 and width 12: with a drawing of 800 x 600 the layout is edge 5,
// lineWidth 4, leftMargin 120, bottomBand 60, and the plot runs from (120, 5) to (795, 540).
constexpr int TEXT_HEIGHT = 20;
constexpr int TEXT_WIDTH = 12;

struct Recording {
    HDC dc;
    explicit Recording(int w = 800, int h = 600, bool printer = false) {
        scripted::RecordingOptions options;
        options.width = w;
        options.height = h;
        options.printer = printer;
        options.textHeight = TEXT_HEIGHT;
        options.textAveWidth = TEXT_WIDTH;
        dc = scripted::CreateRecordingDC(options);
    }
    ~Recording() {
        FreeRunTable();
        lastRun = -1;
        DeleteDC(dc);
    }
    std::vector<scripted::DrawCall> Of(const std::string& op) const { return scripted::RecordedOf(dc, op); }
    // The points the line was drawn to, in order.
    std::vector<std::pair<int, int>> LinePoints() const {
        std::vector<std::pair<int, int>> points;
        for (const auto& call : Of("LineTo")) points.emplace_back(call.args[0], call.args[1]);
        return points;
    }
    // Every text drawn, with where it was drawn.
    std::vector<std::pair<std::string, std::pair<int, int>>> Texts() const {
        std::vector<std::pair<std::string, std::pair<int, int>>> texts;
        for (const auto& call : Of("TextOut")) texts.push_back({call.text, {call.args[0], call.args[1]}});
        return texts;
    }
    bool Drew(const std::string& text) const {
        for (const auto& call : Of("TextOut"))
            if (call.text == text) return true;
        return false;
    }
};

using Point = std::pair<int, int>;
using Placed = std::pair<std::string, Point>;
