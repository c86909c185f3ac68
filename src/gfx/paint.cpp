// Flood fill.
//
// A scanline fill: a seed grows into the whole run of its row, the run is
// painted, and the rows above and below are scanned along the run for runs
// still of the old colour, each of which becomes a new seed. The seeds live
// on a heap stack. Every seed is a pixel of the old colour when it is pushed
// and every pixel can be pushed at most once from each of its two vertical
// neighbours' runs, so the stack never holds more than two entries per pixel
// of the screen; in practice it stays a small fraction of that.
#include <vector>

#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace {

struct Seed {
    int x, y;
};

// Pushes one seed per run of `target` in row y between columns x0 and x1.
void PushRuns(const gfx::Canvas& c, int x0, int x1, int y, uint8_t target, std::vector<Seed>& stack) {
    if (y < 0 || y >= c.height) return;
    const uint8_t* row = c.Row(y);
    bool inRun = false;
    for (int x = x0; x <= x1; ++x) {
        bool match = row[x] == target;
        if (match && !inRun) stack.push_back({x, y});
        inRun = match;
    }
}

}  // namespace

void GfxPaint(int x, int y) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid() || !c.Contains(x, y)) return;
    // Compare against the value as stored: in a two-colour mode colour 15
    // is written as 1, and a seed of 1 must count as already painted.
    uint8_t fill = Kit().color & c.mask;
    uint8_t target = c.Get(x, y);
    if (target == fill) return;

    std::vector<Seed> stack;
    stack.reserve(1024);
    stack.push_back({x, y});
    while (!stack.empty()) {
        MachineKeepAlive();
        Seed s = stack.back();
        stack.pop_back();
        uint8_t* row = c.Row(s.y);
        if (row[s.x] != target) continue;  // painted since it was pushed
        int left = s.x, right = s.x;
        while (left > 0 && row[left - 1] == target) --left;
        while (right < c.width - 1 && row[right + 1] == target) ++right;
        gfx::FillSpan(c, left, right, s.y, fill);
        PushRuns(c, left, right, s.y - 1, target, stack);
        PushRuns(c, left, right, s.y + 1, target, stack);
    }
    gfx::Touched(c);
}
