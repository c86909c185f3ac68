// Rectangle copies between pages: placement by the lower-left corner,
// transparency by colour and by mask, missing pages, overlapping copies on
// one page, clipping on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "draw_test_support.h"
#include "gfx/image.h"

using drawtest::CountColor;
using drawtest::StartMode;

namespace {

// Returns the page by value, so later drawing cannot alter a snapshot already taken. A page the
// adapter does not have gives an empty vector.
std::vector<uint8_t> PageCopy(int page) {
    const Adapter& a = Pc().adapter;
    const uint8_t* p = AdapterPage(a, page);
    return p ? std::vector<uint8_t>(p, p + a.width * a.height) : std::vector<uint8_t>{};
}

// What the copy must do, one pixel at a time from an untouched snapshot of
// the source: the behaviour of a copy made through a buffer.
void ReferenceCopy(const std::vector<uint8_t>& source, std::vector<uint8_t>& dest, int minX, int maxX, int minY,
                   int maxY, int destX, int destY) {
    // Source and destination share one width and height, because both pages belong to the current
    // mode; both vectors must hold width * height bytes.
    const int w = Pc().adapter.width, h = Pc().adapter.height;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            // The bottom source row lands on destY and the rows above it go upwards. With minX 10,
            // maxY 22 and destination (100, 50), pixel (10, 20) goes to (100, 48).
            int tx = destX + (x - minX), ty = destY - (maxY - y);
            // A pixel is dropped if either end is off the screen. Its neighbours keep their
            // places, so clipping never shifts the rest of the picture.
            if (x < 0 || y < 0 || x >= w || y >= h || tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
            uint8_t v = source[y * w + x];
            if (!Kit().transparent[v]) dest[ty * w + tx] = v;
        }
    }
}

// Writes page 0's memory directly, past the current colour and page. Values run from 1 to colors -
// 1 apart from the zeros, so colors must be at least 2; a zeroPercent of 0 leaves no zeros at all.
void Scatter(std::mt19937& rng, int colors, int zeroPercent) {
    const Adapter& a = Pc().adapter;
    uint8_t* p = AdapterPage(Pc().adapter, 0);
    for (int i = 0; i < a.width * a.height; ++i)
        p[i] = static_cast<int>(rng() % 100) < zeroPercent ? 0 : static_cast<uint8_t>(1 + rng() % (colors - 1));
}

TEST(GfxCopyRect, LowerLeftCornerLandsOnTheDestination) {
    StartMode(16);
    for (int y = 20; y <= 22; ++y)
        for (int x = 10; x <= 13; ++x) {
            // Twelve different colours, from 1 at (10, 20) to 12 at (13, 22), so a flipped or
            // shifted copy cannot pass by chance.
            GfxSetColor(1 + (y - 20) * 4 + (x - 10));  // 1..12
            GfxPoint(x, y);
        }
    std::vector<uint8_t> screen = PageCopy(0);
    GfxCopyRectTransparent(10, 13, 20, 22, 100, 50, 0, 1);
    EXPECT_EQ(PageCopy(0), screen);
    GfxSetPage(1);
    // The rectangle lands on 100..103 x 48..50; the loops look two pixels further on every side to
    // catch a copy that is too large.
    for (int y = 46; y <= 52; ++y)
        for (int x = 98; x <= 105; ++x) {
            bool inside = x >= 100 && x <= 103 && y >= 48 && y <= 50;
            EXPECT_EQ(GfxGetPixel(x, y), inside ? 1 + (y - 48) * 4 + (x - 100) : 0) << x << "," << y;
        }
}

struct TransparencyCase {
    const char* name;
    int mode;
    // Runs after both pages are drawn and just before the copy. The lambdas capture nothing, which
    // lets them convert to this plain function pointer.
    void (*setUp)();
    std::vector<int> skipped;  // colours that must not be copied
};

