// What the display layer needs to know about each kit mode: how wide the
// texts may be, the line pitch of built-in-font text, which palette is kept
// when the mode is set, the packed image format and the substitute used when
// the adapter lacks the mode.
#pragma once

#include <cstdint>

enum class KeptPalette : uint8_t {
    None,
    EgaRegisters,  // the 16 palette registers (EGA modes 14 and 16)
    Dacs16,        // the first 16 DAC entries (16-colour VGA and SVGA modes)
    Dacs256,       // all 256 DAC entries (256-colour modes)
};

struct ModeTraits {
    bool narrowScreen = false;
    uint8_t romLineHeight = 10;
    uint8_t romFontHeight = 8;
    KeptPalette palette = KeptPalette::None;
    int16_t bytesPerRowDivisor = 1;
    int16_t fallback = -1;  // -1: no substitute
};

// The traits of `mode`; any number outside the table gets the defaults above.
const ModeTraits& TraitsOf(int mode);
