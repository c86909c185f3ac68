// "Quit? (y/n)" in a box with a shadow, in the middle of the board.
#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "gfx/text.h"
#include "machine/modes.h"
#include "puzzle/puzzle_state.h"
#include "services/upper_case.h"

namespace {

// The area the box and its shadow cover: 116 x 33 pixels whose lower-left
// corner is 52 pixels left of and 20 below the centre.
constexpr int kAreaWidth = 116;
constexpr int kAreaHeight = 33;

void DrawQuitBox(int cx, int cy) {
    GfxSetColor(0);
    GfxFillRect(cx - 44, cx + 60, cy - 4, cy + 20);
    GfxSetColor(1);
    GfxFillRect(cx - 52, cx + 52, cy - 12, cy + 12);
    GfxSetBoxDepth(1, 1);
    GfxSetColor(15);
    GfxBox(cx - 50, cx + 50, cy - 10, cy + 10);
    // The highlight keeps its depth where it has a heavier one.
    const int depth = ModeFacts(Puzzle().StartMode).puzzleHighlightDepth;
    if (depth != 1) GfxSetBoxDepth(depth, depth);
    GfxMove(cx, cy);
    GfxPrint("Quit? (y/n)");
}

}  // namespace

// Y, Enter and the left button answer yes; N, Esc and the right button no;
// other keys are ignored.
void AskQuit() {
    PuzzleState& p = Puzzle();
    const int cx = GfxGetMaxX() / 2, cy = p.BoardMaxY / 2;
    const int rowBytes = ImageRowBytes(kAreaWidth);
    std::vector<uint8_t> saved;
    AllocateImage(saved, static_cast<size_t>(GfxImageSize(kAreaWidth, kAreaHeight)));
    GfxMove(cx - 52, cy + 20);
    GfxGetImage(saved, rowBytes, kAreaHeight);
    DrawQuitBox(cx, cy);
    do {
        WaitForKeyOrButton();
        const uint8_t key = UpperCaseCode(p.LastKey);
        if (key == 'N') p.EscPressed = true;
        if (key == 'Y') p.EnterPressed = true;
    } while (!p.EnterPressed && !p.EscPressed);
    GfxMove(cx - 52, cy + 20);
    GfxPutImage(saved, rowBytes, kAreaHeight);
    FreeImage(saved);
    if (p.EnterPressed) QuitProgram();
}

// The mode is kept and the screen left as it is, for the caller.
void QuitProgram() { EndPuzzle(kPuzzleQuit); }
