// The dissolve: the visible page turns into the current colour one small
// block at a time, in an order that looks random but is the same every run.
//
// The order comes from a maximal-length linear feedback shift register just
// wide enough to number every block: it visits each number from 1 to
// 2^n - 1 exactly once, and numbers beyond the last block are passed over.
#include "gfx/fade.h"

#include <algorithm>
#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace {

constexpr int kBlockWidth = 4;
constexpr int kBlockHeight = 4;
constexpr int kSteps = 32;

// Feedback taps of a maximal-length Galois register of n bits, n = 2..20
// (1024 x 768 in 4 x 4 blocks needs 16).
constexpr int kMaxBits = 20;
constexpr uint32_t kTaps[kMaxBits + 1] = {
    0,      0,      0x3,     0x6,     0xC,     0x14,    0x30,   0x60,    0xB8,    0x110,   0x240,
    0x500,  0x829,  0x100D,  0x2015,  0x6000,  0xD008,  0x12000, 0x20400, 0x40023, 0x90000,
};

int RegisterBits(uint32_t count) {
    int n = 2;
    while (n < kMaxBits && ((uint32_t{1} << n) - 1) < count) ++n;
    return n;
}

uint32_t NextState(uint32_t state, int bits) {
    return (state & 1) ? (state >> 1) ^ kTaps[bits] : state >> 1;
}

void FillBlock(const gfx::Canvas& c, uint32_t block, int columns, uint8_t color) {
    int x0 = static_cast<int>(block % static_cast<uint32_t>(columns)) * kBlockWidth;
    int y0 = static_cast<int>(block / static_cast<uint32_t>(columns)) * kBlockHeight;
    int x1 = std::min(x0 + kBlockWidth, c.width) - 1;
    int y1 = std::min(y0 + kBlockHeight, c.height) - 1;
    for (int y = y0; y <= y1; ++y) gfx::FillSpan(c, x0, x1, y, color);
}

}  // namespace

void GfxFadeOut(int delay) {
    gfx::Canvas c = gfx::PageCanvas(0);
    if (!c.Valid()) return;
    int columns = (c.width + kBlockWidth - 1) / kBlockWidth;
    int rows = (c.height + kBlockHeight - 1) / kBlockHeight;
    uint32_t count = static_cast<uint32_t>(columns) * static_cast<uint32_t>(rows);
    if (count > (uint32_t{1} << kMaxBits) - 1) return;  // no screen is that large
    int bits = RegisterBits(count);
    uint8_t color = Kit().color;
    uint32_t state = 1, done = 0;
    for (int step = 1; step <= kSteps; ++step) {
        uint32_t target = static_cast<uint32_t>(uint64_t{count} * step / kSteps);
        while (done < target) {
            if (state - 1 < count) {
                FillBlock(c, state - 1, columns, color);
                ++done;
            }
            state = NextState(state, bits);
        }
        AdapterTouched(Pc().adapter);
        if (step < kSteps) ClockDelay(static_cast<uint32_t>(std::max(delay, 0)));
    }
}