const TransparencyCase kTransparency[] = {
    {"none", 20, [] {}, {}},
    {"one colour above 15", 20, [] { GfxSetTransparent(200, true); }, {200}},
    {"switched on and off again", 20,
     [] {
         GfxSetTransparent(200, true);
         GfxSetTransparent(200, false);
     },
     {}},
    {"mask of colours 3 and 5", 16, [] { GfxSetTransparentMask((1 << 3) | (1 << 5)); }, {3, 5}},
    {"mask 0 clears the mask", 16,
     [] {
         GfxSetTransparentMask(0xFFFF);
         GfxSetTransparentMask(0);
     },
     {}},
    {"mask keeps colours above 15", 20,
     [] {
         // A new mask replaces the earlier one for colours 0..15 instead of adding to it, so only
         // 7 remains of the 0xFFFF, while 200 is outside the mask's reach and survives.
         GfxSetTransparent(200, true);
         GfxSetTransparentMask(0xFFFF);
         GfxSetTransparentMask(1 << 7);
     },
     {7, 200}},
    {"colour 0 by mask", 16, [] { GfxSetTransparentMask(1); }, {0}},
    {"numbers outside 0..255 are ignored", 20,
     [] {
         // Tries the nearest number beyond each end of the range, then an extreme one; none may
         // mark a colour as transparent.
         GfxSetTransparent(-1, true);
         GfxSetTransparent(256, true);
         GfxSetTransparent(INT_MIN, true);
     },
     {}},
};

TEST(GfxCopyRect, TransparentColoursAreSkipped) {
    for (const TransparencyCase& t : kTransparency) {
        SCOPED_TRACE(t.name);
        StartMode(t.mode);
        // Source row on page 0: colours 0..15 and 200, 201; page 1 holds 9 (mode 16: 14).
        const std::vector<int> colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 200, 201};
        // The marker differs from every colour skipped in its mode, so a skipped pixel can be told
        // from a copied one.
        const int marker = t.mode == 16 ? 14 : 99;
        // Mode 16 uses only the first 16 entries; 200 and 201 need a 256-colour mode.
        int n = t.mode == 16 ? 16 : static_cast<int>(colours.size());
        for (int i = 0; i < n; ++i) {
            GfxSetColor(colours[i]);
            GfxPoint(i, 0);
        }
        GfxSetPage(1);
        GfxSetColor(marker);
        GfxFillRect(0, 100, 0, 100);
        GfxSetPage(0);
        t.setUp();
        // A source one row high: colour number i of the row lands at (30 + i, 40), inside the
        // block filled with the marker.
        GfxCopyRectTransparent(0, n - 1, 0, 0, 30, 40, 0, 1);
        GfxSetPage(1);
        for (int i = 0; i < n; ++i) {
            bool skip = std::find(t.skipped.begin(), t.skipped.end(), colours[i]) != t.skipped.end();
            EXPECT_EQ(GfxGetPixel(30 + i, 40), skip ? marker : colours[i]) << "colour " << colours[i];
        }
    }
}

TEST(GfxCopyRect, MissingPagesCopyNothing) {
    StartMode(18);  // a single page
    GfxSetColor(5);
    GfxFillRect(0, 9, 0, 9);
    // The counter moves when a copy writes to the displayed page, so an equal value afterwards
    // shows that none of these calls got that far.
    uint64_t before = Pc().adapter.generation;
    GfxCopyRectTransparent(0, 9, 0, 9, 100, 109, 0, 1);
    GfxCopyRectTransparent(0, 9, 0, 9, 100, 109, 1, 0);
    GfxCopyRectTransparent(0, 9, 0, 9, 100, 109, 63, 0);  // not allocated yet
    GfxCopyRectTransparent(0, 9, 0, 9, 100, 109, 0, 63);
    GfxCopyRectTransparent(0, 9, 0, 9, 100, 109, -1, 0);
    GfxCopyRectTransparent(0, 9, 0, 9, 100, 109, 0, INT_MAX);
    EXPECT_EQ(Pc().adapter.generation, before);
    EXPECT_EQ(CountColor(5), 100);

    // The virtual page works once it is there, both ways.
    ASSERT_EQ(GfxAllocPage(63), 0);
    GfxCopyRectTransparent(0, 9, 0, 9, 200, 9, 0, 63);
    // Pixel (205, 5) of a 640-wide page, read from memory because the virtual page cannot be
    // selected with GfxSetPage.
    EXPECT_EQ(AdapterPage(Pc().adapter, 63)[5 * 640 + 205], 5);
    GfxCopyRectTransparent(200, 209, 0, 9, 300, 309, 63, 0);
    EXPECT_EQ(GfxGetPixel(305, 305), 5);
    // The original 10 x 10 square and the one brought back from page 63, 100 pixels each.
    EXPECT_EQ(CountColor(5), 200);

    StartMode(3);  // text mode: no pages at all
    // Nothing is checked afterwards; the call only has to return without touching a page.
    GfxCopyRectTransparent(0, 9, 0, 9, 10, 10, 0, 0);
}

