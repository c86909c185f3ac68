// ROM-font text in the graphics modes: where the text lands for every
// alignment and font height, what its pixels look like over a background,
// colour masking, clipping at every edge, the Hercules mode's 9-pixel pitch
// and the page the text goes to.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "draw_test_support.h"
#include "gfx/text.h"

using drawtest::CountColor;
using drawtest::Grid;
using drawtest::StartMode;

namespace {

// Ink and background both fit in four bits, so the 16-colour modes store them unmasked. The
// background is not 0, so that text wrongly clearing the pixels around its strokes would show.
constexpr int kInk = 12;
constexpr int kBackground = 5;
const std::string kBlocks2 = "\xDB\xDB";  // full blocks show the whole cell
const std::string kBlocks3 = "\xDB\xDB\xDB";

void FillScreen(int color) {
    // The drawing colour stays at the fill colour afterwards, so a test has to set its ink after
    // calling this or Start.
    GfxSetColor(color);
    GfxFillRect(0, GfxGetMaxX(), 0, GfxGetMaxY());
}

// The start of the drawing: mode, background and a font height; the
// cursor's alignment left as the mode change set it.
void Start(int mode, int fontHeight, int background = kBackground,
           AdapterKind kind = AdapterKind::Svga) {
    MachineOptions options;
    options.adapter = kind;
    // The adapter is chosen before the mode is set, since the Hercules tests need theirs in place
    // for mode 11.
    GfxReset(options);
    GfxSetMode(mode);
    // A fatal failure here leaves only this helper; the calling test runs on.
    ASSERT_EQ(GfxGetMode(), mode);
    FillScreen(background);
    GfxFontSize(fontHeight);
}

// Starts inside out, so the first inked pixel sets all four sides. With no ink at all, the
// minimums stay above the maximums.
struct Bounds {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
};

Bounds InkBounds(int ink) {
    Bounds b;
    for (int y = 0; y <= GfxGetMaxY(); ++y) {
        for (int x = 0; x <= GfxGetMaxX(); ++x) {
            if (GfxGetPixel(x, y) != ink) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
        }
    }
    return b;
}

// The sides are inclusive. Horizontal alignment is -1 left, 0 centre, 1 right; vertical alignment
// is -1 bottom, 0 centre, 1 top.
struct Placement {
    const char* name;
    int justifyX, justifyY, fontHeight;
    const std::string* text;
    int left, top, right, bottom;  // inked block around the cursor (100, 50)
};

// The two centres round differently. Across, the text starts (width - 1) / 2 left of the cursor:
// 16 pixels start at 100 - 7 = 93 and 24 at 100 - 11 = 89. Down, it starts height / 2 above: 14
// rows start at 50 - 7 = 43. Right and bottom alignment put the last column or row on the cursor
// itself, as in 100 - 15 = 85.
const Placement kPlacements[] = {
    {"left bottom", -1, -1, 8, &kBlocks2, 100, 43, 115, 50},
    {"centre bottom", 0, -1, 8, &kBlocks2, 93, 43, 108, 50},
    {"right bottom", 1, -1, 8, &kBlocks2, 85, 43, 100, 50},
    {"centre of an odd width", 0, -1, 8, &kBlocks3, 89, 43, 112, 50},
    {"left centre, 8 rows", -1, 0, 8, &kBlocks2, 100, 46, 115, 53},
    {"left top, 8 rows", -1, 1, 8, &kBlocks2, 100, 50, 115, 57},
    {"centre centre, 14 rows", 0, 0, 14, &kBlocks2, 93, 43, 108, 56},
    {"right top, 14 rows", 1, 1, 14, &kBlocks2, 85, 50, 100, 63},
    {"left centre, 16 rows", -1, 0, 16, &kBlocks2, 100, 42, 115, 57},
    {"right bottom, 16 rows", 1, -1, 16, &kBlocks2, 85, 35, 100, 50},
};

TEST(GfxPrint, PlacesTextByAlignmentAndLeavesTheCursorBehindIt) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        Start(16, p.fontHeight);
        GfxJustify(p.justifyX, p.justifyY);
        GfxSetColor(kInk);
        GfxMove(100, 50);
        GfxPrint(*p.text);
        Bounds b = InkBounds(kInk);
        EXPECT_EQ(b.minX, p.left);
        EXPECT_EQ(b.maxX, p.right);
        EXPECT_EQ(b.minY, p.top);
        EXPECT_EQ(b.maxY, p.bottom);
        // The ink count equals the area of the bounds, so the block has no holes.
        EXPECT_EQ(CountColor(kInk), (p.right - p.left + 1) * (p.bottom - p.top + 1));
        // The cursor ends just behind the text's real right end, not at the anchor plus the width:
        // centred text from 93 to 108 leaves it at 109. The row does not move.
        EXPECT_EQ(GfxGetX(), p.right + 1);
        EXPECT_EQ(GfxGetY(), 50);
    }
}

