// GPX: each track (trk) is one activity. Its start is the time of its first point, its
// time the span from the first to the last point, its distance the sum of the
// great-circle distances between consecutive points of each segment.
#pragma once

#include <pugixml.hpp>

#include "exchange/readers/activity.h"

// Hands each track of the document whose root element is gpx to take, until it returns false.
void ReadGpx(const pugi::xml_node& gpx, const ActivitySink& take);
