// Great-circle distances: known arcs, and a path of many short steps measured without the
// maths library agrees with summing the plain haversine of every step.
#include "exchange/readers/great_circle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

// One degree of arc on the sphere of radius 6,371,008.8 m: 6,371,008.8 x pi / 180, worked by
// hand (a mistyped radius in the code must not move the expected value with it).
constexpr double DEGREE_METRES = 111195.080233533;

TEST(GreatCircle, KnownArcs) {
    EXPECT_NEAR(GreatCircleMetres(0, 0, 1, 0), DEGREE_METRES, 1e-6);
    EXPECT_NEAR(GreatCircleMetres(0, 0, 0, 1), DEGREE_METRES, 1e-6);  // along the equator
    EXPECT_NEAR(GreatCircleMetres(0, 0, 0, 180), 180 * DEGREE_METRES, 1e-3);
    EXPECT_NEAR(GreatCircleMetres(-90, 0, 90, 0), 180 * DEGREE_METRES, 1e-3);
    EXPECT_NEAR(GreatCircleMetres(60, 179.5, 60, -179.5), DEGREE_METRES / 2, 1.0);  // across the date line
    EXPECT_EQ(GreatCircleMetres(48.1, 11.5, 48.1, 11.5), 0);
}

TEST(GreatCircle, APathAgreesWithTheSumOfItsSteps) {
    struct Walk {
        const char* what;
        double lat, lon, step;  // degrees, the largest step of either coordinate
        int points;
    } walks[] = {
        {"a run at a point a second", 48.137, 11.575, 3e-5, 20000},
        {"near the pole", 89.99, 0, 1e-5, 5000},
        {"across the date line", -33.9, 179.999, 2e-5, 3000},
        {"long steps, taken by the library", 10, 10, 3, 500},
        {"a mix of both", 0, 0, 0.8, 3000},
    };
    std::mt19937 random(7);
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.what);
        std::uniform_real_distribution<double> move(-w.step, w.step);
        PathLength path;
        double lat = w.lat, lon = w.lon, sum = 0;
        path.Add(lat, lon);
        for (int i = 1; i < w.points; ++i) {
            const double nextLat = std::clamp(lat + move(random), -90.0, 90.0);
            double nextLon = lon + move(random);
            if (nextLon > 180) nextLon -= 360;
            if (nextLon < -180) nextLon += 360;
            sum += GreatCircleMetres(lat, lon, nextLat, nextLon);
            path.Add(nextLat, nextLon);
            lat = nextLat;
            lon = nextLon;
        }
        EXPECT_NEAR(path.Metres(), sum, sum * 1e-12);
    }
}

TEST(GreatCircle, ABreakStartsAnewPath) {
    PathLength path;
    path.Add(0, 0);
    path.Add(1, 0);
    path.Break();
    path.Add(10, 0);
    path.Add(11, 0);
    EXPECT_NEAR(path.Metres(), 2 * DEGREE_METRES, 1e-6);
}

// The points are walked in batches: reading the length midway, a break or a fresh start at
// any count of points must give what one plain walk gives.
TEST(GreatCircle, TheLengthIsTheSameWhereverItIsRead) {
    const auto place = [](int i) { return std::pair{48.137 + 3e-5 * i, 11.575 + 2e-5 * (i % 7)}; };
    for (int points : {1, 63, 64, 65, 200}) {
        SCOPED_TRACE(points);
        PathLength once;
        for (int i = 0; i < points; ++i) once.Add(place(i).first, place(i).second);
        PathLength read;
        for (int i = 0; i < points; ++i) {
            read.Add(place(i).first, place(i).second);
            if (i % 5 == 0) read.Metres();
        }
        EXPECT_EQ(read.Metres(), once.Metres());

        // What was added before a fresh start counts for nothing, nor does the place it
        // ended at.
        PathLength cleared;
        for (int i = 0; i < points; ++i) cleared.Add(10, 10 + i);
        cleared.Clear();
        for (int i = 0; i < points; ++i) cleared.Add(place(i).first, place(i).second);
        EXPECT_EQ(cleared.Metres(), once.Metres());

        // A break before the last point leaves out exactly the step to it.
        PathLength broken;
        for (int i = 0; i + 1 < points; ++i) broken.Add(place(i).first, place(i).second);
        const double before = broken.Metres();
        broken.Break();
        broken.Add(place(points - 1).first, place(points - 1).second);
        EXPECT_EQ(broken.Metres(), before);
    }
}

}  // namespace
