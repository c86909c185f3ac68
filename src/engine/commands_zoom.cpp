// "KZ" sx1 sy1 sx2 sy2 dx1 dy1 dx2 dy2: the source rectangle scaled to the
// destination rectangle, nearest neighbour, the horizontal pass first.
//
// The source is read whole into a grid of 200 x 200 colours before
// anything is drawn, so the rectangles may overlap. Both rectangles span at
// most 200 pixels each way (corners at most 199 apart); a larger one, a
// destination without width or height (the scale divides by them) or
// corners in the wrong order leave the screen as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/effects.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "gfx/draw.h"
#include "machine/machine.h"
#include "services/state.h"

namespace {

constexpr int kGridSide = 200;

// Cell (column c, row r), columns stored one after another.
class ZoomGrid {
public:
    ZoomGrid() : cells_(static_cast<size_t>(kGridSide) * kGridSide, 0) {}
    uint8_t& At(int c, int r) { return cells_[static_cast<size_t>(c) * kGridSide + static_cast<size_t>(r)]; }

private:
    std::vector<uint8_t> cells_;
};

// The cell that position i of the scaled line takes, for the scale
// `factor` (source extent over destination extent).
int SourceCell(int i, double factor) {
    long k = std::lround(i * factor);  // halves away from zero
    return static_cast<int>(std::clamp<long>(k, 0, kGridSide - 1));
}

bool FitsGrid(int extent) { return extent >= 0 && extent < kGridSide; }

}  // namespace

void ZoomBlock() {
    int n[8];
    for (int& v : n) v = NextNumber();
    const int sx1 = n[0], sy1 = n[1], sx2 = n[2], sy2 = n[3];
    const int dx1 = n[4], dy1 = n[5], dx2 = n[6], dy2 = n[7];
    const int sw = sx2 - sx1, sh = sy2 - sy1, dw = dx2 - dx1, dh = dy2 - dy1;
    if (!FitsGrid(sw) || !FitsGrid(sh) || !FitsGrid(dw) || !FitsGrid(dh) || dw == 0 || dh == 0) return;

    ReleaseReadBuffer();
    ZoomGrid g;
    for (int r = 0; r <= sh; ++r) {
        MachineKeepAlive();
        for (int c = 0; c <= sw; ++c) g.At(c, r) = static_cast<uint8_t>(GfxGetPixel(sx1 + c, sy1 + r));
    }
    std::array<uint8_t, kGridSide> line{};
    const double fx = static_cast<double>(sw) / dw;
    for (int r = 0; r <= sh; ++r) {
        for (int c = 0; c < kGridSide; ++c) line[static_cast<size_t>(c)] = g.At(c, r);
        for (int c = 0; c <= dw; ++c) g.At(c, r) = line[static_cast<size_t>(SourceCell(c, fx))];
    }
    const double fy = static_cast<double>(sh) / dh;
    for (int c = 0; c <= dw; ++c) {
        for (int r = 0; r < kGridSide; ++r) line[static_cast<size_t>(r)] = g.At(c, r);
        for (int r = 0; r <= dh; ++r) g.At(c, r) = line[static_cast<size_t>(SourceCell(r, fy))];
    }
    for (int y = dy1; y <= dy2; ++y) {
        MachineKeepAlive();
        for (int x = dx1; x <= dx2; ++x) {
            GfxSetColor(g.At(x - dx1, y - dy1));
            GfxPoint(x, y);
        }
    }
    GfxSetColor(Display().CurrentColor);
    RestoreReadBuffer();
}
