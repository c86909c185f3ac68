// The two phases of a turn: choosing a piece under the highlight, and
// carrying it in a dashed frame to the cell it is exchanged with.
#include <utility>

#include "gfx/draw.h"
#include "gfx/sound.h"
#include "puzzle/puzzle_state.h"

namespace {

constexpr uint16_t kFramePattern = 0x0F0F;  // four pixels left alone, four drawn

// A white line on the cell's edge and a black one inside it.
void DrawHighlight(int cell) {
    const PuzzleState& p = Puzzle();
    int x = 0, y = 0;
    CellOrigin(cell, x, y);
    const int w = p.PieceWidth, h = p.PieceHeight, t = p.FrameInset;
    GfxSetColor(15);
    GfxBox(x, x + w - 1, y, y + h - 1);
    GfxSetColor(0);
    GfxBox(x + t, x + w - 1 - t, y + t, y + h - 1 - t);
}

// Dashes around the corners of a rectangle, each side from its own first
// pixel: down the left side, along the bottom, up the right side, back
// along the top.
void DashAround(int left, int top, int right, int bottom) {
    GfxMove(left, top);
    GfxDashTo(left, bottom, kFramePattern);
    GfxDashTo(right, bottom, kFramePattern);
    GfxDashTo(right, top, kFramePattern);
    GfxDashTo(left, top, kFramePattern);
}

// White dashes on the cell's edge, black ones a pixel inside.
void DrawDashedFrame(int cell) {
    const PuzzleState& p = Puzzle();
    int x = 0, y = 0;
    CellOrigin(cell, x, y);
    const int w = p.PieceWidth, h = p.PieceHeight;
    GfxSetColor(15);
    DashAround(x, y, x + w - 1, y + h - 1);
    GfxSetColor(0);
    DashAround(x + 1, y + 1, x + w - 2, y + h - 2);
}

}  // namespace

void ChoosePiece() {
    PuzzleState& p = Puzzle();
    FlushKeysAndButtons();
    do {
        CapturePiece(p.SelectedCell, p.ImageA);
        DrawHighlight(p.SelectedCell);
        WaitForStep();
        PutPiece(p.SelectedCell, p.ImageA);
        StepSelection();
    } while (!p.EnterPressed && !p.EscPressed);
}

// Each step first undoes the last preview (on the first both cells are
// the same, and nothing changes), then shows the carried piece in the
// framed cell and that cell's piece in the origin. Enter and Esc alike drop
// the piece where the frame is.
void MovePiece() {
    PuzzleState& p = Puzzle();
    FlushKeysAndButtons();
    const int origin = p.SelectedCell;
    do {
        CapturePiece(p.SelectedCell, p.ImageA);
        DrawDashedFrame(p.SelectedCell);
        WaitForStep();
        PutPiece(p.SelectedCell, p.ImageA);
        SwapPieceImages(origin, p.SelectedCell);
        StepSelection();
        SwapPieceImages(origin, p.SelectedCell);
    } while (!p.EnterPressed && !p.EscPressed);
    std::swap(p.Board[static_cast<size_t>(origin)], p.Board[static_cast<size_t>(p.SelectedCell)]);
    if (Solved()) PlayFanfare();
}

void PlayFanfare() {
    GfxSound(1000, 2);
    GfxSound(2000, 1);
    GfxSound(4000, 1);
}
