// Text-screen output in the manner of a DOS program's run-time library:
// a text colour, a background, a cursor in 1-based columns and rows, and
// writes that go into the adapter's text cells. Used in the text modes.
#pragma once

#include <string>
#include <string_view>

// Colour 0..15 of following writes; above 15 the character blinks.
void ConsoleTextColor(int color);
// Background 0..7 of following writes.
void ConsoleTextBackground(int color);
// 1-based column and row; a position off the 80 x 25 screen is ignored.
void ConsoleGotoXY(int column, int row);
// Writes bytes at the cursor without a line feed of its own, wrapping at
// column 80 and scrolling the screen up after row 25. Carriage return, line
// feed and backspace move the cursor; the bell is not written.
void ConsoleWrite(std::string_view text);
// The text screen as UTF-8 lines: trailing blanks of each row and the blank
// rows after the last written one are left out.
std::string ConsoleScreenText();
