// The adapter's ROM fonts: 8 x 8, 8 x 14 and 8 x 16 pixels, all 256 codes
// of code page 437. Each glyph is `height` bytes, top row first, bit 7 the
// leftmost pixel.
#pragma once

#include <cstdint>

// The glyph of `ch` in the font of `height` (8, 14 or 16; any other height
// gives the 8 x 8 font).
const uint8_t* RomGlyph(int height, uint8_t ch);
