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
    PathLength() {}  // the points waiting are left unset until added
    PathLength(const PathLength&) = delete;
    PathLength& operator=(const PathLength&) = delete;

    // Adds the step from the last point (none at first) to this one, in degrees.
    void Add(double lat, double lon) {
        waiting_[count_] = {lat, lon};
        if (++count_ == BATCH) Walk();
    }
    // Starts a new path (a new segment of a track): no step joins the next point to the last.
    void Break() {
        Walk();
        placed_ = false;
    }
    // Starts over: no point, no length.
    void Clear() {
        count_ = 0;
        placed_ = false;
        metres_ = 0;
    }
    double Metres() {
        Walk();
        return metres_;
    }

private:
    // The points are walked in batches, once a batch has come: a step's arithmetic is a
    // long chain of dependent multiplications and a square root, which the processor
    // overlaps with the next steps' in a loop of steps alone, but cannot overlap with the
    // reading of the file around each point.
    static constexpr int BATCH = 64;
    struct Point {
        double lat, lon;
    };
    void Walk();
    void Place(double lat);
    Point waiting_[BATCH];
    int count_ = 0;
    bool placed_ = false;
    int carried_ = 0;  // steps since the sine and cosine were last taken afresh
    double lat_ = 0, lon_ = 0, sinPhi_ = 0, cosPhi_ = 1;  // degrees; of the latitude
    double metres_ = 0;
};
