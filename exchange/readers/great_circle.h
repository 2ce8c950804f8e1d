// Great-circle distances by the haversine formula, on a sphere of the Earth's mean radius
// (6,371,008.8 m): one pair of points, and the length of a path of many points.
#pragma once

constexpr double EARTH_RADIUS_METRES = 6371008.8;

// The distance in metres between two points given in degrees.
double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2);

// The length of a path, point by point. The same haversine as GreatCircleMetres, worked
// out for the short steps of a track (a point a second is a few metres) without a call to
// the maths library per step: the sines of tiny angles and the arc sine of a tiny chord by
// their series, which are exact to the last bit there, and the latitude's sine and cosine
// carried from point to point by the angle-sum rule, taken afresh every 256 points and
// after any long step. It agrees with summing GreatCircleMetres to a relative 1e-12.
// Both take differences of coordinates in degrees, where they are exact, before radians.
class PathLength {
public:
    // Adds the step from the last point (none at first) to this one, in degrees.
    void Add(double lat, double lon);
    // Starts a new path (a new segment of a track): no step joins the next point to the last.
    void Break() { placed_ = false; }
    double Metres() const { return metres_; }

private:
    void Place(double lat);
    bool placed_ = false;
    int carried_ = 0;  // steps since the sine and cosine were last taken afresh
    double lat_ = 0, lon_ = 0, sinPhi_ = 0, cosPhi_ = 1;  // degrees; of the latitude
    double metres_ = 0;
};
