// Points, filled rectangles and box outlines of every depth.
#include <gtest/gtest.h>

#include <climits>

#include "draw_test_support.h"

using drawtest::CountColor;
using drawtest::Grid;
using drawtest::StartMode;

namespace {

// Any colour but 0 serves, because untouched pixels and points off the screen both read as 0.
constexpr int kInk = 11;

TEST(GfxPoints, OffScreenPointsAreIgnoredAndReadAsZero) {
    StartMode(19);
    GfxSetColor(kInk);
    // Each of the first four points is one step past an edge. Without a check of x, (320, 5) in a
    // row-by-row page would be offset 5 * 320 + 320, which is pixel (0, 6).
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {320, 5}, {5, 200}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}) {
        GfxPoint(x, y);
        EXPECT_EQ(GfxGetPixel(x, y), 0);
    }
    // A whole-screen count catches a point that wrapped round to some other place, which reading
    // back the same coordinates would miss.
    EXPECT_EQ(CountColor(kInk), 0);
    // The last column and row still take a point, so the limits are not one too tight.
    GfxPoint(319, 199);
    EXPECT_EQ(GfxGetPixel(319, 199), kInk);
}

// Drawing and reading both follow the page set last: the point put on page 1 reads back there and
// is absent from page 0.
TEST(GfxPoints, DrawAndReadTheDrawingPage) {
    StartMode(16);
    GfxSetColor(kInk);
    GfxSetPage(1);
    GfxPoint(10, 20);
    EXPECT_EQ(GfxGetPixel(10, 20), kInk);
    GfxSetPage(0);
    EXPECT_EQ(GfxGetPixel(10, 20), 0);
}

// Bounds go in the order the fill functions take them: both x values, then both y values.
struct FillCase {
    const char* name;
    int minX, maxX, minY, maxY;
    int expectMinX, expectMaxX, expectMinY, expectMaxY;  // inclusive; min > max: nothing
};

const FillCase kFills[] = {
    {"inclusive bounds", 2, 5, 1, 3, 2, 5, 1, 3},
    {"swapped bounds", 5, 2, 3, 1, 2, 5, 1, 3},
    {"single pixel", 7, 7, 9, 9, 7, 7, 9, 9},
    {"clipped at the top left", -5, 2, -5, 1, 0, 2, 0, 1},
    {"clipped at the bottom right", 300, 400, 190, 250, 300, 319, 190, 199},
    {"int range", INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0, 319, 0, 199},
    {"off screen", -10, -1, 5, 9, 1, 0, 1, 0},
};

TEST(GfxFillRect, FillsTheClippedInclusiveRectangle) {
    // Both entry points must pass the same table, swapped and off-screen bounds included.
    for (auto fill : {GfxFillRect, GfxFillRectClipped}) {
        for (const FillCase& t : kFills) {
            SCOPED_TRACE(t.name);
            StartMode(19);
            GfxSetColor(kInk);
            // Taken after the mode and colour are set, so that only the fill itself can move the
            // counter.
            uint64_t before = Pc().adapter.generation;
            fill(t.minX, t.maxX, t.minY, t.maxY);
            int expected = 0;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    bool inside = x >= t.expectMinX && x <= t.expectMaxX && y >= t.expectMinY && y <= t.expectMaxY;
                    expected += inside;
                    // A fatal check, so that a wrong fill ends the test at its first bad pixel and
                    // does not report up to 64000 of them.
                    ASSERT_EQ(GfxGetPixel(x, y), inside ? kInk : 0) << x << "," << y;
                }
            }
            // A fill counts as one change however many pixels it covers, and as none when clipping
            // leaves nothing.
            EXPECT_EQ(Pc().adapter.generation, before + (expected > 0 ? 1 : 0));
        }
    }
}