TEST(GfxPrint, ClearBitsLeaveTheScreen) {
    Start(16, 8);
    GfxSetColor(kInk);
    GfxMove(10, 20);
    GfxPrint("A");
    // The cell covers columns 10..17 and rows 13..20. The grid starts one column and one row
    // earlier and ends one later, so spill on any side would show.
    EXPECT_EQ(Grid(9, 12, 10, 10, kInk),
              "5555555555\n"
              "555###5555\n"
              "55##5##555\n"
              "5##555##55\n"
              "5#######55\n"
              "5##555##55\n"
              "5##555##55\n"
              "5##555##55\n"
              "5555555555\n"
              "5555555555\n");
}

TEST(GfxPrint, CharactersFollowEachOtherEightPixelsApart) {
    Start(16, 8);
    GfxSetColor(kInk);
    GfxMove(0, 7);
    GfxPrint("\xC4\xB3\xC4");  // line, bar, line: the bar's columns are 11 and 12
    // The second cell starts at column 8, so the bar is at its columns 3 and 4. The line glyphs
    // fill their cells from side to side and would show any gap in the pitch.
    EXPECT_EQ(Grid(0, 3, 24, 3, kInk),
              "55555555555##55555555555\n"
              "########555##555########\n"
              "55555555555##55555555555\n");
}

TEST(GfxPrint, ColourIsMaskedToTheMode) {
    struct Case {
        int mode, color, stored;
    };
    // Modes 16, 6, 4 and 19 keep 4, 1, 2 and 8 bits of the colour: 0x1C becomes 0x0C, 3 becomes 1,
    // 6 becomes 2, and 200 stays whole.
    for (Case c : {Case{16, 0x1C, 0x0C}, Case{6, 3, 1}, Case{4, 6, 2}, Case{19, 200, 200}}) {
        SCOPED_TRACE(c.mode);
        // Background 0 differs from every stored colour here. The usual 5 cut to the single bit of
        // mode 6 would be 1, the very colour being counted.
        Start(c.mode, 8, 0);
        GfxSetColor(c.color);
        GfxMove(0, 7);
        GfxPrint("\xDB");
        EXPECT_EQ(GfxGetPixel(0, 0), c.stored);
        EXPECT_EQ(GfxGetPixel(7, 7), c.stored);
        EXPECT_EQ(CountColor(c.stored), 64);
    }
}

struct Clip {
    const char* name;
    int x, y;
    int justifyY;
    int visiblePixels;  // of three full blocks, 24 x 8
};

// Text at x = -10 keeps 24 - 10 = 14 columns. Bottom-aligned at y = 3 it covers rows -4..3 and
// keeps four; top-aligned at 196 it covers 196..203 and also keeps four. The wholly hidden cases
// end or start exactly one pixel outside. At the extreme coordinates the text's far side lies
// beyond the range of int.
const Clip kClips[] = {
    {"off the left edge", -10, 50, -1, 14 * 8},
    {"off the right edge", 310, 50, -1, 10 * 8},
    {"off the top", 100, 3, -1, 24 * 4},
    {"off the bottom", 100, 196, 1, 24 * 4},
    {"off the top-left corner", -4, 3, -1, 20 * 4},
    {"off the bottom-right corner", 316, 196, 1, 4 * 4},
    {"wholly left", -24, 50, -1, 0},
    {"wholly right", 320, 50, -1, 0},
    {"wholly above", 100, -1, -1, 0},
    {"wholly below", 100, 200, 1, 0},
    {"far away", -1000000000, 1000000000, -1, 0},
    {"at the largest coordinates", INT_MAX, INT_MAX, 1, 0},
    {"at the smallest coordinates", INT_MIN, INT_MIN, -1, 0},
};

