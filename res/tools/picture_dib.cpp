// Indexed pictures written as bitmap resources, shown as images, and reduced from full colour.
#include <algorithm>
#include <array>
#include <cmath>

#include "pictures.h"

namespace {

// Writes the low byte first, the little-endian order the bitmap header and colour table fields
// use.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> DibBytes(const IndexedPicture& p) {
    // Each row is padded to a multiple of 4 bytes: width 17 at 1 bit gives (17+31)/32*4 = 4 bytes,
    // and width 96 at 4 bits gives 48.
    const int stride = ((p.width * p.bits + 31) / 32) * 4;
    std::vector<std::uint8_t> out;
    // The 40-byte info header follows: width, height, one plane, bit depth, no compression, image
    // size, resolution, colours used and zero important colours.
    Put32(out, 40);
    Put32(out, p.width);
    Put32(out, p.height);  // positive: rows from the bottom
    Put16(out, 1);
    Put16(out, p.bits);
    Put32(out, 0);  // BI_RGB
    Put32(out, stride * p.height);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(p.colours.size()));
    Put32(out, 0);
    // Colour table entries are stored blue, green, red, then a zero byte.
    for (QRgb c : p.colours) {
        out.push_back(qBlue(c));
        out.push_back(qGreen(c));
        out.push_back(qRed(c));
        out.push_back(0);
    }
    for (int y = p.height - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        // Zero-filling the new row lets the 4- and 1-bit cases OR packed indices into it; the
        // padding stays zero.
        out.resize(row + stride, 0);
        for (int x = 0; x < p.width; ++x) {
            unsigned v = p.pixels[y * p.width + x];
            if (p.bits == 8) out[row + x] = v;
            // Even x goes to the high nibble, so x = 3 lands in the low nibble of byte 1.
            if (p.bits == 4) out[row + x / 2] |= v << (x % 2 ? 0 : 4);
            if (p.bits == 1) out[row + x / 8] |= v << (7 - x % 8);
        }
    }
    return out;
}

QImage ToImage(const IndexedPicture& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) image.setPixel(x, y, p.colours[p.pixels[y * p.width + x]]);
    return image;
}

// k-means over the picture's own colours, started from colours spread by brightness, so the
// result is the same at every run.
IndexedPicture Quantize(const QImage& source, int colours, int bits) {
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<std::array<double, 3>> px;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = image.pixel(x, y);
            px.push_back({double(qRed(c)), double(qGreen(c)), double(qBlue(c))});
        }
    auto luma = [](const std::array<double, 3>& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; };
    std::vector<std::array<double, 3>> sorted = px;
    // The stable sort keeps scan order among equal brightness, which keeps the starting centres
    // the same at every run.
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto& a, auto& b) { return luma(a) < luma(b); });
    std::vector<std::array<double, 3>> centre(colours);
    // Centres are spread evenly through the sorted pixels: 16 colours over 100 pixels put centre 1
    // at 99*1/15 = 6; one colour takes index 0.
    for (int k = 0; k < colours; ++k) centre[k] = sorted[(sorted.size() - 1) * k / std::max(1, colours - 1)];
    std::vector<int> owner(px.size(), 0);
    auto nearest = [&](const std::array<double, 3>& c) {
        int best = 0;
        double bestD = 1e30;
        for (int k = 0; k < colours; ++k) {
            double d = 0;
            for (int i = 0; i < 3; ++i) d += (c[i] - centre[k][i]) * (c[i] - centre[k][i]);
            // Strict comparison gives a tie to the lower index.
            if (d < bestD) bestD = d, best = k;
        }
        return best;
    };
    for (int round = 0; round < 30; ++round) {
        std::vector<std::array<double, 4>> sum(colours, {0, 0, 0, 0});
        for (std::size_t i = 0; i < px.size(); ++i) {
            owner[i] = nearest(px[i]);
            for (int c = 0; c < 3; ++c) sum[owner[i]][c] += px[i][c];
            sum[owner[i]][3] += 1;
        }
        for (int k = 0; k < colours; ++k)
            if (sum[k][3] > 0)
                for (int c = 0; c < 3; ++c) centre[k][c] = sum[k][c] / sum[k][3];
    }
    IndexedPicture out;
    out.width = image.width();
    out.height = image.height();
    out.bits = bits;
    for (auto& c : centre)
        out.colours.push_back(qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2]))));
    // Pixels are assigned again because owner still holds the matches from before the last centre
    // update.
    for (std::size_t i = 0; i < px.size(); ++i)
        out.pixels.push_back(static_cast<std::uint8_t>(nearest(px[i])));
    return out;
}
