// Haversine distances. A one-hour track has 3,600 points; calling sin, cos and asin for
// each step costs several times what parsing the file does, so the steps of a path take
// the series below, which need no call at all and are exact for the tiny angles of a step.
#include "exchange/readers/great_circle.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;
// Below this angle (radians) the series below are exact to the last bit of a double: the
// first term left out is smaller than 1e-20 of the result.
constexpr double SMALL = 0.01;
constexpr int CARRY_LIMIT = 256;

// The helpers below are written into each step: a track adds one for each of its points,
// and a call apiece cost as much again as their arithmetic.

// sin x = x - x^3/6 + x^5/120 - x^7/5040 for |x| <= SMALL (the reciprocals' rounding
// touches only the correction terms, which are below 2e-5 of the result).
[[gnu::always_inline]] inline double SmallSin(double x) {
    const double x2 = x * x;
    return x * (1 - x2 * (1.0 / 6) * (1 - x2 * (1.0 / 20) * (1 - x2 * (1.0 / 42))));
}

// asin y = y + y^3/6 + 3y^5/40 + 15y^7/336 for 0 <= y <= SMALL.
[[gnu::always_inline]] inline double SmallAsin(double y) {
    const double y2 = y * y;
    return y * (1 + y2 * (1.0 / 6 + y2 * (3.0 / 40 + y2 * (15.0 / 336))));
}

// The sine of half an angle given in degrees; a difference of longitudes is first brought
// into [-180, 180], where it loses no bits to the radians near pi.
[[gnu::always_inline]] inline double HalfSin(double degrees) {
    const double half = degrees * RADIANS_PER_DEGREE / 2;
    return std::fabs(half) <= SMALL ? SmallSin(half) : std::sin(half);
}

[[gnu::always_inline]] inline double Wrapped(double degrees) {
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

[[gnu::always_inline]] inline double Chord(double sinHalfPhi, double cosProduct, double sinHalfLambda) {
    double a = sinHalfPhi * sinHalfPhi + cosProduct * sinHalfLambda * sinHalfLambda;
    // Rounding may carry a a hair outside [0, 1]; plain comparisons, since fmin and fmax
    // are calls into the maths library.
    a = a < 0 ? 0 : a > 1 ? 1 : a;
    const double y = std::sqrt(a);
    return 2 * EARTH_RADIUS_METRES * (y <= SMALL ? SmallAsin(y) : std::asin(y));
}

}  // namespace

double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2) {
    const double sinHalfPhi = std::sin((lat2 - lat1) * RADIANS_PER_DEGREE / 2);
    const double sinHalfLambda = std::sin(Wrapped(lon2 - lon1) * RADIANS_PER_DEGREE / 2);
    return Chord(sinHalfPhi, std::cos(lat1 * RADIANS_PER_DEGREE) * std::cos(lat2 * RADIANS_PER_DEGREE),
                 sinHalfLambda);
}

void PathLength::Place(double lat) {
    lat_ = lat;
    sinPhi_ = std::sin(lat * RADIANS_PER_DEGREE);
    cosPhi_ = std::cos(lat * RADIANS_PER_DEGREE);
    carried_ = 0;
}

void PathLength::Walk() {
    for (int i = 0; i < count_; ++i) {
        const double lat = waiting_[i].lat, lon = waiting_[i].lon;
        if (!placed_) {
            Place(lat);
            lon_ = lon;
            placed_ = true;
            continue;
        }
        const double step = (lat - lat_) * RADIANS_PER_DEGREE;
        const double sinHalfPhi = HalfSin(lat - lat_);
        const double sinHalfLambda = HalfSin(Wrapped(lon - lon_));
        const double cosPhi1 = cosPhi_;
        if (std::fabs(step) <= SMALL && ++carried_ < CARRY_LIMIT) {
            // The new latitude's sine and cosine from the old ones and the step.
            const double sinStep = SmallSin(step), cosStep = 1 - 2 * sinHalfPhi * sinHalfPhi;
            const double sinPhi = sinPhi_ * cosStep + cosPhi_ * sinStep;
            cosPhi_ = cosPhi_ * cosStep - sinPhi_ * sinStep;
            sinPhi_ = sinPhi;
            lat_ = lat;
        } else {
            Place(lat);
        }
        lon_ = lon;
        metres_ += Chord(sinHalfPhi, cosPhi1 * cosPhi_, sinHalfLambda);
    }
    count_ = 0;
}
