// Small PCX and GIF files made for the scenario tests: a picture whose
// pixels and palette are known, so a snapshot tells where it landed and
// which palette the screen got.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/colors.h"

struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;        // width * height colour indices
    std::array<Rgb888, 256> palette{};  // the first 16 used by 16-colour files
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// A 40 x 30 picture of 16 colours in 5-pixel squares, whose palette is the
// default 16 colours in reverse order (colour i looks like default colour
// 15 - i), every component one the 64-colour EGA palette can show.
TestPicture SixteenColourPicture();

// A PCX file of four 1-bit planes with the palette in its header, stored
// at (storedX, storedY).
std::string FourPlanePcx(const TestPicture& picture, int storedX, int storedY);
// A GIF file with a global colour table of 16 entries.
std::string SixteenColourGif(const TestPicture& picture);
