// The board's geometry in every mode the puzzle knows, pieces moving as
// whole images in the mode's row widths, and the steps of the selection.
#include <cstring>

#include "puzzle_fixture.h"

namespace {

// Checks the puzzle's layout, piece swaps, selection steps and choice of mode on the emulated
// machine, mostly from tables of expected values. The fixture has already started mode 18 when a
// test begins; a test for another adapter or mode calls Start again, which also gives a fresh
// puzzle. The board tests then set StartMode and call SetUpBoard before they read the state in
// Puzzle() and Kit(). Swaps are judged by comparing the screen page with a copy taken beforehand.
struct Geometry {
    int mode;
    AdapterKind kind;
    // The board is 8 pieces across and 4 down, and boardMaxY is its last row: 4 x 87 - 1 = 347 in
    // mode 16, which leaves the bottom two of that mode's 350 rows outside the board.
    int boardMaxY, pieceWidth, pieceHeight, pieceRowBytes;
    int depth, inset, passes;
    // Row bytes of images 116 and 320 pixels wide, rounded down to whole bytes. At 1 bit a pixel
    // 116 gives 14 (from 14.5), at 2 bits 29, at 4 bits 58 and at 8 bits 116.
    int quitBoxRowBytes, panelRowBytes;
};

}  // namespace

TEST_F(PuzzleTest, TheBoardOfEveryMode) {
    // Rows fill Geometry by position, so a field added in the middle shifts the values after it in
    // each row.
    const Geometry cases[] = {
        {4, AdapterKind::Cga, 199, 40, 50, 10, 2, 1, 4, 29, 80},
        {5, AdapterKind::Cga, 199, 40, 50, 10, 2, 1, 4, 29, 80},
        {6, AdapterKind::Cga, 199, 80, 50, 10, 1, 2, 4, 14, 40},
        {11, AdapterKind::Hercules, 347, 90, 87, 11, 1, 2, 4, 14, 40},
        {12, AdapterKind::Hercules, 199, 40, 50, 10, 1, 2, 4, 29, 80},
        {13, AdapterKind::Ega, 199, 40, 50, 20, 1, 2, 4, 58, 160},
        {14, AdapterKind::Ega, 199, 80, 50, 40, 1, 2, 4, 58, 160},
        {16, AdapterKind::Ega, 347, 80, 87, 40, 1, 2, 1, 58, 160},
        {17, AdapterKind::Vga, 479, 80, 120, 40, 1, 2, 1, 58, 160},
        {18, AdapterKind::Vga, 479, 80, 120, 40, 1, 2, 1, 58, 160},
        {19, AdapterKind::Vga, 199, 40, 50, 40, 2, 1, 4, 116, 320},
        {21, AdapterKind::Vga, 399, 40, 100, 40, 2, 1, 4, 116, 320},
        {22, AdapterKind::Vga, 239, 40, 60, 40, 2, 1, 4, 116, 320},
        {23, AdapterKind::Vga, 479, 40, 120, 40, 2, 1, 4, 116, 320},
        {24, AdapterKind::Svga, 399, 80, 100, 80, 1, 2, 1, 116, 320},
        {25, AdapterKind::Svga, 479, 80, 120, 80, 1, 2, 1, 116, 320},
        {27, AdapterKind::Svga, 767, 128, 192, 128, 1, 2, 1, 116, 320},
        {29, AdapterKind::Svga, 767, 128, 192, 64, 1, 2, 1, 58, 160},
    };
    for (const Geometry& c : cases) {
        MachineOptions options;
        options.adapter = c.kind;
        Start(options, c.mode);
        // Stops the test if the mode was not set, since the figures below would then belong to
        // another one.
        ASSERT_EQ(GfxGetMode(), c.mode);
        // Has to come after Start, which resets the puzzle, and before SetUpBoard.
        Puzzle().StartMode = c.mode;
        SetUpBoard();
        const PuzzleState& p = Puzzle();
        const std::string what = "mode " + std::to_string(c.mode);
        EXPECT_EQ(p.BoardMaxY, c.boardMaxY) << what;
        EXPECT_EQ(p.PieceWidth, c.pieceWidth) << what;
        EXPECT_EQ(p.PieceHeight, c.pieceHeight) << what;
        EXPECT_EQ(p.PieceRowBytes, c.pieceRowBytes) << what;
        EXPECT_EQ(Kit().boxDepthX, c.depth) << what;
        EXPECT_EQ(Kit().boxDepthY, c.depth) << what;
        EXPECT_EQ(p.FrameInset, c.inset) << what;
        EXPECT_EQ(ModeFacts(c.mode).puzzleShufflePasses, c.passes) << what;
        EXPECT_EQ(ImageRowBytes(116), c.quitBoxRowBytes) << what;
        EXPECT_EQ(ImageRowBytes(320), c.panelRowBytes) << what;
        EXPECT_EQ(p.PieceImageSize, GfxImageSize(c.pieceWidth, c.pieceHeight)) << what;
    }
}

