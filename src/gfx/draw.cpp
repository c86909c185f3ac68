// Colour, graphics cursor and single pixels, and the canvas every drawing
// operation works on.
#include "gfx/draw.h"

#include <cstring>

#include "gfx/canvas.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace gfx {

Canvas PageCanvas(int page) {
    Adapter& a = Pc().adapter;
    // The null test must come first because IsTextMode takes the dereferenced info.
    if (!a.info || IsTextMode(*a.info)) return {};
    uint8_t* pixels = AdapterPage(a, page);
    if (!pixels) return {};
    return Canvas{pixels, a.width, a.height, ColorMask(*a.info), page == 0};
}

Canvas DrawCanvas() { return PageCanvas(Kit().drawPage); }

void Touched(const Canvas& c) {
    if (c.Valid() && c.visible) AdapterTouched(Pc().adapter);
}

void FillSpan(const Canvas& c, int x0, int x1, int y, uint8_t color) {
    // A reversed span must stop here: x0 5 and x1 2 give -2, which as a size_t would be an
    // enormous length for memset.
    if (x1 < x0) return;
    MachineKeepAlive();
    std::memset(c.Row(y) + x0, color & c.mask, static_cast<size_t>(x1 - x0 + 1));
}

}  // namespace gfx

// Keeps the low 8 bits, so 256 becomes 0. The mode's mask is applied only when pixels are written,
// so GfxGetColor can return a value above it.
void GfxSetColor(int color) { Kit().color = static_cast<uint8_t>(color); }

int GfxGetColor() { return Kit().color; }

void GfxMove(int x, int y) {
    Kit().x = x;
    Kit().y = y;
}

int GfxGetX() { return Kit().x; }
int GfxGetY() { return Kit().y; }

void GfxPoint(int x, int y) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid() || !c.Contains(x, y)) return;
    c.Put(x, y, Kit().color);
    gfx::Touched(c);
}

// Reads the drawing page, which need not be the visible one.
int GfxGetPixel(int x, int y) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid() || !c.Contains(x, y)) return 0;
    return c.Get(x, y);
}
