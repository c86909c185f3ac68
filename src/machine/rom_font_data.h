// The ROM font tables, generated into rom_font_data.cpp by
// tools/make_rom_fonts.cpp. Code outside rom_font.cpp reads them through
// RomGlyph.
#pragma once

#include <cstdint>

extern const uint8_t kRomFont8[256][8];
extern const uint8_t kRomFont14[256][14];
extern const uint8_t kRomFont16[256][16];
