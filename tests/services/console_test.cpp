/*
 * Drives the console functions and checks the characters, attributes and cursor they leave in the
 * adapter, and the text read back from the screen. Cell and ConsoleGotoXY count from 1 while the
 * adapter's cursor fields count from 0, so one place has two numberings here.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/console.h"
#include "services_fixture.h"

namespace {

const TextCell& Cell(int column, int row) {  // 1-based, as the console counts
    return Pc().adapter.text.at(static_cast<size_t>((row - 1) * kTextColumns + column - 1));
}

TEST_F(ServicesTest, ConsoleWritesAtTheCursorInTheChosenColours) {
    ConsoleTextBackground(1);
    ConsoleTextColor(14);
    ConsoleGotoXY(14, 6);
    // Taken after the cursor is placed, so only the write can account for the increase.
    uint64_t generation = Pc().adapter.generation;
    ConsoleWrite("AB");
    EXPECT_EQ(Cell(14, 6).ch, 'A');
    EXPECT_EQ(Cell(15, 6).ch, 'B');
    EXPECT_EQ(Cell(14, 6).attr, 0x1E);
    EXPECT_EQ(Cell(16, 6).ch, ' ');
    // Counted from 0, this is column 16, just after the B.
    EXPECT_EQ(Pc().adapter.cursorColumn, 15);
    EXPECT_EQ(Pc().adapter.cursorRow, 5);
    EXPECT_GT(Pc().adapter.generation, generation);

    ConsoleWrite("C");
    EXPECT_EQ(Cell(16, 6).ch, 'C');
}

TEST_F(ServicesTest, ConsoleColoursCombineAsTheRunTimeLibraryDid) {
    struct Case {
        int color, background;
        uint8_t attr;
    };
    // The attribute holds the ink in its low four bits, the background in the next three and blink
    // on top: 15 on 7 gives 0x70 + 0x0F = 0x7F.
    const Case cases[] = {
        {7, 0, 0x07}, {9, 0, 0x09}, {15, 7, 0x7F}, {0, 4, 0x40},
        {4 + 128, 0, 0x84},  // blinking red
        {20, 0, 0x84},       // above 15: blink plus the low four bits
        {3, 9, 0x13},        // backgrounds have three bits
    };
    for (const Case& c : cases) {
        ConsoleTextColor(c.color);
        ConsoleTextBackground(c.background);
        EXPECT_EQ(Display().consoleAttr, c.attr) << c.color << " on " << c.background;
    }
    // The order of the two calls does not matter.
    ConsoleTextBackground(2);
    ConsoleTextColor(12);
    EXPECT_EQ(Display().consoleAttr, 0x2C);
}

TEST_F(ServicesTest, ConsoleWrapsAtColumnEightyAndScrollsAfterTheLastRow) {
    ConsoleGotoXY(1, 1);
    ConsoleWrite("top");
    ConsoleGotoXY(79, 1);
    ConsoleWrite("abc");
    EXPECT_EQ(Cell(79, 1).ch, 'a');
    EXPECT_EQ(Cell(80, 1).ch, 'b');
    EXPECT_EQ(Cell(1, 2).ch, 'c');

    ConsoleGotoXY(1, 25);
    ConsoleWrite("last");
    ConsoleTextBackground(4);
    ConsoleGotoXY(80, 25);
    // The y takes the corner cell and the z needs a new row, so the scroll moves "last" to row 24
    // and the c from row 2 over "top".
    ConsoleWrite("yz");
    // Everything moved up one row; the new bottom row is blank in the
    // current colours.
    EXPECT_EQ(Cell(1, 1).ch, 'c');
    EXPECT_EQ(Cell(1, 24).ch, 'l');
    EXPECT_EQ(Cell(80, 24).ch, 'y');
    EXPECT_EQ(Cell(1, 25).ch, 'z');
    EXPECT_EQ(Cell(2, 25).ch, ' ');
    // The ink 7 is not set in this test; it is the colour the console starts with.
    EXPECT_EQ(Cell(2, 25).attr, 0x47);
    EXPECT_EQ(Pc().adapter.cursorRow, 24);
    EXPECT_EQ(Pc().adapter.cursorColumn, 1);
}

TEST_F(ServicesTest, ConsoleControlCharactersMoveTheCursor) {
    ConsoleGotoXY(5, 3);
    // The backspace steps back onto the d, which X replaces; \x07 takes no cell, so the
    // exclamation mark lands in column 3.
    ConsoleWrite("ab\r\ncd\x08X\x07!");
    EXPECT_EQ(Cell(5, 3).ch, 'a');
    EXPECT_EQ(Cell(1, 4).ch, 'c');
    EXPECT_EQ(Cell(2, 4).ch, 'X');
    EXPECT_EQ(Cell(3, 4).ch, '!');

    ConsoleGotoXY(1, 25);
    ConsoleWrite("w\n");
    EXPECT_EQ(Pc().adapter.cursorRow, 24);
    EXPECT_EQ(Pc().adapter.cursorColumn, 1) << "a line feed keeps the column";
    EXPECT_EQ(Cell(1, 24).ch, 'w') << "a line feed on the last row scrolls";
    // The c written on row 4 has moved up with the scroll.
    EXPECT_EQ(Cell(1, 3).ch, 'c');
}

TEST_F(ServicesTest, ConsoleIgnoresPositionsOffTheScreen) {
    ConsoleGotoXY(10, 10);
    // Any of these positions, if obeyed or moved to the nearest edge, would put the k somewhere
    // other than (10, 10).
    for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-5, -5}}) ConsoleGotoXY(column, row);
    ConsoleWrite("k");
    EXPECT_EQ(Cell(10, 10).ch, 'k');
}

TEST_F(ServicesTest, ConsoleKeepsWritesOnTheScreenWhateverTheCursor) {
    Pc().adapter.cursorColumn = 500;
    Pc().adapter.cursorRow = -3;
    ConsoleWrite("q");
    // Column 500 is brought back to the last column and row -3 to the first.
    EXPECT_EQ(Cell(80, 1).ch, 'q');
}

TEST_F(ServicesTest, ConsoleScreenTextCutsTrailingBlanksAndRows) {
    EXPECT_EQ(ConsoleScreenText(), "");

    ConsoleGotoXY(3, 2);
    ConsoleWrite("hello   ");
    ConsoleGotoXY(1, 4);
    ConsoleWrite("\xC9\xCD\xBB x");
    // Blank rows above the last text stay as bare line ends, leading blanks are kept, and the code
    // page 437 bytes come out as UTF-8.
    EXPECT_EQ(ConsoleScreenText(), "\n  hello\n\n╔═╗ x\n");

    std::string full(80, '-');
    full[79] = '>';
    ConsoleGotoXY(1, 25);
    ConsoleWrite(full.substr(0, 79));
    // Set directly, so that no console write has to wrap at the corner and scroll the row away.
    Pc().adapter.text.back().ch = '>';
    std::string text = ConsoleScreenText();
    // The 82 bytes are the line end before the row, its 80 characters and its own line end.
    EXPECT_EQ(text.substr(text.size() - 82), "\n" + full + "\n");
}

}  // namespace
