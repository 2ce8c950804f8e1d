// The Years Graph's lines: the distance run since New Year, day by day, one line per year
// of the log. The log's reading (years/) fills them before the graph is drawn, on the
// screen or on paper; the graph itself only draws what it is given.
#pragma once

#include <cstdint>
#include <vector>

constexpr int YEAR_DAYS = 365;  // the program's day numbers count years of 365 days
// The graph's number among the graphs (currentGraph).
constexpr std::uint8_t YEARS_GRAPH = 4;

struct YearsGraphLine {
    int year;
    bool open;                   // the open database's year: drawn heaviest
    int lastDay;                 // the day of its last run, 1..365; the line ends there
    float miles[YEAR_DAYS + 1];  // stored miles run by the end of each day; [0] is New Year's 0
};

extern std::vector<YearsGraphLine> yearsGraphLines;