// In mode 11 a piece is 90 pixels wide but its image 11 bytes of 8
// pixels: the two columns on each piece's right never move.
TEST_F(PuzzleTest, PiecesMoveInTheModesRowWidths) {
    MachineOptions options;
    options.adapter = AdapterKind::Hercules;
    Start(options, 11);
    Puzzle().StartMode = 11;
    SetUpBoard();
    Adapter& a = Pc().adapter;
    // A copy and not a reference, because the swap changes the page itself.
    const std::vector<uint8_t> before = a.pages[0];
    // With eight cells to a row, cell 9 is the second cell of the second row, so its top left
    // pixel is (90, 87).
    SwapPieceImages(0, 9);
    // The page holds one byte a pixel in rows of 720: pixel (90, 87) is at 87 x 720 + 90 = 62730.
    auto at = [&](const std::vector<uint8_t>& page, int x, int y) { return page[static_cast<size_t>(y * 720 + x)]; };
    for (int y = 0; y < 87; ++y) {
        for (int x = 0; x < 90; ++x) {
            // 11 bytes of 8 pixels cover x 0 to 87; columns 88 and 89 must keep what they had in
            // both cells.
            const bool moves = x < 88;
            ASSERT_EQ(at(a.pages[0], x, y), moves ? at(before, 90 + x, 87 + y) : at(before, x, y)) << x << ", " << y;
            ASSERT_EQ(at(a.pages[0], 90 + x, 87 + y), moves ? at(before, x, y) : at(before, 90 + x, 87 + y));
        }
    }
    EXPECT_EQ(Puzzle().HeapHeld, 0u) << "the images were not given back";
}

TEST_F(PuzzleTest, ASwapOfACellWithItselfChangesNothing) {
    Puzzle().StartMode = 18;
    SetUpBoard();
    // Taken after SetUpBoard, so that a difference can come from the swap alone.
    const std::vector<uint8_t> before = Pc().adapter.pages[0];
    SwapPieceImages(12, 12);
    EXPECT_TRUE(Pc().adapter.pages[0] == before);
}

TEST_F(PuzzleTest, StepsMoveOneCellAcrossAndOneUpOrDownAndNeverOffTheBoard) {
    Puzzle().StartMode = 18;
    SetUpBoard();
    // The centre of mode 18 is (319, 239); a step is more than 15 pixels.
    struct Case {
        int from, dx, dy, to;
    };
    // Cells run from 0 to 31 in rows of eight, so a step across changes the cell by 1 and a step
    // up or down by 8. Each direction is held at the edge on its own: from 7, right and down gives
    // 15, as the step right is refused and the step down still counts. Cell 8 going left stays 8
    // and does not wrap to 7 in the row above.
    const Case cases[] = {
        {9, 16, 0, 10},   {9, 15, 0, 9},    {9, -16, 0, 8},  {9, -15, 0, 9},  {9, 0, 16, 17},  {9, 0, -16, 1},
        {9, 30, 30, 18},  {9, -30, -30, 0}, {0, -30, 0, 0},  {0, 0, -30, 0},  {8, -30, 0, 8},  {7, 30, 0, 7},
        {15, 30, 0, 15},  {16, -30, 0, 16}, {31, 30, 30, 31}, {24, 0, 30, 24}, {7, 30, 30, 15}, {24, -30, 30, 24},
    };
    for (const Case& c : cases) {
        PuzzleState& p = Puzzle();
        // Cell and cursor are set anew for each row, so no case depends on where the one before it
        // ended.
        p.SelectedCell = c.from;
        p.CursorX = 319 + c.dx;
        p.CursorY = 239 + c.dy;
        StepSelection();
        EXPECT_EQ(p.SelectedCell, c.to) << c.from << " by (" << c.dx << ", " << c.dy << ")";
    }
}

// A picture started alone is played in the smallest mode of the adapter
// that holds it, with 256 colours when it has more than 16.
TEST_F(PuzzleTest, APictureGetsTheSmallestModeThatHoldsIt) {
    struct Case {
        AdapterKind kind;
        int width, height, colors, mode;
    };
    // 400 x 200 in 256 colours is too wide for mode 19 and gets 24; 4000 x 3000 fits nowhere and
    // gets 27, the same as 1024 x 768.
    const Case cases[] = {
        {AdapterKind::Svga, 320, 200, 16, 13},  {AdapterKind::Svga, 640, 200, 16, 14},
        {AdapterKind::Svga, 640, 350, 16, 16},  {AdapterKind::Svga, 640, 480, 2, 18},
        {AdapterKind::Svga, 800, 600, 16, 28},  {AdapterKind::Svga, 320, 200, 256, 19},
        {AdapterKind::Svga, 400, 200, 256, 24}, {AdapterKind::Svga, 640, 480, 256, 25},
        {AdapterKind::Svga, 1024, 768, 256, 27}, {AdapterKind::Svga, 4000, 3000, 256, 27},
        // Without the SVGA modes: the largest the card has.
        {AdapterKind::Vga, 800, 600, 256, 18},  {AdapterKind::Vga, 320, 200, 256, 19},
        {AdapterKind::Ega, 320, 200, 256, 13},  {AdapterKind::Cga, 640, 200, 16, 6},
        {AdapterKind::Cga, 320, 200, 4, 4},     {AdapterKind::Hercules, 640, 480, 16, 11},
    };
    for (const Case& c : cases) {
        MachineOptions options;
        options.adapter = c.kind;
        // The machine starts in text mode 3, or in 7, the monochrome text mode, when the adapter
        // has no page for mode 3.
        Start(options, AdapterPages(c.kind, 3) > 0 ? 3 : 7);
        EXPECT_EQ(ModeForPicture(c.width, c.height, c.colors), c.mode)
            << AdapterKindName(c.kind) << " " << c.width << " x " << c.height << " x " << c.colors;
    }
}
