// Filled rectangles and box outlines.
#include <algorithm>
#include <utility>

#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/state.h"

namespace {

// Draws filled rectangles and box outlines on the drawing page in the kit's current colour.
// Corners may come in either order: Ordered sorts them, then Fill clips to the canvas and paints
// row by row. A box is up to four such fills, one per edge, with thicknesses taken from the kit.
// The page is reported as touched once, and only if some pixel was written.
struct Rect {
    int minX, maxX, minY, maxY;  // inclusive; empty when min > max
};

Rect Ordered(int minX, int maxX, int minY, int maxY) {
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
    return {minX, maxX, minY, maxY};
}

// Fills `r` clipped to the canvas; true when a pixel was written.
bool Fill(const gfx::Canvas& c, Rect r, uint8_t color) {
    int x0 = std::max(r.minX, 0), x1 = std::min(r.maxX, c.width - 1);
    int y0 = std::max(r.minY, 0), y1 = std::min(r.maxY, c.height - 1);
    if (x0 > x1 || y0 > y1) return false;
    for (int y = y0; y <= y1; ++y) gfx::FillSpan(c, x0, x1, y, color);
    return true;
}

// The last coordinate of an edge `depth` pixels thick starting at `from`
// and growing toward `limit`, without passing it.
int EdgeEnd(int from, int depth, int limit, int direction) {
    // The first pixel counts toward the depth, hence the minus one. From 10 with depth 3 toward 50
    // the edge ends at 12; from 50 back toward 10 it ends at 48. A depth larger than the box stops
    // at the opposite side, so the edge fills the box without spilling out.
    long end = static_cast<long>(from) + direction * (static_cast<long>(depth) - 1);
    return static_cast<int>(direction > 0 ? std::min<long>(end, limit) : std::max<long>(end, limit));
}

void FillRect(int minX, int maxX, int minY, int maxY) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid()) return;
    if (Fill(c, Ordered(minX, maxX, minY, maxY), Kit().color)) gfx::Touched(c);
}

}  // namespace

void GfxFillRect(int minX, int maxX, int minY, int maxY) { FillRect(minX, maxX, minY, maxY); }

void GfxFillRectClipped(int minX, int maxX, int minY, int maxY) { FillRect(minX, maxX, minY, maxY); }

void GfxBox(int minX, int maxX, int minY, int maxY) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid()) return;
    Rect r = Ordered(minX, maxX, minY, maxY);
    int depthY = Kit().boxDepthY, depthX = Kit().boxDepthX;
    uint8_t color = Kit().color;
    bool drawn = false;
    if (depthY > 0) {
        // Edges are worked out from the unclipped box and clipped one by one, so a box partly off
        // the screen shows no false edge along the border. Corners are painted twice in the same
        // colour, which is harmless.
        drawn |= Fill(c, {r.minX, r.maxX, r.minY, EdgeEnd(r.minY, depthY, r.maxY, 1)}, color);
        drawn |= Fill(c, {r.minX, r.maxX, EdgeEnd(r.maxY, depthY, r.minY, -1), r.maxY}, color);
    }
    if (depthX > 0) {
        drawn |= Fill(c, {r.minX, EdgeEnd(r.minX, depthX, r.maxX, 1), r.minY, r.maxY}, color);
        drawn |= Fill(c, {EdgeEnd(r.maxX, depthX, r.minX, -1), r.maxX, r.minY, r.maxY}, color);
    }
    if (drawn) gfx::Touched(c);
}

void GfxSetBoxDepth(int depthY, int depthX) {
    // Depths are stored unchecked; GfxBox leaves out a pair of edges whose depth is zero or
    // negative.
    Kit().boxDepthY = depthY;
    Kit().boxDepthX = depthX;
}
