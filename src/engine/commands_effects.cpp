// "K": block copies, moves and mirrors, and the helpers that the animation
// and the zoom share with them.
//
// A block read through memory is W = x2 - x1 pixels wide and H = y2 - y1
// rows high with its lower-left corner at (x1, y2): columns x1 .. x2 - 1,
// rows y1 + 1 .. y2. Through page 1 the block is the inclusive rectangle
// x1..x2, y1..y2. Both land with their lower-left corner on (dx, dy).
#include <cstdint>
#include <vector>

#include "engine/commands.h"
#include "engine/effects.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/mode.h"
#include "machine/machine.h"
#include "machine/modes.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

constexpr int kVisiblePage = 0;

struct BlockArgs {
    char kind = 0;  // C copy, V move, F mirror
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int dx = 0, dy = 0;
    int t = -1;
};

BlockArgs ReadBlockArgs(char kind) {
    BlockArgs b;
    b.kind = kind;
    b.x1 = NextNumber();
    b.y1 = NextNumber();
    b.x2 = NextNumber();
    b.y2 = NextNumber();
    if (kind != 'F') {
        b.dx = NextNumber();
        b.dy = NextNumber();
    }
    b.t = TransparencyNumber();
    return b;
}

// "KV" leaves the colour found just inside the block's upper-left corner
// where the block was.
void PaintOverSource(const BlockArgs& b) {
    GfxSetColor(GfxGetPixel(b.x1 + 1, b.y1 + 1));
    GfxFillRect(b.x1, b.x2, b.y1, b.y2);
}

// The block as a memory image. One without pixels, or larger than the
// screen, is memory that cannot be had: nothing is drawn.
void BlockThroughMemory(const BlockArgs& b) {
    const int width = b.x2 - b.x1;
    const int height = b.y2 - b.y1;
    ReleaseReadBuffer();
    GfxMove(b.x1, b.y2);
    if (!BlockFits(width, height)) {
        RestoreReadBuffer();
        return;
    }
    std::vector<uint8_t> image(static_cast<size_t>(GfxImageSize(width, height)));
    const int rowBytes = BytesPerRow(static_cast<int16_t>(width));
    GfxGetImage(image, rowBytes, height);
    if (b.kind == 'F') {
        // WORKAROUND: the clearing stops one column short of the block, so
        // its rightmost column keeps its pixels wherever the mirrored
        // block has colour 0 there. Presentations were made with this.
        GfxSetColor(0);
        GfxFillRect(b.x1, b.x2 - 2, b.y1 + 1, b.y2);
        GfxPutImageMirrored(image, rowBytes, height);
    } else {
        if (b.kind == 'V') PaintOverSource(b);
        GfxMove(b.dx, b.dy);
        GfxPutImage(image, rowBytes, height);
    }
    GfxSetColor(Display().CurrentColor);
    RestoreReadBuffer();
}

// The block goes to the top-left corner of page 1 and from there, without
// its transparent colour, to the destination.
void BlockThroughPage(const BlockArgs& b) {
    const int page = ScratchPage();
    const int height = b.y2 - b.y1;
    GfxCopyRectTransparent(b.x1, b.x2, b.y1, b.y2, 0, height, kVisiblePage, page);
    if (b.kind == 'V') PaintOverSource(b);
    SetTransparency(b.t);
    GfxCopyRectTransparent(0, b.x2 - b.x1, 0, height, b.dx, b.dy, page, kVisiblePage);
    ClearTransparency(b.t);
    GfxSetColor(Display().CurrentColor);
}

}  // namespace

int16_t TransparencyNumber() {
    int16_t t = NextNumber();
    return Shared().NumberError != 0 ? int16_t{-1} : t;
}

int ScratchPage() {
    PrepareSavePage();
    return Display().SavePage;
}

void SetTransparency(int t) {
    if (t >= 16) {
        GfxSetTransparent(t, true);
    } else if (t >= 1) {
        GfxSetTransparentMask(static_cast<uint16_t>(1u << (t - 1)));
    }
}

void ClearTransparency(int t) {
    if (t >= 16) {
        GfxSetTransparent(t, false);
    } else if (t >= 0) {
        GfxSetTransparentMask(0);
    }
}

bool BlockFits(int width, int height) {
    return width > 0 && height > 0 && width <= GfxGetMaxX() + 1 && height <= GfxGetMaxY() + 1;
}

void WaitStep(int16_t ms) { ClockDelay(static_cast<uint16_t>(ms)); }

// The sub-letter is character 2; the numbers start at character 3. An
// unknown sub-letter reads its numbers like "KC" and does nothing.
void CommandBlock(const std::string&) {
    const char kind = SubLetter();
    Engine().LinePos = 3;
    switch (kind) {
        case 'A': AnimateBlock(); return;
        case 'Z': ZoomBlock(); return;
        default: break;
    }
    const BlockArgs b = ReadBlockArgs(kind);
    if (kind != 'C' && kind != 'V' && kind != 'F') return;
    const bool throughPage = kind != 'F' && b.t >= 0 && ModeFacts(Display().VideoMode).blockCopiesThroughPage;
    if (throughPage) {
        BlockThroughPage(b);
    } else {
        BlockThroughMemory(b);
    }
}
