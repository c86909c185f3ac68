// The board: cells, pieces and the scramble.
#include <utility>

#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/mode.h"
#include "machine/modes.h"
#include "puzzle/puzzle_state.h"

void SetUpBoard() {
    PuzzleState& p = Puzzle();
    const ModeInfo& facts = ModeFacts(p.StartMode);
    p.BoardMaxY = facts.puzzleBoardMaxY >= 0 ? facts.puzzleBoardMaxY : GfxGetMaxY();
    GfxSetBoxDepth(1, 1);
    p.PieceWidth = (GfxGetMaxX() + 1) / kBoardColumns;
    p.PieceHeight = (p.BoardMaxY + 1) / kBoardRows;
    p.PieceRowBytes = ImageRowBytes(p.PieceWidth);
    if (facts.puzzleHighlightDepth == 2) {
        GfxSetBoxDepth(2, 2);
        p.FrameInset = 1;
    } else {
        p.FrameInset = 2;
    }
    p.PieceImageSize = static_cast<uint16_t>(GfxImageSize(p.PieceWidth, p.PieceHeight) & 0xFFFF);
}

void CellOrigin(int cell, int& x, int& y) {
    const PuzzleState& p = Puzzle();
    x = (cell % kBoardColumns) * p.PieceWidth;
    y = (cell / kBoardColumns) * p.PieceHeight;
}

namespace {

// The image's lower-left corner: the cell's bottom row wherever the board
// is a multiple of 4 rows high. Where it is not (mode 15's 350 rows), the
// old program's reckoning puts it a row lower, and so does this one.
void MoveToImageCorner(int cell) {
    int x = 0, y = 0;
    CellOrigin(cell, x, y);
    GfxMove(x, y + Puzzle().BoardMaxY / kBoardRows);
}

}  // namespace

void CapturePiece(int cell, std::vector<uint8_t>& buffer) {
    const PuzzleState& p = Puzzle();
    AllocateImage(buffer, p.PieceImageSize);
    MoveToImageCorner(cell);
    GfxGetImage(buffer, p.PieceRowBytes, p.PieceHeight);
}

void PutPiece(int cell, std::vector<uint8_t>& buffer) {
    const PuzzleState& p = Puzzle();
    MoveToImageCorner(cell);
    GfxPutImage(buffer, p.PieceRowBytes, p.PieceHeight);
    FreeImage(buffer);
}

void SwapPieceImages(int a, int b) {
    PuzzleState& p = Puzzle();
    CapturePiece(a, p.ImageA);
    CapturePiece(b, p.ImageB);
    PutPiece(b, p.ImageA);
    PutPiece(a, p.ImageB);
}

// Every exchange is drawn at once, so the viewer sees the picture being
// scrambled. The last cell is never drawn as a partner (0 to 30).
void ShufflePieces() {
    PuzzleState& p = Puzzle();
    const int passes = ModeFacts(p.StartMode).puzzleShufflePasses;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < kCells; ++i) {
            const int r = RandomBelow(kCells - 1);
            std::swap(p.Board[static_cast<size_t>(i)], p.Board[static_cast<size_t>(r)]);
            SwapPieceImages(i, r);
        }
    }
}

bool Solved() {
    const PuzzleState& p = Puzzle();
    for (int c = 0; c < kCells; ++c) {
        if (p.Board[static_cast<size_t>(c)] != c) return false;
    }
    return true;
}
