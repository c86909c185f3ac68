// Text in the ROM fonts.
#pragma once

#include <string_view>

// Alignment at the graphics cursor: x -1 left, 0 centred, 1 right;
// y -1 bottom, 0 centred, 1 top.
void GfxJustify(int x, int y);
// The same for the loadable fonts.
void GfxFontJustify(int x, int y);
// Height of the ROM font: 8, 14 or 16 (other values are ignored).
void GfxFontSize(int height);

// Draws `text` (code page 437, every byte a glyph) in the ROM font in the
// current colour, 8 pixels per character, aligned at the graphics cursor.
// Set bits draw; clear bits leave the screen. In text modes the characters go
// into the text cells at the cursor's column and row.
void GfxPrint(std::string_view text);
