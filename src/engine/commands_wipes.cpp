// "w": wipes that cover the screen in the kit's current colour, step by
// step, and the keep-screen switch; "W": the palette fade to black.
//
// The wipes' bars are 2 pixels apart in the 320-pixel-wide modes, else 4;
// each bar reaches one pixel into the next. After each step the wipe waits
// d milliseconds (from character 3), so the viewer sees it grow.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/commands.h"
#include "engine/effects.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "gfx/draw.h"
#include "gfx/fade.h"
#include "gfx/mode.h"
#include "gfx/palette.h"
#include "machine/modes.h"
#include "services/state.h"

namespace {

constexpr int kDissolveDelayMs = 2;
constexpr int kFadeSteps = 64;
constexpr int kGrowthLimit = 5;  // the rectangle wipe's fastest growth per step

int WipeStep() { return Display().NarrowScreen ? 2 : 4; }

void FullHeightBar(int x0, int x1) { GfxFillRect(x0, x1, 0, GfxGetMaxY()); }

// Bars from the left edge to the right.
void WipeAcross(int16_t delay) {
    const int s = WipeStep();
    for (int i = 0; i <= GfxGetMaxX() / s; ++i) {
        FullHeightBar(s * i, s * i + s);
        WaitStep(delay);
    }
}

// A pair of bars, `i` steps in from both edges.
void EdgeBars(int i) {
    const int s = WipeStep();
    const int maxX = GfxGetMaxX();
    FullHeightBar(s * i, s * i + s);
    FullHeightBar(maxX - s * i - s, maxX - s * i);
}

// From both edges to the centre.
void WipeToCentre(int16_t delay) {
    for (int i = 0; i <= Display().HalfWidth / WipeStep(); ++i) {
        EdgeBars(i);
        WaitStep(delay);
    }
}

// From the centre to both edges.
void WipeFromCentre(int16_t delay) {
    for (int i = Display().HalfWidth / WipeStep(); i >= 0; --i) {
        EdgeBars(i);
        WaitStep(delay);
    }
}

// One row at a time from the top.
void WipeDown(int16_t delay) {
    const int maxX = GfxGetMaxX();
    for (int y = 0; y <= GfxGetMaxY(); ++y) {
        GfxFillRect(0, maxX, y, y);
        WaitStep(delay);
    }
}

// A rectangle growing from the centre of x1 y1 x2 y2 to fill it. The
// shorter half-side starts at 0 and the longer at the difference, so both
// reach the edge together; growth speeds up from 1 to 5 pixels per step.
// Each half-side only grows until it reaches its bound, so the loop ends
// whatever the corners.
void WipeRectangle(int16_t delay) {
    const int x1 = NextNumber(), y1 = NextNumber(), x2 = NextNumber(), y2 = NextNumber();
    const int cx = (x2 - x1) / 2 + x1;
    const int cy = (y2 - y1) / 2 + y1;
    const int hx = cx - x1;
    const int hy = cy - y1;
    const int head = std::min(hx, hy);
    int rx = hx - head, ry = hy - head;
    int step = 0;
    do {
        if (step < kGrowthLimit) ++step;
        rx = std::min(rx + step, hx);
        ry = std::min(ry + step, hy);
        GfxFillRect(cx - rx, cx + rx, cy - ry, cy + ry);
        WaitStep(delay);
    } while (rx != hx || ry != hy);
}

}  // namespace

void CommandWipe(const std::string&) {
    const char kind = SubLetter();
    Engine().LinePos = 3;
    const int16_t delay = NextNumber();
    switch (kind) {
        case 'v': Engine().KeepScreen = true; break;
        case 'w': WipeAcross(delay); break;
        case 'c': WipeToCentre(delay); break;
        case 'o': WipeFromCentre(delay); break;
        case 's': WipeDown(delay); break;
        case 'f': GfxFadeOut(kDissolveDelayMs); break;
        case 'e': WipeRectangle(delay); break;
        default: break;
    }
}

// 64 steps, each dimming every red, green and blue value above 0 by one
// after its pause; then the screen is cleared and gets the colours it had,
// ready for the next drawing. The CGA, EGA and two-colour graphics modes,
// whose colours the fade cannot reach, do nothing at all.
void CommandPaletteFade(const std::string&) {
    const int16_t delay = NextNumber();
    const int colors = ModeFacts(Display().VideoMode).fadedColors;
    if (colors == 0) return;
    std::array<uint8_t, 3 * 256> saved{};
    GfxGetDacs(0, colors, saved.data());
    std::array<uint8_t, 3 * 256> dimmed = saved;
    for (int step = 0; step < kFadeSteps; ++step) {
        for (int i = 0; i < 3 * colors; ++i) {
            uint8_t& v = dimmed[static_cast<size_t>(i)];
            if (v > 0) --v;
        }
        WaitStep(delay);
        GfxSetDacs(0, colors, dimmed.data());
    }
    GfxErase();
    GfxSetDacs(0, colors, saved.data());
}
