#include "machine/modes.h"

#include <array>
#include <cstddef>

namespace {

using M = ColorModel;

// Modes 0 to 29; a zero width marks a number that names no mode.
constexpr std::array<ModeInfo, 30> kModes = {{
    {0, 0, 0, 0, M::Text, 1},
    {1, 0, 0, 0, M::Text, 1},
    {2, 0, 0, 0, M::Text, 1},
    {3, 80, 25, 16, M::Text, 1},
    {4, 320, 200, 4, M::Cga4, 4},
    {5, 320, 200, 4, M::Cga4, 4},
    {6, 640, 200, 2, M::Mono2, 8},
    {7, 80, 25, 16, M::Text, 1},
    {8, 0, 0, 0, M::Text, 1},
    {9, 320, 200, 16, M::Ega16, 2},
    {10, 0, 0, 0, M::Text, 1},
    {11, 720, 348, 2, M::Mono2, 8},
    {12, 320, 200, 2, M::Mono2, 4},
    {13, 320, 200, 16, M::Ega16, 2},
    {14, 640, 200, 16, M::Ega16, 2},
    {15, 640, 350, 2, M::Mono2, 2},
    {16, 640, 350, 16, M::Ega16, 2},
    {17, 640, 480, 2, M::Mono2, 2},
    {18, 640, 480, 16, M::Vga16, 2},
    {19, 320, 200, 256, M::Vga256, 1},
    {20, 320, 200, 256, M::Vga256, 1},
    {21, 320, 400, 256, M::Vga256, 1},
    {22, 320, 240, 256, M::Vga256, 1},
    {23, 320, 480, 256, M::Vga256, 1},
    {24, 640, 400, 256, M::Vga256, 1},
    {25, 640, 480, 256, M::Vga256, 1},
    {26, 800, 600, 256, M::Vga256, 1},
    {27, 1024, 768, 256, M::Vga256, 1},
    {28, 800, 600, 16, M::Vga16, 2},
    {29, 1024, 768, 16, M::Vga16, 2},
}};

}  // namespace

const ModeInfo* FindMode(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return nullptr;
    const ModeInfo& m = kModes[static_cast<size_t>(mode)];
    return m.width > 0 ? &m : nullptr;
}

double PixelAspect(const ModeInfo& m) {
    if (IsTextMode(m)) return 1.0;
    return (4.0 * m.height) / (3.0 * m.width);
}