TEST(GfxCopyRect, OverlappingCopiesOnOnePageActAsIfBuffered) {
    StartMode(19);
    std::mt19937 rng(9);
    GfxSetTransparentMask(1);  // colour 0 is skipped, so every copy is partial
    struct Shift {
        int dx, dy;
    };
    // The rectangle is 71 x 51, so even the shift by 40 overlaps its source. With a shift of 1 to
    // the right, a plain left-to-right copy would read pixels it had just written and smear the
    // first column across the row.
    for (Shift s : {Shift{1, 0}, Shift{-1, 0}, Shift{0, 1}, Shift{0, -1}, Shift{2, 3}, Shift{-3, -2}, Shift{3, -2},
                    Shift{-2, 3}, Shift{0, 0}, Shift{40, 0}}) {
        SCOPED_TRACE(testing::Message() << "shift " << s.dx << "," << s.dy);
        Scatter(rng, 256, 30);
        std::vector<uint8_t> before = PageCopy(0);
        std::vector<uint8_t> expected = before;
        const int minX = 50, maxX = 120, minY = 60, maxY = 110;
        // The expected page starts as the old one, so pixels under a skipped colour 0 keep their
        // former value. The source is the separate snapshot, which the writes cannot disturb.
        ReferenceCopy(before, expected, minX, maxX, minY, maxY, minX + s.dx, maxY + s.dy);
        GfxCopyRectTransparent(minX, maxX, minY, maxY, minX + s.dx, maxY + s.dy, 0, 0);
        ASSERT_EQ(PageCopy(0), expected);
    }
}

TEST(GfxCopyRect, ClipsSourceAndDestination) {
    StartMode(20);
    std::mt19937 rng(3);
    struct Case {
        int minX, maxX, minY, maxY, destX, destY;
    };
    // In the first case source pixel (0, 0) is the first visible one and must land at (120, 80),
    // not at the rectangle's corner. In the third, columns below 35 fall off the left edge and
    // rows below 40 off the top.
    const Case cases[] = {
        {-20, 30, -10, 20, 100, 100},   // source crosses the top-left corner
        {290, 330, 180, 215, 0, 30},    // source crosses the bottom-right corner
        {10, 60, 10, 60, -25, 20},      // destination crosses the left edge
        {10, 60, 10, 60, 300, 230},     // destination crosses the bottom-right corner
        {10, 60, 10, 60, 400, 500},     // destination entirely off
        {60, 10, 10, 60, 100, 100},     // inverted: nothing
        {INT_MIN, INT_MAX, 0, 10, INT_MIN, 10},  // the whole width, unshifted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minX << ".." << c.maxX << " x " << c.minY << ".." << c.maxY << " to "
                                        << c.destX << "," << c.destY);
        // No zeros in the source, so every copied pixel stands out from the erased destination
        // page.
        Scatter(rng, 256, 0);
        std::vector<uint8_t> source = PageCopy(0);
        std::vector<uint8_t> expected(source.size(), 0);
        GfxSetPage(1);
        GfxErase();
        GfxSetPage(0);
        // The reference would step through the whole int range and overflow in x - minX, so this
        // case is built by hand. Source and destination start at the same x and end at the same
        // row, which leaves rows 0..10 of 320 pixels in place.
        if (c.minX > INT_MIN) {
            ReferenceCopy(source, expected, c.minX, c.maxX, c.minY, c.maxY, c.destX, c.destY);
        } else {
            std::copy(source.begin(), source.begin() + 11 * 320, expected.begin());
        }
        GfxCopyRectTransparent(c.minX, c.maxX, c.minY, c.maxY, c.destX, c.destY, 0, 1);
        ASSERT_EQ(PageCopy(1), expected);
        // Copying to another page must leave the source as it was.
        ASSERT_EQ(PageCopy(0), source);
    }
    // Shifts beyond any screen, both ways.
    GfxCopyRectTransparent(0, 10, 0, 10, INT_MAX, INT_MIN, 0, 1);
    // A single pixel off the screen, whose shift, INT_MIN - INT_MAX across, does not fit in an
    // int.
    GfxCopyRectTransparent(INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX, 0, 1);
}

TEST(GfxCopyRect, TouchesTheScreenOnlyWhenWritingToIt) {
    StartMode(16);
    uint64_t before = Pc().adapter.generation;
    GfxCopyRectTransparent(0, 10, 0, 10, 20, 30, 0, 1);
    EXPECT_EQ(Pc().adapter.generation, before);
    GfxCopyRectTransparent(0, 10, 0, 10, 20, 30, 1, 0);
    // One step for the whole copy, not one for each row or pixel.
    EXPECT_EQ(Pc().adapter.generation, before + 1);
}

}  // namespace
