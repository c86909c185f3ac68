/*
 * Shows, hides and moves the pointer by one of two routes, chosen by MouseButtons: the kit's mouse
 * cursor, or an arrow painted into the picture. DrawArrow saves the pixels it is about to cover
 * and EraseArrow paints them back. ArrowDrawn links the two: it is true while a saved block waits
 * to be put back.
 */
#include "services/pointer.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "machine/arrow_shape.h"
#include "services/state.h"

namespace {

bool HaveMouse() { return Display().MouseButtons > 0; }

void DrawArrowShape(int x, int y) {
    for (int row = 0; row < kArrowHeight; ++row) {
        for (int col = 0; col < kArrowWidth; ++col) {
            char c = kArrowRows[row][col];
            if (c == '.') continue;
            GfxSetColor(c == 'K' ? 0 : 15);
            GfxPoint(x + col, y + row);
        }
    }
}

// Last column or row of the arrow still on the screen: 11 or 15, less at the
// right or bottom edge. Never negative, so the saved block stays in bounds.
uint8_t LastVisible(int full, int position, int max) {
    // With max 639 and position 635 this gives 4, so columns 0 to 4 are kept.
    return static_cast<uint8_t>(std::clamp(max - position, 0, full));
}

}  // namespace

void ShowPointer() {
    DisplayState& d = Display();
    if (d.PointerShown) return;
    // Set before drawing, because DrawArrow returns at once while this is false.
    d.PointerShown = true;
    if (HaveMouse()) {
        GfxMouseMove(d.PointerX, d.PointerY);
        GfxMouseVisible(1);
    } else {
        DrawArrow();
    }
    GfxMove(d.PointerX, d.PointerY);
}

void HidePointer() {
    DisplayState& d = Display();
    if (HaveMouse()) {
        GfxMouseVisible(0);
    } else if (d.ArrowDrawn) {
        EraseArrow();
    }
    d.PointerShown = false;
}

void MovePointer() {
    DisplayState& d = Display();
    DrawArrow();
    GfxMove(d.PointerX, d.PointerY);
    GfxMouseMove(d.PointerX, d.PointerY);
}

void DrawArrow() {
    DisplayState& d = Display();
    if (HaveMouse() || d.PointerX < 0 || !d.PointerShown) return;
    // The old arrow goes first: the save below would otherwise pick up its pixels where the two
    // overlap, and overwrite the block still needed to remove it.
    EraseArrow();
    d.ArrowCols = LastVisible(kArrowWidth - 1, d.PointerX, GfxGetMaxX());
    d.ArrowRows = LastVisible(kArrowHeight - 1, d.PointerY, GfxGetMaxY());
    for (int row = 0; row <= d.ArrowRows; ++row) {
        for (int col = 0; col <= d.ArrowCols; ++col) {
            // Rows lie kArrowWidth apart even when the block is cut at an edge, so row 2, column 3
            // is at 27. EraseArrow uses the same index.
            d.ArrowSave[static_cast<size_t>(col + kArrowWidth * row)] =
                static_cast<uint8_t>(GfxGetPixel(d.PointerX + col, d.PointerY + row));
        }
    }
    d.ArrowDrawn = true;
    DrawArrowShape(d.PointerX, d.PointerY);
    GfxSetColor(d.CurrentColor);
    // The place is kept apart from PointerX and PointerY, which may have changed by the time
    // EraseArrow runs.
    d.ArrowX = d.PointerX;
    d.ArrowY = d.PointerY;
}

void EraseArrow() {
    DisplayState& d = Display();
    if (HaveMouse() || !d.ArrowDrawn) return;
    for (int row = 0; row <= d.ArrowRows; ++row) {
        for (int col = 0; col <= d.ArrowCols; ++col) {
            GfxSetColor(d.ArrowSave[static_cast<size_t>(col + kArrowWidth * row)]);
            GfxPoint(d.ArrowX + col, d.ArrowY + row);
        }
    }
    d.ArrowDrawn = false;
    GfxSetColor(d.CurrentColor);
}
