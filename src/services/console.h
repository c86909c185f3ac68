// Text-screen output in the manner of a DOS program's run-time library:
// a text colour, a background, a cursor in 1-based columns and rows, and
// writes that go into the adapter's text cells. Used in the text modes.
#pragma once

#include <string>
#include <string_view>

void ConsoleTextColor(int color);
void ConsoleTextBackground(int color);
// 1-based column and row.
void ConsoleGotoXY(int column, int row);
// Writes bytes at the cursor without a line feed, wrapping at column 80.
void ConsoleWrite(std::string_view text);
// The text screen as UTF-8 lines: trailing blanks of each row and the blank
// rows after the last written one are left out.
std::string ConsoleScreenText();
