#include "machine/modes.h"

#include <array>
#include <cstddef>

namespace {

using M = ColorModel;
using P = KeptPalette;
using S = SavePageSource;

constexpr ModeInfo Unknown(int mode) {
    ModeInfo m;
    m.mode = mode;
    return m;
}

// The page counts follow the memory of the cards: a 256 KB EGA/VGA and a
// 1 MB SVGA, 16 KB on CGA, 64 KB on Hercules. A VGA has no Tandy or Hercules
// modes, so 9, 11 and 12 are absent there and the substitutes take over, as
// on real cards.
constexpr ModePages kNone{};
constexpr ModePages kCgaAndUp{1, 1, 1, 1, 0};
constexpr ModePages HerculesOnly(uint8_t n) { return {0, 0, 0, 0, n}; }
constexpr ModePages EgaAndUp(uint8_t n) { return {n, n, n, 0, 0}; }
constexpr ModePages VgaAndUp(uint8_t n) { return {n, n, 0, 0, 0}; }
constexpr ModePages SvgaOnly(uint8_t n) { return {n, 0, 0, 0, 0}; }

// Modes 0 to 29. Mode 5 is 320 pixels wide but the player never treated it
// as narrow; 4, 12, 13 and 19 to 23 are. The 256-colour modes draw the bars
// in their last colour, 255. Modes 5, 17 and 19 have one page on every card,
// so their spare page is a virtual one like that of 4, 6 and the others
// whose second page may be missing; page 1 would copy nothing.
constexpr std::array<ModeInfo, 30> BuildModes() {
    std::array<ModeInfo, 30> t = {{
        // mode, width, height, colours, model, pixels per byte, pages,
        // narrow, ROM line pitch, ROM font height, bar colour, kept palette,
        // spare page, substitute
        Unknown(0),
        Unknown(1),
        Unknown(2),
        {3, 80, 25, 16, M::Text, 1, kCgaAndUp, false, 10, 8, 15, P::None, S::SecondPage, 7},
        {4, 320, 200, 4, M::Cga4, 4, kCgaAndUp, true, 10, 8, 15, P::None, S::VirtualPage, -1},
        {5, 320, 200, 4, M::Cga4, 4, kCgaAndUp, false, 10, 8, 15, P::None, S::VirtualPage, -1},
        {6, 640, 200, 2, M::Mono2, 8, kCgaAndUp, false, 10, 8, 15, P::None, S::VirtualPage, -1},
        {7, 80, 25, 16, M::Text, 1, HerculesOnly(1), false, 10, 8, 15, P::None, S::SecondPage, -1},
        Unknown(8),
        {9, 320, 200, 16, M::Ega16, 2, kNone, false, 10, 8, 15, P::None, S::SecondPage, 4},
        Unknown(10),
        {11, 720, 348, 2, M::Mono2, 8, HerculesOnly(2), false, 10, 14, 15, P::None, S::SecondPage, 16},
        {12, 320, 200, 2, M::Mono2, 4, HerculesOnly(2), true, 10, 8, 15, P::None, S::SecondPage, 4},
        {13, 320, 200, 16, M::Ega16, 2, EgaAndUp(8), true, 10, 8, 15, P::None, S::SecondPage, 4},
        {14, 640, 200, 16, M::Ega16, 2, EgaAndUp(4), false, 10, 8, 15, P::EgaRegisters, S::SecondPage, 6},
        {15, 640, 350, 2, M::Mono2, 2, EgaAndUp(2), false, 15, 14, 15, P::None, S::SecondPage, 6},
        {16, 640, 350, 16, M::Ega16, 2, EgaAndUp(2), false, 15, 14, 15, P::EgaRegisters, S::SecondPage, 6},
        {17, 640, 480, 2, M::Mono2, 2, VgaAndUp(1), false, 18, 16, 15, P::None, S::SecondPageIfThere, 16},
        {18, 640, 480, 16, M::Vga16, 2, VgaAndUp(1), false, 18, 16, 15, P::Dacs16, S::SecondPageIfThere, 16},
        {19, 320, 200, 256, M::Vga256, 1, VgaAndUp(1), true, 10, 8, 255, P::Dacs256, S::SecondPageIfThere, 4},
        {20, 320, 200, 256, M::Vga256, 1, VgaAndUp(4), true, 10, 8, 255, P::Dacs256, S::SecondPage, 4},
        {21, 320, 400, 256, M::Vga256, 1, VgaAndUp(2), true, 18, 16, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {22, 320, 240, 256, M::Vga256, 1, VgaAndUp(3), true, 10, 8, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {23, 320, 480, 256, M::Vga256, 1, VgaAndUp(1), true, 18, 16, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {24, 640, 400, 256, M::Vga256, 1, SvgaOnly(4), false, 15, 14, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {25, 640, 480, 256, M::Vga256, 1, SvgaOnly(3), false, 18, 16, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {26, 800, 600, 256, M::Vga256, 1, SvgaOnly(2), false, 18, 16, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {27, 1024, 768, 256, M::Vga256, 1, SvgaOnly(1), false, 18, 16, 255, P::Dacs256, S::SecondPageIfThere, -1},
        {28, 800, 600, 16, M::Vga16, 2, SvgaOnly(4), false, 18, 16, 15, P::Dacs16, S::SecondPageIfThere, -1},
        {29, 1024, 768, 16, M::Vga16, 2, SvgaOnly(2), false, 18, 16, 15, P::Dacs16, S::SecondPageIfThere, -1},
    }};
    // The monochrome EGA mode exists wherever the colour one does, and is
    // judged by it.
    t[15].testedOn = 16;
    // 640 x 200 in two colours still shows a 640 x 200 picture.
    t[14].fallbackCountsAsSuccess = true;
    // The Hercules graphics mode: only the text modes may follow it, and its
    // characters sit 9 pixels apart, as wide as the monochrome text cells
    // (the ninth column is not drawn).
    t[11].onlyTextModesFollow = true;
    t[11].romCharPitch = 9;
    t[4].cgaPaletteOnSet = 1;
    // Effects: the extended VGA modes copy blocks through memory (the
    // 640 x 400 one still copies through page 1 but animates through
    // memory); the planar and monochrome page sprites are cut to bytes of 8
    // pixels; the palette fade leaves the CGA, Hercules and EGA graphics
    // modes alone, and dims only the 16 colour registers of the 640 x 480
    // 16-colour mode.
    for (int m = 25; m < 30; ++m) t[static_cast<size_t>(m)].blockCopiesThroughPage = false;
    for (int m = 24; m < 30; ++m) t[static_cast<size_t>(m)].animationThroughPage = false;
    for (int m : {11, 14, 16, 19}) t[static_cast<size_t>(m)].animationFlipsPages = true;
    for (int m : {12, 13, 14, 15, 16, 17, 18, 28, 29}) t[static_cast<size_t>(m)].spritesByteWide = true;
    for (int m : {4, 6, 11, 12, 13, 14, 15, 16, 17}) t[static_cast<size_t>(m)].fadedColors = 0;
    t[18].fadedColors = 16;
    // The puzzle: four rows of 87 pixels fill 348 of the 350 rows of mode
    // 16; the CGA four-colour and the 256-colour VGA modes get a heavier
    // highlight; the modes of 200 rows, Hercules and the 256-colour VGA
    // modes a scramble of four passes.
    t[16].puzzleBoardMaxY = 347;
    for (int m : {4, 5, 19, 20, 21, 22, 23}) t[static_cast<size_t>(m)].puzzleHighlightDepth = 2;
    for (int m : {4, 5, 6, 11, 12, 13, 14, 19, 20, 21, 22, 23}) t[static_cast<size_t>(m)].puzzleShufflePasses = 4;
    return t;
}

constexpr std::array<ModeInfo, 30> kModes = BuildModes();

constexpr ModeInfo kUnknownMode = Unknown(-1);

}  // namespace

const ModeInfo* FindMode(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return nullptr;
    const ModeInfo& m = kModes[static_cast<size_t>(mode)];
    return m.width > 0 ? &m : nullptr;
}

const ModeInfo& ModeFacts(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return kUnknownMode;
    return kModes[static_cast<size_t>(mode)];
}

AspectFraction PixelAspectFraction(const ModeInfo& m) {
    if (IsTextMode(m) || m.width <= 0) return {};
    return FourByThreeAspect(m.width, m.height);
}
