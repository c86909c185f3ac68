// Lines and dashed lines: exact pixels, clipping that keeps exactly the
// on-screen part of the unclipped line, absurd coordinates, the cursor.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "draw_test_support.h"

using drawtest::Grid;
using drawtest::StartMode;

namespace {

constexpr int kInk = 13;

struct SmallLine {
    const char* name;
    int x0, y0, x1, y1;
    const char* picture;  // columns 0..7, rows 0..4
};

const SmallLine kSmallLines[] = {
    {"shallow", 1, 1, 6, 3,
     "........\n"
     ".##.....\n"
     "...##...\n"
     ".....##.\n"
     "........\n"},
    {"shallow reversed", 6, 3, 1, 1,
     "........\n"
     ".##.....\n"
     "...##...\n"
     ".....##.\n"
     "........\n"},
    // A half step rounds toward the end point, so the two directions of the
    // same line differ in the middle pixel.
    {"tie forward", 0, 0, 2, 1,
     "#.......\n"
     ".##.....\n"
     "........\n"
     "........\n"
     "........\n"},
    {"tie backward", 2, 1, 0, 0,
     "##......\n"
     "..#.....\n"
     "........\n"
     "........\n"
     "........\n"},
    {"steep", 2, 0, 3, 4,
     "..#.....\n"
     "..#.....\n"
     "...#....\n"
     "...#....\n"
     "...#....\n"},
    {"single point", 4, 2, 4, 2,
     "........\n"
     "........\n"
     "....#...\n"
     "........\n"
     "........\n"},
    {"horizontal right to left", 6, 0, 1, 0,
     ".######.\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"},
    {"diagonal up", 0, 4, 4, 0,
     "....#...\n"
     "...#....\n"
     "..#.....\n"
     ".#......\n"
     "#.......\n"},
};

TEST(GfxLines, SmallLinesAsPictures) {
    for (const SmallLine& t : kSmallLines) {
        SCOPED_TRACE(t.name);
        StartMode(18);
        GfxSetColor(kInk);
        GfxMove(t.x0, t.y0);
        GfxDrawTo(t.x1, t.y1);
        EXPECT_EQ(Grid(0, 0, 8, 5, kInk), t.picture);
    }
}

// The unclipped line, step by step: the minor coordinate is the major
// progress times rise over run, rounded to nearest with halves toward the
// end point.
std::set<std::pair<int, int>> ReferenceLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int w, int h) {
    int64_t dx = x1 - x0, dy = y1 - y0;
    int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    std::set<std::pair<int, int>> out;
    for (int64_t i = 0; i <= n; ++i) {
        // round(i * d / n) with halves away from the start
        auto along = [&](int64_t d) {
            if (n == 0) return int64_t{0};
            int64_t mag = (2 * i * std::llabs(d) + n) / (2 * n);
            return d < 0 ? -mag : mag;
        };
        int64_t x = x0 + along(dx), y = y0 + along(dy);
        if (x >= 0 && y >= 0 && x < w && y < h) out.insert({int(x), int(y)});
    }
    return out;
}

std::set<std::pair<int, int>> PixelsOf(int color) {
    const Adapter& a = Pc().adapter;
    const uint8_t* page = AdapterPage(a, 0);
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (page[y * a.width + x] == color) out.insert({x, y});
    return out;
}

TEST(GfxLines, ClippingKeepsExactlyTheOnScreenPixelsOfTheWholeLine) {
    StartMode(19);  // 320 x 200
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> far(-700, 1000);
    std::vector<std::array<int, 4>> lines = {
        {-50, -20, 400, 250}, {-10, 100, 330, 101}, {160, -500, 161, 700},
        {319, 199, -1, -1},   {-300, 50, 100, -10}, {0, 0, 319, 199},
    };
    for (int k = 0; k < 200; ++k) lines.push_back({far(rng), far(rng), far(rng), far(rng)});
    for (auto [x0, y0, x1, y1] : lines) {
        SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " to " << x1 << "," << y1);
        GfxErase();
        GfxSetColor(kInk);
        GfxMove(x0, y0);
        GfxDrawTo(x1, y1);
        ASSERT_EQ(PixelsOf(kInk), ReferenceLine(x0, y0, x1, y1, 320, 200));
    }
}

