// The video modes of the emulated display adapter, by the kit's mode number.
//
// One table describes every mode: its resolution, colours, how pixels are
// shown (the colour model) and the shape of a pixel on a 4:3 monitor. Which
// modes an adapter kind offers, and with how many pages, is decided by
// AdapterKind (adapter_kind.h).
#pragma once

#include <cstdint>

// How a stored pixel value becomes a colour on the screen.
enum class ColorModel : uint8_t {
    Text,     // 80 x 25 character cells, attribute colours
    Cga4,     // 4 colours from the selected CGA palette
    Mono2,    // 2 colours: black and white (CGA 640 x 200, Hercules, EGA/VGA mono)
    Ega16,    // 16 colours through the palette registers to the DAC (EGA-compatible)
    Vga16,    // 16 colours through identity palette registers to DAC 0..15
    Vga256,   // 256 colours straight to the DAC
};

struct ModeInfo {
    int mode = 0;
    int width = 0;           // pixels (text modes: character columns)
    int height = 0;          // pixels (text modes: character rows)
    int colors = 0;          // number of distinct pixel values
    ColorModel model = ColorModel::Text;
    int pixelsPerByte = 1;   // packed image format: the BytesPerRow divisor
};

// The mode's entry, or nullptr for a number the kit does not know.
const ModeInfo* FindMode(int mode);

inline bool IsTextMode(const ModeInfo& m) { return m.model == ColorModel::Text; }

// Width over height of one pixel as seen on a 4:3 monitor (640 x 480 is 1,
// 640 x 200 pixels are tall: 0.41...). Circles scale their vertical radius by it.
double PixelAspect(const ModeInfo& m);

// Mask applied to colour values written to the mode's memory.
inline uint8_t ColorMask(const ModeInfo& m) { return static_cast<uint8_t>(m.colors - 1); }
