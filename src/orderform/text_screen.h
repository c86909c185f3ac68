// The text screen as the order form program writes it: the console layer of
// a DOS program's run-time library over the adapter's 80 x 25 cells. A text
// attribute (colour and background) for everything written, 1-based columns
// and rows, the cursor's position and the BIOS cursor shape.
//
// Ctrl-Break, once pressed, ends the program at the console layer's next
// key read or text written: the keys waiting are thrown away, "^C" and a
// line break are written at the cursor, and the program ends with status
// 255, the screen as it is.
//
// Everything is clipped to the screen: a box placed partly off the screen
// (a dialog of 22 lines, or of 76 columns) loses its outer cells instead of
// writing beyond the cells.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/adapter.h"

using TextCells = std::array<TextCell, kTextColumns * kTextRows>;

struct TextConsole {
    uint8_t TextAttr = 7;  // light grey on black
};

// The program ends at once with this status, as a run-time library's Halt
// ended it: thrown by the console layer and the dialogs, caught by the
// program's main routine.
struct ConsoleHalt {
    int status;
};
inline constexpr int kHaltNoMemory = 203;
inline constexpr int kHaltBreak = 255;
[[noreturn]] void HaltProgram(int status);

TextConsole& Console();

// The console layer's start: a text mode is left as it is; a graphics
// screen is replaced by the 80 x 25 colour text mode (the monochrome one on
// a card without colour text).
void StartTextScreen();

// Colour 0..15 of what is written next; above 15 the character blinks.
void TextColor(int color);
// Background of what is written next; only the low three bits count.
void TextBackground(int color);

// Fills columns left..right of rows top..bottom with blanks in the text
// attribute and puts the cursor at (left, top).
void ClearRect(int left, int top, int right, int bottom);
// Writes the bytes from (column, row) on in the text attribute, without
// wrapping; the cursor ends after the last one. Answers a Ctrl-Break first.
void WriteAt(int column, int row, std::string_view text);
void GotoXY(int column, int row);
// The cursor's 1-based column and row.
int WhereX();
int WhereY();

// The keyboard through the console layer, as the machine's KeyPressed,
// KeyArrived and ReadKey; each answers a Ctrl-Break first.
bool ConsoleKeyPressed();
bool ConsoleKeyArrived();
uint8_t ConsoleReadKey();

// The BIOS cursor shape: first and last scan line (bit 5 of the first
// hides the cursor).
void SetCursorShape(uint8_t start, uint8_t end);

// The screen's cells, copied out and back as one block.
void CopyScreenTo(TextCells& cells);
void CopyScreenFrom(const TextCells& cells);