TEST(GfxPrint, ClipsAtEveryEdge) {
    for (const Clip& c : kClips) {
        SCOPED_TRACE(c.name);
        Start(13, 8);  // 320 x 200
        GfxJustify(-1, c.justifyY);
        GfxSetColor(kInk);
        GfxMove(c.x, c.y);
        GfxPrint(kBlocks3);
        EXPECT_EQ(CountColor(kInk), c.visiblePixels);
        // Together the two counts make up the whole screen, so no pixel took a third colour.
        EXPECT_EQ(CountColor(kBackground), 320 * 200 - c.visiblePixels);
    }
}

TEST(GfxPrint, CursorStopsAtTheLargestCoordinate) {
    Start(13, 8);
    GfxMove(INT_MAX - 10, 5);
    GfxPrint(kBlocks3);
    // The cursor would come to INT_MAX + 14 and is held at the limit.
    EXPECT_EQ(GfxGetX(), INT_MAX);
    GfxJustify(1, -1);
    GfxMove(INT_MIN + 5, 5);
    GfxPrint(kBlocks3);
    // Right-aligned text starts at INT_MIN + 5 - 23, below the range of int, and ends 24 further
    // on at INT_MIN + 6. Holding the start at INT_MIN would give INT_MIN + 24.
    EXPECT_EQ(GfxGetX(), INT_MIN + 6);
}

// Hercules graphics lays characters 9 pixels apart and leaves the ninth
// column as it was.
TEST(GfxPrint, HerculesModeHasANinePixelPitch) {
    // The ink is 0 on a background of 1. Grid prints colour 0 as a dot, so in these pictures the
    // dots are the text and the 1s are untouched pixels.
    Start(11, 14, 1, AdapterKind::Hercules);
    GfxSetColor(0);
    GfxMove(10, 20);
    GfxPrint(kBlocks2);
    EXPECT_EQ(Grid(9, 15, 20, 1, 0), "1........1........11\n");
    // The advance includes the ninth column of the last character: 10 + 2 * 9 = 28.
    EXPECT_EQ(GfxGetX(), 28);
    EXPECT_EQ(CountColor(0), 2 * 8 * 14);

    Start(11, 14, 1, AdapterKind::Hercules);
    GfxJustify(0, -1);
    GfxSetColor(0);
    GfxMove(100, 20);
    GfxPrint(kBlocks2);  // 18 pixels wide: starts 8 to the left
    // The start is 100 - (18 - 1) / 2 = 92, so the grid from 91 shows one untouched column first.
    EXPECT_EQ(Grid(91, 20, 20, 1, 0), "1........1........11\n");
    EXPECT_EQ(GfxGetX(), 110);
}

TEST(GfxPrint, DrawsOnTheChosenPageAndTellsTheHostOnlyForTheScreen) {
    Start(16, 8, 0);
    GfxSetColor(kInk);
    GfxSetPage(1);
    uint64_t before = Pc().adapter.generation;
    GfxMove(0, 7);
    GfxPrint("\xDB");
    // Page 1 is not on show, so the host has nothing to refresh.
    EXPECT_EQ(Pc().adapter.generation, before);
    // The count reads the drawing page, as its drop to 0 after the switch to page 0 shows.
    EXPECT_EQ(CountColor(kInk), 64);
    GfxSetPage(0);
    EXPECT_EQ(CountColor(kInk), 0);

    // The first print left the cursor at column 8, so it is put back.
    GfxMove(0, 7);
    GfxPrint("\xDB");
    EXPECT_EQ(Pc().adapter.generation, before + 1);
    EXPECT_EQ(CountColor(kInk), 64);
}

TEST(GfxPrint, EmptyTextChangesNothing) {
    Start(16, 8);
    // Right alignment makes this telling: the usual start, 100 - (width - 1), would be 101 for a
    // width of 0 and would shift the cursor.
    GfxJustify(1, 1);
    GfxMove(100, 50);
    uint64_t before = Pc().adapter.generation;
    GfxPrint("");
    EXPECT_EQ(GfxGetX(), 100);
    EXPECT_EQ(Pc().adapter.generation, before);
}

TEST(GfxFontSize, TakesOnlyTheRomFontHeights) {
    StartMode(16);
    // 14 comes last on purpose: the loop below expects a refused height to leave this one in
    // force.
    for (int height : {8, 16, 14}) {
        GfxFontSize(height);
        EXPECT_EQ(Kit().romFontHeight, height);
    }
    for (int height : {0, 9, 10, 15, 32, -8}) {
        GfxFontSize(height);
        EXPECT_EQ(Kit().romFontHeight, 14) << height;
    }
}

}  // namespace
