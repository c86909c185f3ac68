// ROM-font text in the text modes: characters go into the text cells at the
// cursor's column and row, in the kit colour on black, cut at the screen's
// edges.
#include <gtest/gtest.h>

#include <string>

#include "draw_test_support.h"
#include "gfx/text.h"

using drawtest::StartMode;

namespace {

const TextCell& Cell(int column, int row) {
    return Pc().adapter.text[static_cast<size_t>(row) * kTextColumns + static_cast<size_t>(column)];
}

// Cells that no longer hold the blank of a fresh text screen.
int ChangedCells() {
    int n = 0;
    for (const TextCell& c : Pc().adapter.text) n += c.ch != ' ' || c.attr != 7;
    return n;
}

TEST(GfxPrintText, WritesCellsInTheKitColourOnBlack) {
    struct Case {
        int mode;
        AdapterKind kind;
    };
    for (Case c : {Case{3, AdapterKind::Svga}, Case{7, AdapterKind::Hercules}}) {
        SCOPED_TRACE(c.mode);
        MachineOptions options;
        options.adapter = c.kind;
        GfxReset(options);
        GfxSetMode(c.mode);
        ASSERT_EQ(GfxGetMode(), c.mode);
        GfxSetColor(0x1E);
        GfxMove(10, 5);
        uint64_t before = Pc().adapter.generation;
        GfxPrint("Hi\xDB");
        EXPECT_EQ(Cell(10, 5).ch, 'H');
        EXPECT_EQ(Cell(11, 5).ch, 'i');
        EXPECT_EQ(Cell(12, 5).ch, 0xDB);
        for (int c = 10; c <= 12; ++c) EXPECT_EQ(Cell(c, 5).attr, 0x0E);
        EXPECT_EQ(ChangedCells(), 3);
        EXPECT_EQ(GfxGetX(), 13);
        EXPECT_EQ(GfxGetY(), 5);
        EXPECT_EQ(Pc().adapter.generation, before + 1);
    }
}

// Alignment is a matter of pixels; in the text modes the text starts at the
// cursor's cell whatever the alignment.
TEST(GfxPrintText, IgnoresAlignment) {
    StartMode(3);
    GfxJustify(1, 1);
    GfxSetColor(7);
    GfxMove(40, 12);
    GfxPrint("ab");
    EXPECT_EQ(Cell(40, 12).ch, 'a');
    EXPECT_EQ(Cell(41, 12).ch, 'b');
    EXPECT_EQ(ChangedCells(), 2);
}

struct Clip {
    const char* name;
    int column, row;
    const char* text;
    int firstColumn;       // where the first visible character lands
    const char* visible;   // the characters that land
};

const Clip kClips[] = {
    {"cut at column 80", 78, 24, "abcd", 78, "ab"},
    {"cut at column 0", -2, 0, "abcd", 0, "cd"},
    {"wholly left", -4, 3, "abcd", 0, ""},
    {"wholly right", 80, 3, "abcd", 0, ""},
    {"below the last row", 0, 25, "abcd", 0, ""},
    {"above the first row", 0, -1, "abcd", 0, ""},
    {"far away", -2000000000, 3, "abcd", 0, ""},
};

TEST(GfxPrintText, ClipsAtTheScreenEdges) {
    for (const Clip& c : kClips) {
        SCOPED_TRACE(c.name);
        StartMode(3);
        GfxSetColor(15);
        GfxMove(c.column, c.row);
        GfxPrint(c.text);
        std::string visible = c.visible;
        for (size_t i = 0; i < visible.size(); ++i)
            EXPECT_EQ(Cell(c.firstColumn + static_cast<int>(i), c.row).ch, visible[i]);
        EXPECT_EQ(ChangedCells(), static_cast<int>(visible.size()));
        EXPECT_EQ(GfxGetX(), c.column + 4);
    }
}

}  // namespace
