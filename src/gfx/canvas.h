// The page that drawing goes to, seen as a clipped rectangle of pixels.
//
// Every drawing operation of the kit starts by taking a Canvas: it names the
// page chosen by GfxSetPage, the screen size and the mask that keeps written
// values inside the mode's colours. A canvas with no pixels (text mode, or a
// page that is not there) makes every operation a no-op.
#pragma once

#include <cstdint>

#include "machine/adapter.h"

namespace gfx {

struct Canvas {
    uint8_t* pixels = nullptr;  // row-major, width bytes per row; nullptr: draw nothing
    int width = 0;
    int height = 0;
    uint8_t mask = 0;           // applied to every value written
    bool visible = false;       // the page is the one on the screen

    bool Valid() const { return pixels != nullptr; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t* Row(int y) const { return pixels + static_cast<long>(y) * width; }
    // Callers check Contains first.
    void Put(int x, int y, uint8_t color) const { Row(y)[x] = color & mask; }
    uint8_t Get(int x, int y) const { return Row(y)[x]; }
};

// A canvas over `page` of the adapter; invalid in text modes or when the
// page does not exist.
Canvas PageCanvas(int page);
// The page drawing goes to (Kit().drawPage).
Canvas DrawCanvas();
// Tells the hosts the screen changed when `c` is the visible page.
void Touched(const Canvas& c);

// Fills columns x0..x1 (inclusive, already clipped) of row y.
void FillSpan(const Canvas& c, int x0, int x1, int y, uint8_t color);

}  // namespace gfx
