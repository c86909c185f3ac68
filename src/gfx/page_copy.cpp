// Rectangle copies between pages, skipping transparent colours.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gfx/canvas.h"
#include "gfx/image.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace {

// The part of a copy that both reads and writes on-screen pixels: source
// rows y0..y1 and columns x0..x1 go to the same places shifted by (dx, dy).
struct CopyWindow {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    int dx = 0, dy = 0;
    bool Empty() const { return x0 > x1 || y0 > y1; }
};

// Clips the source range lo..hi so that both it and its image shifted by
// `shift` stay in 0..size-1.
bool ClipAxis(int64_t lo, int64_t hi, int64_t shift, int size, int& outLo, int& outHi) {
    lo = std::max({lo, int64_t{0}, -shift});
    hi = std::min({hi, int64_t{size} - 1, int64_t{size} - 1 - shift});
    if (lo > hi) return false;
    outLo = static_cast<int>(lo);
    outHi = static_cast<int>(hi);
    return true;
}

CopyWindow Clip(const gfx::Canvas& c, int minX, int maxX, int minY, int maxY, int destX, int destY) {
    CopyWindow w;
    int64_t shiftX = int64_t{destX} - minX;
    int64_t shiftY = int64_t{destY} - maxY;  // the lower-left corner lands on destY
    if (std::max(std::abs(shiftX), std::abs(shiftY)) >= std::max(c.width, c.height)) return w;
    w.dx = static_cast<int>(shiftX);
    w.dy = static_cast<int>(shiftY);
    if (!ClipAxis(minX, maxX, shiftX, c.width, w.x0, w.x1) ||
        !ClipAxis(minY, maxY, shiftY, c.height, w.y0, w.y1)) {
        return CopyWindow{};
    }
    return w;
}

// Copies one row's pixels x0..x1 to the row `to` at x + dx, in the order that
// reads every source pixel before a write can reach it.
void CopyRow(const uint8_t* from, uint8_t* to, const CopyWindow& w, uint8_t mask) {
    const auto& transparent = Kit().transparent;
    auto one = [&](int x) {
        uint8_t v = from[x];
        if (!transparent[v]) to[x + w.dx] = v & mask;
    };
    if (w.dx > 0) {
        for (int x = w.x1; x >= w.x0; --x) one(x);
    } else {
        for (int x = w.x0; x <= w.x1; ++x) one(x);
    }
}

}  // namespace

void GfxCopyRectTransparent(int minX, int maxX, int minY, int maxY, int destX, int destY, int sourcePage,
                            int destPage) {
    gfx::Canvas src = gfx::PageCanvas(sourcePage);
    gfx::Canvas dst = gfx::PageCanvas(destPage);
    if (!src.Valid() || !dst.Valid()) return;
    CopyWindow w = Clip(src, minX, maxX, minY, maxY, destX, destY);
    if (w.Empty()) return;
    // Rows go bottom-up when moving down on the same page, so a row is read
    // before the copy overwrites it; within a row CopyRow does the same.
    bool upward = w.dy > 0;
    for (int i = 0; i <= w.y1 - w.y0; ++i) {
        MachineKeepAlive();
        int y = upward ? w.y1 - i : w.y0 + i;
        CopyRow(src.Row(y), dst.Row(y + w.dy), w, dst.mask);
    }
    gfx::Touched(dst);
}

void GfxSetTransparent(int color, bool on) {
    if (color < 0 || color > 255) return;
    Kit().transparent[static_cast<size_t>(color)] = on;
}

void GfxSetTransparentMask(uint16_t mask) {
    for (size_t c = 0; c < 16; ++c) Kit().transparent[c] = (mask >> c) & 1;
}
