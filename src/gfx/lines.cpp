// Straight lines from the graphics cursor, solid or dashed.
//
// A line is the Bresenham walk from its first to its last point: one pixel
// per step along the major axis, the minor coordinate rounded to nearest
// (halves toward the end point). Clipping works on the step range instead of
// the pixels, so a line with end points far off the screen costs no more
// than the part that shows, and the pixels that do show are exactly those of
// the unclipped walk.
#include <cstdint>
#include <cstdlib>

#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace {

using Wide = __int128;

Wide FloorDiv(Wide a, Wide b) {  // b > 0
    Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// Steps i of one axis for which start + sign * offset(i) stays in 0..size-1,
// given as a range of offsets [lo, hi].
void AxisWindow(int64_t start, int sign, int size, int64_t& lo, int64_t& hi) {
    if (sign >= 0) {
        lo = -start;
        hi = size - 1 - start;
    } else {
        lo = start - (size - 1);
        hi = start;
    }
}

// The walk in major/minor terms: step i (0..steps) is at major offset i and
// minor offset floor((2 * i * rise + steps) / (2 * steps)).
struct Walk {
    int64_t major0, minor0;
    int majorSign, minorSign;
    int64_t steps, rise;
    bool xMajor;
};

Walk MakeWalk(int x0, int y0, int x1, int y1) {
    int64_t dx = static_cast<int64_t>(x1) - x0;
    int64_t dy = static_cast<int64_t>(y1) - y0;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    Walk w{};
    w.xMajor = xMajor;
    w.major0 = xMajor ? x0 : y0;
    w.minor0 = xMajor ? y0 : x0;
    int64_t dMajor = xMajor ? dx : dy;
    int64_t dMinor = xMajor ? dy : dx;
    w.majorSign = dMajor < 0 ? -1 : 1;
    w.minorSign = dMinor < 0 ? -1 : 1;
    w.steps = std::llabs(dMajor);
    w.rise = std::llabs(dMinor);
    return w;
}

// Calls plot(x, y, i) for every on-screen pixel of the line, i counting
// steps from the line's first point.
template <class Plot>
void WalkLine(const gfx::Canvas& c, int x0, int y0, int x1, int y1, Plot plot) {
    Walk w = MakeWalk(x0, y0, x1, y1);
    int majorSize = w.xMajor ? c.width : c.height;
    int minorSize = w.xMajor ? c.height : c.width;

    int64_t iLo, iHi, jLo, jHi;
    AxisWindow(w.major0, w.majorSign, majorSize, iLo, iHi);
    AxisWindow(w.minor0, w.minorSign, minorSize, jLo, jHi);
    if (iLo < 0) iLo = 0;
    if (iHi > w.steps) iHi = w.steps;
    if (jLo < 0) jLo = 0;
    if (jHi > w.rise) jHi = w.rise;
    if (iLo > iHi || jLo > jHi) return;

    Wide twoSteps = Wide(2) * w.steps;
    if (w.rise > 0) {
        // Steps whose minor offset lies in jLo..jHi.
        Wide first = CeilDiv(twoSteps * jLo - w.steps, Wide(2) * w.rise);
        Wide last = FloorDiv(twoSteps * (Wide(jHi) + 1) - w.steps - 1, Wide(2) * w.rise);
        if (first > iLo) iLo = static_cast<int64_t>(first);
        if (last < iHi) iHi = static_cast<int64_t>(last);
        if (iLo > iHi) return;
    }

    // Minor offset of step iLo, then carried along incrementally.
    Wide num = Wide(2) * iLo * w.rise + w.steps;
    int64_t denom = w.steps > 0 ? 2 * w.steps : 1;
    int64_t j = w.steps > 0 ? static_cast<int64_t>(num / denom) : 0;
    int64_t rem = w.steps > 0 ? static_cast<int64_t>(num % denom) : 0;
    for (int64_t i = iLo; i <= iHi; ++i) {
        MachineKeepAlive();
        int64_t major = w.major0 + w.majorSign * i;
        int64_t minor = w.minor0 + w.minorSign * j;
        int x = static_cast<int>(w.xMajor ? major : minor);
        int y = static_cast<int>(w.xMajor ? minor : major);
        if (c.Contains(x, y)) plot(x, y, i);
        rem += 2 * w.rise;
        if (rem >= denom) {
            rem -= denom;
            ++j;
        }
    }
}

void Line(int x, int y, uint16_t pattern) {
    gfx::Canvas c = gfx::DrawCanvas();
    int fromX = Kit().x, fromY = Kit().y;
    GfxMove(x, y);
    if (!c.Valid()) return;
    uint8_t color = Kit().color;
    bool drawn = false;
    WalkLine(c, fromX, fromY, x, y, [&](int px, int py, int64_t i) {
        if (!(pattern & (0x8000u >> (i % 16)))) return;
        c.Put(px, py, color);
        drawn = true;
    });
    if (drawn) gfx::Touched(c);
}

}  // namespace

void GfxDrawTo(int x, int y) { Line(x, y, 0xFFFF); }

void GfxDashTo(int x, int y, uint16_t pattern) { Line(x, y, pattern); }
