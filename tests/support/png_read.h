// Reading the indexed PNGs that snapshots and screenshots write, for tests:
// the colour index of every pixel and the palette behind them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/colors.h"

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;   // width * height, row by row
    std::vector<Rgb888> palette;
};

// Reads an 8-bit (or packed 1/2/4-bit) palette PNG. Returns false with
// `error` set for a missing file, a broken one or one without a palette.
bool ReadIndexedPng(const std::string& path, PngImage& image, std::string& error);

// The colour index at (x, y); 0 outside the picture.
uint8_t IndexAt(const PngImage& image, int x, int y);

// The colour at (x, y) through the palette; black outside the picture or
// for an index the palette lacks.
Rgb888 ColorAt(const PngImage& image, int x, int y);
