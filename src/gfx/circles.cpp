// Circle and ellipse outlines around the graphics cursor.
//
// The outline is the one a midpoint ellipse walk gives: in the flat part of
// each quadrant every column gets the row nearest the true curve, in the
// steep part every row gets the nearest column, and where the nearest pixels
// of neighbouring columns (rows) are more than one apart the gap is filled,
// so that even very flat ellipses come out without holes. Each pixel is
// computed directly from the curve's equation rather than by stepping along
// it, which lets the drawing visit only the columns and rows on the screen:
// an enormous radius costs no more than a small one.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace {

using U128 = unsigned __int128;

// Radii beyond this are held to it: the products below stay within 128 bits,
// and no screen comes anywhere near.
constexpr int64_t kMaxRadius = int64_t{1} << 30;

struct Ellipse {
    int64_t cx, cy, rx, ry;  // rx, ry >= 1
};

// Is (a - 1/2) inside the curve when the other coordinate is b? With
// `ra` the radius along a: (2a - 1)^2 rb^2 + 4 b^2 ra^2 < 4 ra^2 rb^2.
bool HalfInside(int64_t a, int64_t b, int64_t ra, int64_t rb) {
    if (a <= 0) return b <= rb;
    U128 ra2 = U128(ra) * U128(ra), rb2 = U128(rb) * U128(rb);
    U128 lhs = U128(2 * a - 1) * U128(2 * a - 1) * rb2 + U128(4) * U128(b) * U128(b) * ra2;
    return lhs < U128(4) * ra2 * rb2;
}

// The nearest whole a on the curve for a given b (0 <= b <= rb): the
// largest a with a - 1/2 still inside.
int64_t Nearest(int64_t b, int64_t ra, int64_t rb) {
    int64_t lo = 0, hi = ra;  // HalfInside(lo) holds
    while (lo < hi) {
        int64_t mid = lo + (hi - lo + 1) / 2;
        if (HalfInside(mid, b, ra, rb)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

int64_t RowAt(const Ellipse& e, int64_t x) { return Nearest(x, e.ry, e.rx); }
int64_t ColumnAt(const Ellipse& e, int64_t y) { return Nearest(y, e.rx, e.ry); }

// The last column of the flat part: slope still below 1 at its pixel.
int64_t FlatEnd(const Ellipse& e) {
    int64_t lo = 0, hi = e.rx;
    auto flat = [&](int64_t x) {
        return U128(e.ry) * U128(e.ry) * U128(x) < U128(e.rx) * U128(e.rx) * U128(RowAt(e, x));
    };
    while (lo < hi) {
        int64_t mid = lo + (hi - lo + 1) / 2;
        if (flat(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

struct Plotter {
    const gfx::Canvas& c;
    uint8_t color;
    bool drawn = false;

    void Put(int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
        c.Put(static_cast<int>(x), static_cast<int>(y), color);
        drawn = true;
    }
    // The pixels at offsets (dx, lo..hi) from the centre in all four quadrants.
    void ColumnSpan(const Ellipse& e, int64_t dx, int64_t lo, int64_t hi) {
        for (int64_t sy : {int64_t{1}, int64_t{-1}}) {
            int64_t a = e.cy + sy * lo, b = e.cy + sy * hi;
            int64_t from = std::max<int64_t>(std::min(a, b), 0);
            int64_t to = std::min<int64_t>(std::max(a, b), c.height - 1);
            for (int64_t y = from; y <= to; ++y) {
                MachineKeepAlive();
                Put(e.cx + dx, y);
                Put(e.cx - dx, y);
            }
        }
    }
    void RowSpan(const Ellipse& e, int64_t dy, int64_t lo, int64_t hi) {
        for (int64_t sx : {int64_t{1}, int64_t{-1}}) {
            int64_t a = e.cx + sx * lo, b = e.cx + sx * hi;
            int64_t from = std::max<int64_t>(std::min(a, b), 0);
            int64_t to = std::min<int64_t>(std::max(a, b), c.width - 1);
            for (int64_t x = from; x <= to; ++x) {
                MachineKeepAlive();
                Put(x, e.cy + dy);
                Put(x, e.cy - dy);
            }
        }
    }
};

// Calls f(d) once for every offset d in 0..last for which centre + d or
// centre - d lies in 0..size-1. Each side is a range of at most `size`
// offsets, so far-away centres cost nothing.
template <class F>
void ForVisibleOffsets(int64_t centre, int64_t last, int size, F f) {
    int64_t plusLo = std::max<int64_t>(0, -centre);
    int64_t plusHi = std::min<int64_t>(last, size - 1 - centre);
    int64_t minusLo = std::max<int64_t>(0, centre - (size - 1));
    int64_t minusHi = std::min<int64_t>(last, centre);
    if (plusLo > minusLo) {
        std::swap(plusLo, minusLo);
        std::swap(plusHi, minusHi);
    }
    for (int64_t d = plusLo; d <= plusHi; ++d) {
        MachineKeepAlive();
        f(d);
    }
    for (int64_t d = std::max(minusLo, plusHi + 1); d <= minusHi; ++d) {
        MachineKeepAlive();
        f(d);
    }
}

void DrawEllipse(Plotter& p, const Ellipse& e) {
    int64_t flatEnd = FlatEnd(e);
    // Flat part: a column per x, reaching up to the previous column's row.
    ForVisibleOffsets(e.cx, flatEnd, p.c.width, [&](int64_t x) {
        int64_t y = RowAt(e, x);
        int64_t top = x > 0 ? std::max(y, RowAt(e, x - 1) - 1) : y;
        p.ColumnSpan(e, x, y, top);
    });
    // Steep part: a row per y below the flat part, reaching back to the
    // previous row's column.
    int64_t steepTop = RowAt(e, flatEnd) - 1;
    ForVisibleOffsets(e.cy, steepTop, p.c.height, [&](int64_t y) {
        int64_t prev = y == steepTop ? flatEnd : ColumnAt(e, y + 1);
        int64_t x = std::max(ColumnAt(e, y), prev);
        p.RowSpan(e, y, x > prev ? prev + 1 : x, x);
    });
}

void Outline(int64_t rx, int64_t ry) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid() || rx < 0 || ry < 0) return;
    Ellipse e{Kit().x, Kit().y, std::min(rx, kMaxRadius), std::min(ry, kMaxRadius)};
    Plotter p{c, Kit().color};
    if (e.rx == 0 || e.ry == 0) {
        // Flattened to a line (or a point): the span across the centre.
        p.RowSpan(e, 0, 0, e.rx);
        p.ColumnSpan(e, 0, 0, e.ry);
    } else {
        DrawEllipse(p, e);
    }
    if (p.drawn) gfx::Touched(c);
}

}  // namespace

void GfxCircle(int radius) {
    if (radius < 0) return;
    // radius * PixelAspect rounded to nearest, in whole numbers so that an
    // exact half (r = 6 in a 640 x 200 mode) always rounds up.
    const AspectFraction aspect = PixelAspectFraction(*Pc().adapter.info);
    int64_t ry = (2 * int64_t{radius} * aspect.num + aspect.den) / (2 * aspect.den);
    Outline(radius, ry);
}

void GfxEllipse(int radiusX, int radiusY) {
    if (radiusX <= 0 || radiusY <= 0) return;
    Outline(radiusX, radiusY);
}
