/*
 * Paints a board whose pieces can be told apart by colour, reads it back from snapshots and works
 * out the keys that solve it. Painting and reading share the geometry and colour rules of the
 * header, so a change to either rule reaches both sides. A test can read the board after the
 * scramble, pass it to the solver and replay the resulting keys.
 */
#include "scenario/puzzle_board.h"

#include <utility>

// RF takes inclusive corners, hence the - 1. In mode 18, piece 20 fills 320 240 to 399 359 in
// colour 4, then its marker 340 260 to 349 269 in colour 12.
std::string BoardPicture(const PuzzleBoard& b) {
    std::string s = "m" + std::to_string(b.mode) + "\r\n";
    const int w = b.PieceWidth(), h = b.PieceHeight();
    for (int c = 0; c < 32; ++c) {
        const int x = b.CellX(c), y = b.CellY(c);
        s += "O" + std::to_string(FillOf(b, c)) + "\r\nRF" + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(x + w - 1) + " " + std::to_string(y + h - 1) + "\r\n";
        if (MarkerOf(b, c) != FillOf(b, c)) {
            s += "O" + std::to_string(MarkerOf(b, c)) + "\r\nRF" + std::to_string(x + kMarkerFrom) + " " +
                 std::to_string(y + kMarkerFrom) + " " + std::to_string(x + kMarkerTo) + " " +
                 std::to_string(y + kMarkerTo) + "\r\n";
        }
    }
    return s;
}

// Two samples are enough: the cell's centre gives the fill, and a point inside the marker tells
// pieces 0 to 15 from 16 to 31. Fill 4 with marker 4 is piece 4, with marker 12 piece 20; any
// other marker gives -1.
int PieceIn(const PngImage& s, const PuzzleBoard& b, int cell) {
    const int x = b.CellX(cell), y = b.CellY(cell);
    const int fill = IndexAt(s, x + b.PieceWidth() / 2, y + b.PieceHeight() / 2);
    if (b.manyColours) return fill >= 32 && fill < 64 ? fill - 32 : -1;
    const int marker = IndexAt(s, x + (kMarkerFrom + kMarkerTo) / 2, y + (kMarkerFrom + kMarkerTo) / 2);
    if (fill > 15) return -1;
    if (marker == fill) return fill;
    return marker == (fill + 8) % 16 ? fill + 16 : -1;
}

std::array<int, 32> BoardIn(const PngImage& s, const PuzzleBoard& b) {
    std::array<int, 32> board{};
    for (int c = 0; c < 32; ++c) board[static_cast<size_t>(c)] = PieceIn(s, b, c);
    return board;
}

bool CellHoldsWholePiece(const PngImage& s, const PuzzleBoard& b, int cell, int piece, int inset) {
    const int x0 = b.CellX(cell), y0 = b.CellY(cell);
    for (int y = inset; y < b.PieceHeight() - inset; ++y) {
        for (int x = inset; x < b.PieceWidth() - inset; ++x) {
            const bool marker = x >= kMarkerFrom && x <= kMarkerTo && y >= kMarkerFrom && y <= kMarkerTo;
            if (IndexAt(s, x0 + x, y0 + y) != (marker ? MarkerOf(b, piece) : FillOf(b, piece))) return false;
        }
    }
    return true;
}

// Samples the row halfway down each cell, at both sides. Asking for black inside the white keeps a
// plain white piece from matching.
int HighlightedCell(const PngImage& s, const PuzzleBoard& b, int depth) {
    // White on the edge; black at the inset (2 at depth 1, 1 at depth 2).
    const int inset = depth == 2 ? 1 : 2;
    for (int c = 0; c < 32; ++c) {
        const int x = b.CellX(c), y = b.CellY(c) + b.PieceHeight() / 2;
        const int right = x + b.PieceWidth() - 1;
        if (IndexAt(s, x, y) == 15 && IndexAt(s, x + inset, y) == 0 && IndexAt(s, right, y) == 15 &&
            IndexAt(s, right - inset, y) == 0) {
            return c;
        }
    }
    return -1;
}

namespace {

// Only one loop of each pair runs, and equal cells add no keys. From 0 to 9 gives Right, Down.
void StepKeys(int from, int to, std::vector<std::string>& keys) {
    for (int col = from % 8; col < to % 8; ++col) keys.push_back("Right");
    for (int col = from % 8; col > to % 8; --col) keys.push_back("Left");
    for (int row = from / 8; row < to / 8; ++row) keys.push_back("Down");
    for (int row = from / 8; row > to / 8; --row) keys.push_back("Up");
}

}  // namespace

// `board` must hold each piece from 0 to 31, or the search for a missing one never ends. Cells
// before `target` are already solved, so the search only meets later ones.
std::vector<std::string> SolvingKeys(std::array<int, 32> board, int selected) {
    std::vector<std::string> keys;
    for (int target = 0; target < 32; ++target) {
        int at = target;
        while (board[static_cast<size_t>(at)] != target) at = (at + 1) % 32;
        if (at == target) continue;
        StepKeys(selected, at, keys);
        keys.push_back("Enter");
        StepKeys(at, target, keys);
        keys.push_back("Enter");
        // Follows the exchange the puzzle makes on the second Enter, which also leaves the
        // selection on `target`.
        std::swap(board[static_cast<size_t>(at)], board[static_cast<size_t>(target)]);
        selected = target;
    }
    return keys;
}
