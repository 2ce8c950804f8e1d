// GPX: each track (trk) is one activity. Its start is the time of its first point, its
// time the span from the first to the last point, its distance the sum of the
// great-circle distances between consecutive points of each segment.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "exchange/readers/activity.h"

// Hands each track of the document whose root element is gpx to take, until it returns false.
void ReadGpx(const pugi::xml_node& gpx, const ActivitySink& take);

// The tracks of the GPX document in text, as ReadGpx reads them from its tree, read in one
// pass with no tree (xml_scan.h); none when the pass gives the document up, for the tree to
// read: that is no failure of the document.
std::optional<std::vector<Activity>> ScanGpx(std::string_view text);
