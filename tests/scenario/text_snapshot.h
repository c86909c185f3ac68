// A snapshot of a text screen read back as the viewer sees it: for each of
// the 80 x 25 cells, the character whose ROM-font glyph the pixels show and
// the colours it is drawn in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/png_read.h"

struct SeenCell {
    int ch = -1;      // -1: no glyph of the font matches the pixels
    int fg = -1;      // -1 for a blank cell, whose ink shows nowhere
    int bg = -1;
};

using SeenScreen = std::array<SeenCell, 80 * 25>;

// Reads every cell of a text-mode snapshot (8 pixels wide, height / 25
// high). A cell of one colour reads as a blank on that background. The
// text cursor's lines, drawn in the ink's colour, are allowed for.
SeenScreen ReadTextScreen(const PngImage& image);

// The cell at 1-based (column, row).
const SeenCell& SeenAt(const SeenScreen& screen, int column, int row);

// The characters of `count` cells from (column, row); '?' where no glyph
// matches.
std::string SeenText(const SeenScreen& screen, int column, int row, int count);
