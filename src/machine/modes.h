// The video modes of the emulated display adapter, by the kit's mode number.
//
// One table holds everything any layer knows about a mode: its resolution
// and colours, how pixels are shown (the colour model), the pages each
// adapter kind has of it, the packed image format, the ROM font, the colours
// and palette the display layer keeps, its spare page and its substitute.
// Every layer reads it; none tests mode numbers on its own.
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

// The palette the display layer saves when the mode is set and puts back at
// every screen start; it is also the one a screen may change.
enum class KeptPalette : uint8_t {
    None,
    EgaRegisters,  // the 16 palette registers (EGA modes 14 and 16)
    Dacs16,        // the first 16 DAC entries (16-colour VGA and SVGA modes)
    Dacs256,       // all 256 DAC entries (256-colour modes)
};

// Where the display layer finds its spare page for flicker-free redrawing.
enum class SavePageSource : uint8_t {
    SecondPage,         // the adapter's page 1 always serves
    SecondPageIfThere,  // page 1 when the adapter has two pages of the mode, else virtual page 63
    VirtualPage,        // always virtual page 63: page 1 is missing or too small
};

// Pages of the mode on each adapter kind; 0 when the kind cannot show it.
struct ModePages {
    uint8_t svga = 0, vga = 0, ega = 0, cga = 0, hercules = 0;
};

struct ModeInfo {
    int mode = 0;
    int width = 0;           // pixels (text modes: character columns); 0: no such mode
    int height = 0;          // pixels (text modes: character rows)
    int colors = 0;          // number of distinct pixel values
    ColorModel model = ColorModel::Text;
    int pixelsPerByte = 1;   // packed image format: the BytesPerRow divisor
    ModePages pages;
    bool narrowScreen = false;   // 320 pixels wide, shorter texts are used (not mode 5)
    uint8_t romLineHeight = 10;  // line pitch of built-in-font text in bars and dialogs
    uint8_t romFontHeight = 8;   // rows of the ROM font the kit draws with
    uint8_t barColor = 15;       // BarColor after a mode change (255 in the 256-colour modes)
    KeptPalette palette = KeptPalette::None;
    SavePageSource savePage = SavePageSource::SecondPage;
    int8_t fallback = -1;        // substitute when the adapter lacks the mode; -1 none

    // Rarer facts, each true of one or two modes.
    int8_t testedOn = -1;        // availability is judged by this mode; -1: by the mode itself
    bool fallbackCountsAsSuccess = false;  // its substitute is close enough to report success
    bool onlyTextModesFollow = false;      // once set, only a text mode may be chosen next
    int8_t cgaPaletteOnSet = -1;           // CGA palette selected when the mode is set; -1 none
    uint8_t romCharPitch = 8;              // pixels from one ROM-font character to the next

    // How the block effects of screen files work in the mode.
    bool blockCopiesThroughPage = true;  // a copy with a transparent colour goes through page 1
    bool animationThroughPage = true;    // so does an animation with one
    bool animationFlipsPages = false;    // the memory animation draws on page 1, shown whole each step
    bool spritesByteWide = false;        // a sprite on page 1 is a whole number of 8-pixel bytes wide
    uint16_t fadedColors = 256;          // colour registers the palette fade dims; 0: no fade at all

    // How the puzzle cuts and shows the screen in the mode.
    int16_t puzzleBoardMaxY = -1;        // last row of the board; -1: the screen's last row
    uint8_t puzzleHighlightDepth = 1;    // box depth of the selection highlight (2: drawn one pixel further out)
    uint8_t puzzleShufflePasses = 1;     // passes of the scramble over all 32 cells
};

// The mode's entry, or nullptr for a number the kit does not know.
const ModeInfo* FindMode(int mode);

// The mode's entry; a number that names no mode gets the defaults above:
// no text mode, not narrow, ROM font 8 with a line pitch of 10, nothing
// kept, divisor 1, no substitute.
const ModeInfo& ModeFacts(int mode);

// A number that names no mode is no text mode either.
inline bool IsTextMode(const ModeInfo& m) { return m.model == ColorModel::Text && m.width > 0; }
inline bool IsTextMode(int mode) { return IsTextMode(ModeFacts(mode)); }

// The two-colour modes, where colours 8 and up show white.
inline bool IsTwoColorMode(const ModeInfo& m) { return m.colors == 2; }

// The mode whose availability stands for `mode`'s.
inline int AvailabilityTestMode(int mode) {
    int testedOn = ModeFacts(mode).testedOn;
    return testedOn >= 0 ? testedOn : mode;
}

// Modes above 23, and every higher number, need the kit's SVGA set-up.
inline bool NeedsSvgaSetUp(int mode) { return mode > 23; }

// Width over height of one pixel, as a fraction, so that integer code can
// round it exactly.
struct AspectFraction {
    int64_t num = 1;
    int64_t den = 1;
};

// A `width` x `height` picture filling a 4:3 monitor: 640 x 480 pixels are
// square (1), 640 x 200 pixels are tall (0.41...).
inline AspectFraction FourByThreeAspect(int width, int height) {
    return {int64_t{4} * height, int64_t{3} * width};
}

inline double AspectValue(AspectFraction a) { return static_cast<double>(a.num) / static_cast<double>(a.den); }

// The shape of the mode's pixels on a 4:3 monitor; text cells count as
// square. Circles scale their vertical radius by it.
AspectFraction PixelAspectFraction(const ModeInfo& m);
inline double PixelAspect(const ModeInfo& m) { return AspectValue(PixelAspectFraction(m)); }

// Mask applied to colour values written to the mode's memory.
inline uint8_t ColorMask(const ModeInfo& m) { return static_cast<uint8_t>(m.colors - 1); }
