// The background tiles: a dark slate-teal grain that repeats without a seam. Every tile is
// a sum of waves whose frequencies are whole numbers of cycles across the tile, so its
// right edge runs on into its left and its bottom into its top, whatever its size.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pictures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small fixed generator: the same tiles at every build.
struct Lcg {
    std::uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() * (hi - lo + 1)) % (hi - lo + 1); }
};

// A field in 0..1 over the tile: mostly fine grain, a little soft cloud, a faint diagonal
// weave. Low frequencies are kept weak so that no blotch marks the tile's repeat.
std::vector<double> Grain(int w, int h, std::uint32_t seed) {
    struct Wave {
        int fx, fy;
        double amplitude, phase;
    };
    Lcg rng{seed};
    std::vector<Wave> waves;
    for (int i = 0; i < 90; ++i) {
        int fx = rng.Range(-w / 6, w / 6), fy = rng.Range(-h / 6, h / 6);
        double f = std::hypot(fx, fy);
        if (f < 1.5) continue;
        waves.push_back({fx, fy, 1.0 / std::pow(f, 0.8), rng.Next() * 2 * kPi});
    }
    for (int i = 0; i < 6; ++i) {  // soft cloud
        int fx = rng.Range(-2, 2), fy = rng.Range(-2, 2);
        if (fx == 0 && fy == 0) continue;
        waves.push_back({fx, fy, 0.35, rng.Next() * 2 * kPi});
    }
    std::vector<double> v(w * h, 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double s = 0;
            for (const Wave& k : waves)
                s +=
                    k.amplitude * std::cos(2 * kPi * (k.fx * double(x) / w + k.fy * double(y) / h) + k.phase);
            v[y * w + x] = s;
        }
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    double a = *lo, b = *hi;
    for (double& e : v) e = (e - a) / (b - a);
    return v;
}

// From the darkest to the lightest shade of the tiles: deep blue-black to dark teal.
QRgb Shade(double t) {
    const double dark[3] = {8, 18, 28}, light[3] = {22, 54, 60};
    auto mix = [&](int i) { return int(std::lround(dark[i] + (light[i] - dark[i]) * t)); };
    return qRgb(mix(0), mix(1), mix(2));
}

IndexedPicture Levels(int w, int h, int bits, int levels, std::uint32_t seed) {
    IndexedPicture p;
    p.width = w;
    p.height = h;
    p.bits = bits;
    for (int i = 0; i < levels; ++i) p.colours.push_back(Shade(i / double(levels - 1)));
    for (double e : Grain(w, h, seed)) {
        // A gentle curve keeps most of the tile near its darker middle.
        double t = std::pow(e, 1.35);
        p.pixels.push_back(
            static_cast<std::uint8_t>(std::clamp(int(std::lround(t * (levels - 1))), 0, levels - 1)));
    }
    return p;
}

}  // namespace

IndexedPicture MakeTile256() { return Levels(64, 64, 8, 256, 0x5EED0256u); }

IndexedPicture MakeTile16() { return Levels(96, 97, 4, 16, 0x5EED0016u); }

// Two colours only: black with a sparse teal stipple where the grain is lightest.
IndexedPicture MakeTile2() {
    IndexedPicture p;
    p.width = p.height = 17;
    p.bits = 1;
    p.colours = {qRgb(0, 0, 0), Shade(0.55)};
    std::vector<double> g = Grain(17, 17, 0x5EED0002u);
    std::vector<double> sorted = g;
    std::sort(sorted.begin(), sorted.end());
    double cut = sorted[sorted.size() * 80 / 100];  // a fifth of the pixels lit
    for (double e : g) p.pixels.push_back(e > cut ? 1 : 0);
    return p;
}