// depthY is the thickness of the top and bottom edges, depthX that of the left and right sides.
// GfxSetBoxDepth takes them in this order, although the bounds start with x.
struct BoxCase {
    const char* name;
    int depthY, depthX;
    int minX, maxX, minY, maxY;
    const char* picture;  // columns 0..9, rows 0..7
};

const BoxCase kBoxes[] = {
    {"depth 1", 1, 1, 1, 8, 1, 6,
     "..........\n"
     ".########.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".########.\n"
     "..........\n"},
    {"thick top and bottom", 2, 1, 1, 8, 1, 6,
     "..........\n"
     ".########.\n"
     ".########.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".########.\n"
     ".########.\n"
     "..........\n"},
    {"thick sides", 1, 3, 1, 8, 1, 6,
     "..........\n"
     ".########.\n"
     ".###..###.\n"
     ".###..###.\n"
     ".###..###.\n"
     ".###..###.\n"
     ".########.\n"
     "..........\n"},
    {"swapped bounds", 1, 1, 8, 1, 6, 1,
     "..........\n"
     ".########.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".########.\n"
     "..........\n"},
    {"depth beyond the box fills it", 5, 5, 1, 8, 1, 6,
     "..........\n"
     ".########.\n"
     ".########.\n"
     ".########.\n"
     ".########.\n"
     ".########.\n"
     ".########.\n"
     "..........\n"},
    {"no top and bottom edges", 0, 2, 1, 8, 1, 6,
     "..........\n"
     ".##....##.\n"
     ".##....##.\n"
     ".##....##.\n"
     ".##....##.\n"
     ".##....##.\n"
     ".##....##.\n"
     "..........\n"},
    {"negative depth draws no edge", -3, 1, 1, 8, 1, 6,
     "..........\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     ".#......#.\n"
     "..........\n"},
    {"crossing the top left corner", 1, 1, -3, 4, -2, 3,
     "....#.....\n"
     "....#.....\n"
     "....#.....\n"
     "#####.....\n"
     "..........\n"
     "..........\n"
     "..........\n"
     "..........\n"},
};

TEST(GfxBox, EdgesAreDrawnInwardAtTheSetDepth) {
    for (const BoxCase& t : kBoxes) {
        SCOPED_TRACE(t.name);
        StartMode(18);
        GfxSetColor(kInk);
        GfxSetBoxDepth(t.depthY, t.depthX);
        GfxBox(t.minX, t.maxX, t.minY, t.maxY);
        EXPECT_EQ(Grid(0, 0, 10, 8, kInk), t.picture);
    }
}

TEST(GfxBox, HugeBoundsAndDepthsStayOnTheScreen) {
    StartMode(19);
    GfxSetColor(kInk);
    GfxSetBoxDepth(1, 1);
    GfxBox(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    EXPECT_EQ(CountColor(kInk), 0) << "the outline lies far outside the screen";
    // 2^32 columns less two edges of 2^31 - 1 leave columns -1 and 0 (and
    // rows -1 and 0) uncovered: of the screen, only pixel (0, 0).
    GfxSetBoxDepth(INT_MAX, INT_MAX);
    // The left edge ends at INT_MIN + INT_MAX - 1 = -2 and the right one starts at INT_MAX -
    // INT_MAX + 1 = 1. The top and bottom edges do the same with rows.
    GfxBox(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    EXPECT_EQ(CountColor(kInk), 320 * 200 - 1);
    EXPECT_EQ(GfxGetPixel(0, 0), 0);
}

TEST(GfxBox, ModeChangeResetsTheDepth) {
    StartMode(18);
    GfxSetBoxDepth(4, 4);
    // Setting the mode already in force is enough to bring the depth back to 1.
    GfxSetMode(18);
    GfxSetColor(kInk);
    GfxBox(0, 9, 0, 9);
    // At depth 4 this pixel would be inked; the next check shows that an outline was drawn at all.
    EXPECT_EQ(GfxGetPixel(1, 1), 0);
    EXPECT_EQ(GfxGetPixel(0, 0), kInk);
}

}  // namespace
