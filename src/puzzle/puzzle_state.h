// The puzzle's state and routines: the screen cut into 8 columns and 4
// rows of pieces, scrambled, and put back by the viewer, who exchanges two
// pieces at a time with the arrow keys or the mouse.
//
// Everything is drawn straight on the visible screen with the kit's
// operations; pieces move as whole images (get and put), and the board
// state always describes what the screen shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kBoardColumns = 8;
inline constexpr int kBoardRows = 4;
inline constexpr int kCells = kBoardColumns * kBoardRows;

// Exit statuses.
inline constexpr int kPuzzleQuit = 0;
inline constexpr int kPuzzleNoMemory = 203;
inline constexpr int kPuzzleBreak = 255;

// LastKey when no key was read.
inline constexpr uint8_t kNoKey = 255;

struct PuzzleState {
    // Board geometry, fixed at start-up.
    int BoardMaxY = 0;           // last row of the board
    int PieceWidth = 0;
    int PieceHeight = 0;
    int PieceRowBytes = 0;       // row width of a piece image in bytes
    uint16_t PieceImageSize = 0; // bytes of a piece image (the low 16 bits)
    int FrameInset = 2;          // where the black line of the highlight lies
    int StartMode = 0;

    // The game: Board[c] is the piece shown in cell c.
    std::array<uint8_t, kCells> Board{};
    int SelectedCell = 0;
    std::vector<uint8_t> ImageA, ImageB;

    // Input, written by each poll.
    int CursorX = 0, CursorY = 0;
    uint8_t LastKey = kNoKey;
    bool EnterPressed = false;
    bool EscPressed = false;
    bool MiddlePressed = false;
    bool MousePresent = false;
    bool MouseInitialised = false;  // the kit's mouse handler is to be released at the end
    bool ScanCodeNext = false;      // the console's last byte was the 0 of an extended key

    uint32_t RandomState = 1;

    // Image buffers held, and the most the heap gives (tests make it small
    // to see a buffer that cannot be had).
    size_t HeapHeld = 0;
    size_t HeapLimit = SIZE_MAX;
};

PuzzleState& Puzzle();
void ResetPuzzle();

// Ends the program with `status` from wherever it is, as a DOS program
// halts: the kit's mouse handler is released first. Caught by PlayPuzzle.
struct PuzzleEnd {
    int status = 0;
};
[[noreturn]] void EndPuzzle(int status);

// Allocates `size` bytes for an image into `buffer`; a buffer that cannot
// be had ends the program with status 203. FreeImage gives it back.
void AllocateImage(std::vector<uint8_t>& buffer, size_t size);
void FreeImage(std::vector<uint8_t>& buffer);
// The row width in bytes of an image `width` pixels wide in the start mode.
int ImageRowBytes(int width);

// --- The board (board.cpp) -----------------------------------------------
// BoardMaxY, the piece size and image format, the highlight's depth.
void SetUpBoard();
void CellOrigin(int cell, int& x, int& y);
void CapturePiece(int cell, std::vector<uint8_t>& buffer);
void PutPiece(int cell, std::vector<uint8_t>& buffer);
void SwapPieceImages(int a, int b);
void ShufflePieces();
bool Solved();

// --- Input (input.cpp) ---------------------------------------------------
void PollKeysAndMouse();
void FlushKeysAndButtons();
void WaitForKeyOrButton();
void WaitForStep();
void StepSelection();

// --- The game (play.cpp) -------------------------------------------------
void ChoosePiece();
void MovePiece();
void PlayFanfare();
void AskQuit();
[[noreturn]] void QuitProgram();
void ShowInstructions();

// --- Chance (random.cpp) -------------------------------------------------
void SeedRandom(uint32_t seed);
// A seed from the time of day: hours, minutes, seconds and hundredths.
uint32_t TimeOfDaySeed();
// A pseudo-random number from 0 to n - 1.
int RandomBelow(int n);
