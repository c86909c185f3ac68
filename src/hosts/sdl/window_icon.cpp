/*
 * Draws the window's icon from a picture made of letters, so that it needs no image file.
 * WindowIconPixels walks the art and ColourOf turns each letter into one 0xAARRGGBB pixel.
 */
#include "hosts/sdl/window_icon.h"

#include <array>
#include <cassert>
#include <string_view>

namespace {

// A monitor with a 4:3 screen: a sunset over hills, as the old
// presentations liked to open with, in the 16 EGA colours.
constexpr std::array<std::string_view, kIconSize> kArt = {{
    "                                ",
    "                                ",
    "                                ",
    " ############################## ",
    " #============================# ",
    " #=bbbbbbbbbbbbbbbbbbbbbbbbbb=# ",
    " #=bbbbbbbbbbbbbbbbbbbbbbbbbb=# ",
    " #=bbbbbbbbbbbbbbbbbyyybbbbbb=# ",
    " #=bbbbbbbbbbbbbbbbyyyyybbbbb=# ",
    " #=mmmmmmmmmmmmmmmmyyyyymmmmm=# ",
    " #=mmmmmmmmmmmmmmmmmyyymmmmmm=# ",
    " #=rrrrrrrrrrrrrrrrrrrrrrrrrr=# ",
    " #=rrrrrrrrrrrrrrrrrrrrrrrrrr=# ",
    " #=rrrrrgggrrrrrrrrrrrrrrrrrr=# ",
    " #=rrrggggggrrrrrrrrrrrgggrrr=# ",
    " #=rggggggggggrrrrrrggggggggr=# ",
    " #=gggggggggggggggrgggggggggg=# ",
    " #=GGggggggggggggggggggggggGG=# ",
    " #=GGGGggggggggggggggggggGGGG=# ",
    " #=GGGGGGGGggggggggggGGGGGGGG=# ",
    " #=GGGGGGGGGGGGGGGGGGGGGGGGGG=# ",
    " #============================# ",
    " #====================o=o=o===# ",
    " #============================# ",
    " ############################## ",
    "            #======#            ",
    "            #======#            ",
    "        ################        ",
    "        #==============#        ",
    "        ################        ",
    "                                ",
    "                                ",
}};

// Case matters: 'g' and 'G' are different greens. Blanks reach the default and get alpha 0, and so
// does any letter without a case here, so a new letter in the art needs its own line or it leaves
// a hole.
uint32_t ColourOf(char c) {
    switch (c) {
        case '#': return 0xFF202020u;  // outline
        case '=': return 0xFFAAAAAAu;  // light grey case
        case 'b': return 0xFF0000AAu;  // blue sky
        case 'm': return 0xFFAA00AAu;  // magenta dusk
        case 'r': return 0xFFFF5555u;  // red glow
        case 'y': return 0xFFFFFF55u;  // yellow sun
        case 'g': return 0xFF00AA00u;  // green hills
        case 'G': return 0xFF55FF55u;  // light green foreground
        case 'o': return 0xFF55FF55u;  // power lights
        default: return 0x00000000u;   // transparent
    }
}

}  // namespace

// Pixels come row by row from the top, so column x of row y is at y * kIconSize + x.
std::vector<uint32_t> WindowIconPixels() {
    std::vector<uint32_t> pixels;
    pixels.reserve(kIconSize * kIconSize);
    for (std::string_view row : kArt) {
        // A row of the wrong length would shift every pixel after it. Rows missing from the art
        // are caught here too, as the array fills up with empty strings; the check is gone when
        // NDEBUG is defined.
        assert(row.size() == kIconSize);
        for (char c : row) pixels.push_back(ColourOf(c));
    }
    return pixels;
}
