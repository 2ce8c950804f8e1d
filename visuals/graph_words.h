// The graph of the main window in words, for a screen reader: which graph it is, the runs
// and dates it covers, and the range of what it plots.
#pragma once

#include <cstdint>
#include <string>

std::string GraphName(std::uint8_t graphKind);
std::string DescribeGraph(std::uint8_t graphKind);
