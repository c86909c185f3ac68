// Pictures shown from a screen: by the "H" command at a chosen place, or
// full screen when a screen list entry or a jump names a picture file.
#pragma once

#include <cstdint>
#include <string>

// Shows the PCX or GIF file `name` with its upper-left corner at (x, y),
// with the picture's own palette when `usePalette`, else with the screen's.
// A name with ".GIF" anywhere in it (any letter case) is read as GIF, every
// other as PCX. PictureStatus gets the result; a picture that cannot be
// shown is not reported to the viewer.
void ShowPicture(const std::string& name, bool usePalette, int16_t x, int16_t y);
