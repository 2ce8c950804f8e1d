// The time-zone boundary table (generated: zone_table.cpp, by scripts/make-zone-table): a
// quadtree over the globe whose root is 48 by 24 cells and whose every cell is two
// characters from '#' to 'Z'; a cell's value either points at the four children of a
// node further down or, among the top ZONE_NAME_COUNT values, names a zone.
#pragma once

#include <cstddef>

extern const char* const ZONE_NAMES[];
extern const std::size_t ZONE_NAME_COUNT;
extern const char ZONE_TREE[];
extern const std::size_t ZONE_TREE_SIZE;
