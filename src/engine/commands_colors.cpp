// The drawing colour and palette entries.
#include "engine/commands.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "services/state.h"

namespace {

bool IsTwoColorMode(int mode) {
    return mode == 6 || mode == 11 || mode == 12 || mode == 15 || mode == 17;
}

}  // namespace

// In the two-colour modes, colours 8 and up are white and the rest black.
void CommandColor(const std::string&) {
    ReadArgs(1);
    int16_t& color = Display().CurrentColor;
    color = Arg(1);
    if (IsTwoColorMode(Display().VideoMode)) color = Arg(1) >= 8 ? 15 : 0;
    GfxSetColor(color);
}

// A DAC colour in the VGA modes, a palette register in the EGA modes 14 and
// 16 (whose two further numbers are not read), nothing elsewhere.
void CommandPaletteEntry(const std::string&) {
    int mode = Display().VideoMode;
    if (mode > 17) {
        ReadArgs(4);
        GfxSetRgb(Arg(1), Arg(2), Arg(3), Arg(4));
    } else if (mode == 14 || mode == 16) {
        ReadArgs(2);
        GfxPalette(Arg(1), Arg(2));
    }
}
