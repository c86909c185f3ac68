// "KA" x1 y1 x2 y2 delay t: a sprite cut from the screen moves along the
// path lines that follow (two numbers x y each, up to an empty line or the
// file's end), waiting `delay` milliseconds after each step. With a
// transparency number the sprite and the background under it live on page
// 1 and the sprite's transparent colour lets the background show; without
// one the sprite is an opaque memory image.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/effects.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/mode.h"
#include "machine/modes.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

constexpr int kVisiblePage = 0;
constexpr int kFlipPage = 1;

struct Animation {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t delay = 0;
    int t = -1;
};

// The next path line into (x, y); false at the empty line that ends the
// path or at the file's end.
bool NextPathPoint(int& x, int& y) {
    ReadScreenLine();
    EngineState& e = Engine();
    if (e.ScreenLine.empty()) return false;
    e.LinePos = 1;
    x = NextNumber();
    y = NextNumber();
    return true;
}

// Takes the sprite off the screen: its area gets the colour found just
// inside its upper-left corner.
void FillSpriteArea(const Animation& a) {
    GfxSetColor(GfxGetPixel(a.x1 + 1, a.y1 + 1));
    GfxFillRect(a.x1, a.x2, a.y1, a.y2);
}

// The pointer (and the graphics cursor with it) goes to the block's corner.
void PointAtStart(const Animation& a) {
    Display().PointerX = static_cast<int16_t>(a.x1);
    Display().PointerY = static_cast<int16_t>(a.y1);
    MovePointer();
}

// Page 1 holds the background under the sprite at x = 0 and the sprite at
// x = HalfWidth, so a sprite wider than half the screen does not fit.
void AnimateThroughPage(const Animation& a) {
    const int page = ScratchPage();
    const int half = Display().HalfWidth;
    int width = a.x2 - a.x1;
    const int height = a.y2 - a.y1;
    if (ModeFacts(Display().VideoMode).spritesByteWide) width = std::max(width - width % 8, 8);
    GfxCopyRectTransparent(a.x1, a.x2, a.y1, a.y2, half, height, kVisiblePage, page);
    FillSpriteArea(a);
    GfxCopyRectTransparent(a.x1, a.x2, a.y1, a.y2, 0, height, kVisiblePage, page);
    PointAtStart(a);
    int px = a.x1, py = a.y1;
    int nx = 0, ny = 0;
    while (NextPathPoint(nx, ny)) {
        GfxCopyRectTransparent(0, width, 0, height, px, py + height, page, kVisiblePage);
        px = nx;
        py = ny;
        GfxCopyRectTransparent(px, px + width, py, py + height, 0, height, kVisiblePage, page);
        SetTransparency(a.t);
        GfxCopyRectTransparent(half, half + width, 0, height, px, py + height, page, kVisiblePage);
        ClearTransparency(a.t);
        WaitStep(a.delay);
    }
}

// The sprite and the background under it as memory images. In the modes
// that flip pages each step is drawn on page 1 and shown by copying the
// whole page, so the sprite never flickers. When the images cannot be had
// the path lines stay unread and run as ordinary lines.
void AnimateThroughMemory(const Animation& a) {
    const bool flip = ModeFacts(Display().VideoMode).animationFlipsPages;
    const int width = a.x2 - a.x1;
    const int height = a.y2 - a.y1;
    if (!BlockFits(width, height)) return;
    const size_t size = static_cast<size_t>(GfxImageSize(width, height));
    std::vector<uint8_t> sprite(size), background(size);
    const int rowBytes = BytesPerRow(static_cast<int16_t>(width));
    GfxMove(a.x1, a.y2);
    GfxGetImage(sprite, rowBytes, height);
    FillSpriteArea(a);
    GfxMove(a.x1, a.y2);
    GfxGetImage(background, rowBytes, height);
    PointAtStart(a);
    if (flip) {
        GfxCopyPage(kVisiblePage, kFlipPage);
        GfxSetPage(kFlipPage);
    }
    int px = a.x1, py = a.y1;
    int nx = 0, ny = 0;
    while (NextPathPoint(nx, ny)) {
        GfxMove(px, py + height);
        GfxPutImage(background, rowBytes, height);
        px = nx;
        py = ny;
        GfxMove(px, py + height);
        GfxGetImage(background, rowBytes, height);
        GfxPutImage(sprite, rowBytes, height);
        if (flip) GfxCopyPage(kFlipPage, kVisiblePage);
        WaitStep(a.delay);
    }
    if (flip) GfxSetPage(kVisiblePage);
}

}  // namespace

void AnimateBlock() {
    Animation a;
    a.x1 = NextNumber();
    a.y1 = NextNumber();
    a.x2 = NextNumber();
    a.y2 = NextNumber();
    a.delay = NextNumber();
    a.t = TransparencyNumber();
    if (a.t >= 0 && ModeFacts(Display().VideoMode).animationThroughPage) {
        AnimateThroughPage(a);
    } else {
        AnimateThroughMemory(a);
    }
    GfxSetColor(Display().CurrentColor);
}
