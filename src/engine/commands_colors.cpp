// The drawing colour and palette entries.
#include "engine/commands.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "machine/modes.h"
#include "services/state.h"

// In the two-colour modes, colours 8 and up are white and the rest black.
void CommandColor(const std::string&) {
    ReadArgs(1);
    int16_t& color = Display().CurrentColor;
    color = Arg(1);
    if (IsTwoColorMode(ModeFacts(Display().VideoMode))) color = Arg(1) >= 8 ? 15 : 0;
    GfxSetColor(color);
}

// Changes the palette the mode keeps: a DAC colour in the VGA and SVGA
// modes, a palette register in the EGA modes 14 and 16 (whose two further
// numbers are not read), nothing elsewhere.
void CommandPaletteEntry(const std::string&) {
    switch (ModeFacts(Display().VideoMode).palette) {
        case KeptPalette::Dacs16:
        case KeptPalette::Dacs256:
            ReadArgs(4);
            GfxSetRgb(Arg(1), Arg(2), Arg(3), Arg(4));
            break;
        case KeptPalette::EgaRegisters:
            ReadArgs(2);
            GfxPalette(Arg(1), Arg(2));
            break;
        case KeptPalette::None: break;
    }
}
