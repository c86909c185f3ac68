// A picture made for the puzzle's scenario tests, and reading the board
// back from a snapshot: piece c is painted in cell c with colours that tell
// it apart, so a snapshot says which piece each cell shows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "support/png_read.h"

struct PuzzleBoard {
    int mode = 18;
    int width = 640, height = 480;
    int boardMaxY = 479;
    bool manyColours = false;  // 256 colours: one colour a piece
    int PieceWidth() const { return width / 8; }
    int PieceHeight() const { return (boardMaxY + 1) / 4; }
    int CellX(int cell) const { return cell % 8 * PieceWidth(); }
    int CellY(int cell) const { return cell / 8 * PieceHeight(); }
};

inline constexpr PuzzleBoard kMode18Board{18, 640, 480, 479, false};
inline constexpr PuzzleBoard kMode16Board{16, 640, 350, 347, false};
inline constexpr PuzzleBoard kMode19Board{19, 320, 200, 199, true};

// Where a 16-colour piece of 16 and up has its second colour.
inline constexpr int kMarkerFrom = 20, kMarkerTo = 29;

inline int FillOf(const PuzzleBoard& b, int piece) { return b.manyColours ? 32 + piece : piece % 16; }
inline int MarkerOf(const PuzzleBoard& b, int piece) {
    return !b.manyColours && piece >= 16 ? (piece % 16 + 8) % 16 : FillOf(b, piece);
}

// The screen file lines that set the mode and paint the pieces.
std::string BoardPicture(const PuzzleBoard& b);

// The piece the snapshot shows in `cell`, by its colours (-1 for none).
int PieceIn(const PngImage& s, const PuzzleBoard& b, int cell);
std::array<int, 32> BoardIn(const PngImage& s, const PuzzleBoard& b);

// True when every pixel of `cell` is that of `piece` (edges included
// unless `inset` leaves them out).
bool CellHoldsWholePiece(const PngImage& s, const PuzzleBoard& b, int cell, int piece, int inset = 0);

// The cell whose edges show the selection highlight, or -1.
int HighlightedCell(const PngImage& s, const PuzzleBoard& b, int depth);

// The keys that solve `board` (the piece each cell shows) from the
// selection at `selected`: for each cell in turn, fetch its piece.
std::vector<std::string> SolvingKeys(std::array<int, 32> board, int selected);
