// The picture generator's parts: every picture of the program is drawn here from code, so
// the pictures can be remade and changed like any other source.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <string>
#include <vector>

// A picture with a colour table: what a 1-, 4- or 8-bit bitmap resource holds.
struct IndexedPicture {
    int width = 0, height = 0, bits = 8;
    std::vector<QRgb> colours;         // as many as the depth allows, or fewer
    std::vector<std::uint8_t> pixels;  // one index per pixel, rows from the top
};

// The three background tiles: seamless, dark and quiet.
IndexedPicture MakeTile256();  // 64 x 64, 8 bits
IndexedPicture MakeTile16();   // 96 x 97, 4 bits
IndexedPicture MakeTile2();    // 17 x 17, 1 bit

// The About box logo, 204 x 75 in 16 colours.
IndexedPicture MakeLogo();

// An icon drawn at any size (32 for the resources, more for the desktop), ARGB32.
QImage DrawIcon(const std::string& name, int size);
extern const char* const kIconNames[5];

// The picture as a bitmap resource: header, colour table and padded rows from the bottom.
std::vector<std::uint8_t> DibBytes(const IndexedPicture& picture);
// The picture as an ordinary image, to look at.
QImage ToImage(const IndexedPicture& picture);
// A full-colour image reduced to at most `colours` colours chosen from its own pixels.
IndexedPicture Quantize(const QImage& image, int colours, int bits);
