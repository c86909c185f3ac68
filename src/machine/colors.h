// Colour values of the emulated adapter: 6-bit DAC triples as the VGA holds
// them, and the 8-bit RGB the hosts show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct Rgb666 {
    uint8_t r = 0, g = 0, b = 0;  // 0..63 each
    bool operator==(const Rgb666&) const = default;
};

struct Rgb888 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb888&) const = default;
};

// 6-bit to 8-bit the way VGA DACs are commonly shown: 63 becomes 255 and
// 42 becomes 170, so the 16 standard colours come out exact.
inline uint8_t Expand6To8(uint8_t v) {
    v &= 63;
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

inline Rgb888 ToRgb888(Rgb666 c) { return {Expand6To8(c.r), Expand6To8(c.g), Expand6To8(c.b)}; }

// The 64 colours an EGA palette register can name (bits rgbRGB).
Rgb666 EgaColor(uint8_t value);

// The 16 standard colours (CGA order: black, blue, green, cyan, red, ...).
Rgb666 StandardColor(int index);

// The VGA's default 256-entry colour table of the 256-colour modes.
const std::array<Rgb666, 256>& DefaultVgaDacs();

// The standard EGA palette register values: 0..5, 20, 7, 56..63.
const std::array<uint8_t, 16>& StandardEgaPalette();
