// GPX: each track (trk) is one activity. Its start is the time of its first point, its
// time the span from the first to the last point, its distance the sum of the
// great-circle distances between consecutive points of each segment.
#pragma once

#include <pugixml.hpp>

#include "exchange/activity.h"

// The great-circle distance in metres between two points given in degrees (haversine,
// on a sphere of the Earth's mean radius, 6,371,008.8 m).
double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2);
// Adds the activities of the document whose root element is gpx.
void ReadGpx(const pugi::xml_node& gpx, std::vector<Activity>& activities);
