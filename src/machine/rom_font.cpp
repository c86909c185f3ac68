/*
 * Picks the table by height, then indexes it by character code.
 */
#include "machine/rom_font.h"

#include "machine/rom_font_data.h"

const uint8_t* RomGlyph(int height, uint8_t ch) {
    switch (height) {
        case 14: return kRomFont14[ch];
        case 16: return kRomFont16[ch];
        // Holds 8 bytes per glyph, whatever height was asked.
        default: return kRomFont8[ch];
    }
}
