// Shared set-up for the drawing tests: a fresh machine in a chosen mode, and
// screen areas as ASCII-art grids so that expected shapes read as pictures.
#pragma once

#include <string>
#include <string_view>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace drawtest {

inline void StartMode(int mode) {
    GfxReset(MachineOptions{});
    GfxSetMode(mode);
}

// Rows y0..y0+h-1 of columns x0..x0+w-1 of the drawing page, one line per
// row: '.' for colour 0, '#' for `ink`, any other colour as its hex digit
// ('?' above 15).
inline std::string Grid(int x0, int y0, int w, int h, int ink) {
    std::string out;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            int c = GfxGetPixel(x, y);
            out += c == 0 ? '.' : c == ink ? '#' : c < 16 ? "0123456789abcdef"[c] : '?';
        }
        out += '\n';
    }
    return out;
}

// Draws an ASCII-art picture with its top-left pixel at (x0, y0): '.' is
// colour 0, a hex digit is that colour, '#' is `ink`.
inline void Paint(std::string_view art, int x0, int y0, int ink) {
    int x = x0, y = y0;
    int saved = GfxGetColor();
    for (char ch : art) {
        if (ch == '\n') {
            x = x0;
            ++y;
            continue;
        }
        int c = ch == '#' ? ink : ch == '.' ? 0 : std::string_view("0123456789abcdef").find(ch);
        GfxSetColor(c);
        GfxPoint(x++, y);
    }
    GfxSetColor(saved);
}

inline int CountColor(int color) {
    int n = 0;
    for (int y = 0; y <= GfxGetMaxY(); ++y)
        for (int x = 0; x <= GfxGetMaxX(); ++x) n += GfxGetPixel(x, y) == color;
    return n;
}

}  // namespace drawtest