struct AbsurdLine {
    const char* name;
    int x0, y0, x1, y1;
};

TEST(GfxLines, AbsurdCoordinatesAreClippedQuicklyAndExactly) {
    StartMode(18);  // 640 x 480
    auto timed = [](const AbsurdLine& t) {
        GfxErase();
        GfxSetColor(kInk);
        GfxMove(t.x0, t.y0);
        auto start = std::chrono::steady_clock::now();
        GfxDrawTo(t.x1, t.y1);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 1.0) << t.name << " walked the off-screen part";
    };

    timed({"row across the whole int range", INT_MIN, 0, INT_MAX, 0});
    EXPECT_EQ(drawtest::CountColor(kInk), 640);
    for (int x : {0, 320, 639}) EXPECT_EQ(GfxGetPixel(x, 0), kInk);

    // Equal runs and rises: exactly the diagonal.
    timed({"diagonal across the int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(drawtest::CountColor(kInk), 480);
    for (int i : {0, 100, 479}) EXPECT_EQ(GfxGetPixel(i, i), kInk);

    // Over 2^32 - 1 rows the line moves one column, at its middle step
    // (2^31), which is row 0: the whole screen sees column 1 only.
    timed({"one column over the int range", 0, INT_MIN, 1, INT_MAX});
    EXPECT_EQ(drawtest::CountColor(kInk), 480);
    for (int y : {0, 240, 479}) {
        EXPECT_EQ(GfxGetPixel(1, y), kInk);
        EXPECT_EQ(GfxGetPixel(0, y), 0);
    }

    AbsurdLine shallow{"16-bit extremes", 32767, 0, -32768, 479};
    timed(shallow);
    EXPECT_EQ(PixelsOf(kInk), ReferenceLine(shallow.x0, shallow.y0, shallow.x1, shallow.y1, 640, 480));

    timed({"entirely off screen", INT_MIN, -5, INT_MAX, -5});
    EXPECT_EQ(drawtest::CountColor(kInk), 0);
}

TEST(GfxLines, CursorEndsAtTheEndPoint) {
    struct Case {
        int mode;
        int x, y;
    };
    for (Case c : {Case{18, 100, 50}, Case{18, -9000, 70000}, Case{3, 12, 34}}) {
        StartMode(c.mode);
        GfxMove(5, 5);
        GfxDrawTo(c.x, c.y);
        EXPECT_EQ(GfxGetX(), c.x);
        EXPECT_EQ(GfxGetY(), c.y);
        GfxDashTo(7, 8, 0x0F0F);
        EXPECT_EQ(GfxGetX(), 7);
        EXPECT_EQ(GfxGetY(), 8);
    }
}

TEST(GfxLines, ScreenIsTouchedOncePerVisibleLine) {
    StartMode(16);  // two pages
    GfxSetColor(kInk);
    uint64_t before = Pc().adapter.generation;
    GfxMove(0, 0);
    GfxDrawTo(600, 300);
    EXPECT_EQ(Pc().adapter.generation, before + 1);

    GfxMove(-100, -100);
    GfxDrawTo(-5, -1);
    EXPECT_EQ(Pc().adapter.generation, before + 1) << "nothing drawn, nothing to present";

    GfxSetPage(1);
    GfxMove(0, 10);
    GfxDrawTo(600, 10);
    EXPECT_EQ(Pc().adapter.generation, before + 1) << "the hidden page is not on the screen";
    EXPECT_EQ(GfxGetPixel(300, 10), kInk);
    EXPECT_EQ(AdapterPage(Pc().adapter, 0)[10 * 640 + 300], 0);
}

TEST(GfxLines, ColoursAreMaskedToTheMode) {
    struct Case {
        int mode, color, stored;
    };
    for (Case c : {Case{6, 13, 1}, Case{6, 14, 0}, Case{4, 14, 2}, Case{16, 0x3d, 13}, Case{19, 200, 200}}) {
        StartMode(c.mode);
        GfxSetColor(c.color);
        EXPECT_EQ(GfxGetColor(), c.color);
        GfxMove(0, 3);
        GfxDrawTo(10, 3);
        EXPECT_EQ(GfxGetPixel(5, 3), c.stored) << "mode " << c.mode << " colour " << c.color;
    }
}

TEST(GfxLines, NothingIsDrawnInTextMode) {
    StartMode(3);
    uint64_t before = Pc().adapter.generation;
    GfxSetColor(kInk);
    GfxMove(0, 0);
    GfxDrawTo(79, 24);
    GfxPoint(1, 1);
    EXPECT_EQ(GfxGetPixel(1, 1), 0);
    EXPECT_EQ(Pc().adapter.generation, before);
    for (const TextCell& cell : Pc().adapter.text) ASSERT_EQ(cell.ch, ' ');
}

struct DashCase {
    const char* name;
    int x0, y0, x1, y1;
    uint16_t pattern;
    const char* row;  // columns 0..19 of the line's row (or column, for vertical lines)
};

const DashCase kDashes[] = {
    {"four off, four on", 0, 5, 19, 5, 0x0F0F, "....####....####...."},
    {"first and last bit, repeating", 0, 5, 19, 5, 0x8001, "#..............##..."},
    // The pattern counts from the line's first point even when it is off
    // the screen: bit 15 falls on x = -3 and again on x = 13.
    {"start off screen", -3, 5, 19, 5, 0x8000, ".............#......"},
    {"right to left", 19, 5, 0, 5, 0xF000, "####............####"},
    {"all bits is solid", 0, 5, 19, 5, 0xFFFF, "####################"},
    {"no bits draws nothing", 0, 5, 19, 5, 0x0000, "...................."},
    {"vertical", 5, 0, 5, 19, 0xAAAA, "#.#.#.#.#.#.#.#.#.#."},
};

TEST(GfxDash, PatternRunsFromTheLinesFirstPixel) {
    for (const DashCase& t : kDashes) {
        SCOPED_TRACE(t.name);
        StartMode(18);
        GfxSetColor(kInk);
        GfxMove(t.x0, t.y0);
        GfxDashTo(t.x1, t.y1, t.pattern);
        std::string seen;
        bool vertical = t.x0 == t.x1;
        for (int i = 0; i < 20; ++i) seen += GfxGetPixel(vertical ? 5 : i, vertical ? i : 5) == kInk ? '#' : '.';
        EXPECT_EQ(seen, t.row);
    }
}

TEST(GfxDash, DashedDiagonalFollowsTheSolidLine) {
    StartMode(19);
    GfxSetColor(kInk);
    GfxMove(-40, 7);
    GfxDrawTo(300, 150);
    auto solid = PixelsOf(kInk);
    GfxErase();
    GfxMove(-40, 7);
    GfxDashTo(300, 150, 0xC3C3);  // two on, four off, two on
    auto dashed = PixelsOf(kInk);
    ASSERT_FALSE(dashed.empty());
    for (auto p : dashed) EXPECT_TRUE(solid.count(p)) << p.first << "," << p.second;
    // Step i of a line that starts at x = -40 is at x = i - 40 (x is the
    // major axis), so the pattern bit of each drawn pixel is known.
    for (auto [x, y] : solid) {
        int i = x + 40;
        bool on = (0xC3C3 >> (15 - i % 16)) & 1;
        EXPECT_EQ(dashed.count({x, y}) == 1, on) << "x " << x;
    }
}

}  // namespace
