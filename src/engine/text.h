// Text in the built-in font ("DEFAULT") or in a loadable font: the file
// named by the font name followed by ".KGL" in the current folder. The
// screen commands, the typed answers and Live Text share these.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr const char* kBuiltInFont = "DEFAULT";

// Draws `text` at the graphics cursor in the font `fontName`, loading it when
// it is not the font the kit holds; a font that cannot be loaded becomes
// "DEFAULT" (no message). Tabs become five blanks each.
void DrawText(std::string_view text, std::string_view fontName);
// Width in pixels of `text` in the font FontName. In the Hercules graphics
// mode the built-in font is 9 pixels a character unless `fixedEight`.
int16_t TextWidth(std::string_view text, bool fixedEight);
// LineHeight from the font FontName: the built-in font's line pitch of the
// mode, else the taller of "Y" and "y".
void SetLineHeight();
// Frees every loaded font; FontName stays, FontLoaded is cleared.
void ReleaseFonts();
