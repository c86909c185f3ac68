// The text cursor on a text screen: its shape's lines stretched to the
// card's cell, in the colour of the character under it, hidden by bit 5.
#include <gtest/gtest.h>

#include "machine/frame.h"
#include "machine/machine.h"

namespace {

// The rows of the cell at (column, row) that are wholly in `color`.
std::string InkRows(const Frame& f, int column, int row, int cellH, uint8_t color) {
    std::string rows;
    for (int y = 0; y < cellH; ++y) {
        bool all = true;
        for (int x = 0; x < 8; ++x) {
            all = all && f.pixels[static_cast<size_t>((row * cellH + y) * f.width + column * 8 + x)] == color;
        }
        rows += all ? '#' : '.';
    }
    return rows;
}

TEST(TextCursor, ItsLinesAreStretchedToTheCardsCell) {
    struct Case {
        AdapterKind kind;
        uint8_t start, end;
        const char* rows;
    };
    const Case cases[] = {
        {AdapterKind::Svga, 6, 7, "............####"},   // the shape a mode set gives
        {AdapterKind::Svga, 5, 6, "..........####.."},
        {AdapterKind::Cga, 5, 6, ".....##."},
        {AdapterKind::Ega, 0, 7, "##############"},
        {AdapterKind::Svga, 0x26, 7, "................"},  // hidden
        {AdapterKind::Svga, 6, 2, "................"},     // start after end: none
    };
    for (const Case& c : cases) {
        MachineOptions options;
        options.adapter = c.kind;
        MachineReset(options);
        Machine& m = Pc();
        m.adapter.text[3 * kTextColumns + 10] = {' ', 0x1E};  // yellow on blue
        m.adapter.cursorColumn = 10;
        m.adapter.cursorRow = 3;
        m.adapter.cursorStart = c.start;
        m.adapter.cursorEnd = c.end;
        Frame f;
        ComposeFrame(m, f);
        const int cellH = f.height / kTextRows;
        EXPECT_EQ(InkRows(f, 10, 3, cellH, 14), c.rows) << AdapterKindName(c.kind) << " " << int(c.start);
        EXPECT_EQ(InkRows(f, 11, 3, cellH, 14), std::string(static_cast<size_t>(cellH), '.')) << "the next cell";
    }
}

TEST(TextCursor, AModeSetGivesTheUsualShapeAndGraphicsModesNone) {
    MachineReset(MachineOptions{});
    Adapter& a = Pc().adapter;
    a.cursorStart = 0x26;
    ASSERT_TRUE(AdapterSetMode(a, 3));
    EXPECT_EQ(a.cursorStart, 6);
    EXPECT_EQ(a.cursorEnd, 7);
    EXPECT_TRUE(TextCursorShown(a));
    ASSERT_TRUE(AdapterSetMode(a, 18));
    EXPECT_FALSE(TextCursorShown(a));
}

}  // namespace
