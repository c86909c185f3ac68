// Flood fill: exact regions with holes and diagonal gaps, agreement with a
// plain reference search on random fields, no leaks out of closed outlines,
// whole large screens, and the cases that must do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "draw_test_support.h"

using drawtest::CountColor;
using drawtest::Grid;
using drawtest::StartMode;

namespace {

constexpr int kFill = 14;  // 'e' in the pictures

// A frame of walls (9) around a room with an island ring of 5 enclosing a
// pocket of 0, and a second pocket that touches the room only diagonally,
// at (5, 5) and (6, 6).
constexpr const char* kRoom =
    "999999999999\n"
    "9..........9\n"
    "9.555......9\n"
    "9.5.5......9\n"
    "9.555..99999\n"
    "9.....9....9\n"
    "999999.....9\n"
    "999999999999\n";

struct RoomCase {
    const char* name;
    int seedX, seedY;
    const char* after;
};

const RoomCase kRoomCases[] = {
    {"room", 1, 1,
     "999999999999\n"
     "9eeeeeeeeee9\n"
     "9e555eeeeee9\n"
     "9e5.5eeeeee9\n"
     "9e555ee99999\n"
     "9eeeee9....9\n"
     "999999.....9\n"
     "999999999999\n"},
    {"diagonal pocket", 8, 6,
     "999999999999\n"
     "9..........9\n"
     "9.555......9\n"
     "9.5.5......9\n"
     "9.555..99999\n"
     "9.....9eeee9\n"
     "999999eeeee9\n"
     "999999999999\n"},
    {"pocket inside the island", 3, 3,
     "999999999999\n"
     "9..........9\n"
     "9.555......9\n"
     "9.5e5......9\n"
     "9.555..99999\n"
     "9.....9....9\n"
     "999999.....9\n"
     "999999999999\n"},
    // The walls themselves: every wall pixel joined to the frame, but not
    // the lone one at (6, 5) that touches the others only at corners.
    {"walls", 0, 0,
     "eeeeeeeeeeee\n"
     "e..........e\n"
     "e.555......e\n"
     "e.5.5......e\n"
     "e.555..eeeee\n"
     "e.....9....e\n"
     "eeeeee.....e\n"
     "eeeeeeeeeeee\n"},
};

TEST(GfxPaint, FillsExactlyTheRegionOfTheSeed) {
    for (const RoomCase& t : kRoomCases) {
        SCOPED_TRACE(t.name);
        StartMode(19);
        drawtest::Paint(kRoom, 10, 20, 0);
        GfxSetColor(kFill);
        GfxPaint(10 + t.seedX, 20 + t.seedY);
        EXPECT_EQ(Grid(10, 20, 12, 8, -1), t.after);
        int inPicture = static_cast<int>(std::count(t.after, t.after + std::char_traits<char>::length(t.after), 'e'));
        EXPECT_EQ(CountColor(kFill), inPicture) << "paint escaped the picture";
    }
}

// The region of (sx, sy) by a plain breadth-first search, as a mask.
std::vector<uint8_t> ReferenceRegion(const uint8_t* page, int w, int h, int sx, int sy) {
    std::vector<uint8_t> in(static_cast<size_t>(w) * h, 0);
    uint8_t target = page[sy * w + sx];
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    in[sy * w + sx] = 1;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t i = static_cast<size_t>(ny) * w + nx;
            if (in[i] || page[i] != target) continue;
            in[i] = 1;
            todo.push_back({nx, ny});
        }
    }
    return in;
}

TEST(GfxPaint, AgreesWithAPlainSearchOnRandomFields) {
    StartMode(19);
    const int w = 320, h = 200;
    std::mt19937 rng(77);
    for (int density : {10, 30, 40, 45, 50, 55, 60}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(testing::Message() << "density " << density << "% round " << round);
            uint8_t* page = AdapterPage(Pc().adapter, 0);
            for (int i = 0; i < w * h; ++i) page[i] = static_cast<int>(rng() % 100) < density ? 3 : 0;
            int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
            std::vector<uint8_t> before(page, page + w * h);
            std::vector<uint8_t> region = ReferenceRegion(page, w, h, sx, sy);
            GfxSetColor(kFill);
            GfxPaint(sx, sy);
            for (int i = 0; i < w * h; ++i)
                ASSERT_EQ(page[i], region[i] ? kFill : before[i]) << "pixel " << i % w << "," << i / w;
        }
    }
}

TEST(GfxPaint, NeverLeaksOutOfAClosedOutline) {
    StartMode(16);
    std::mt19937 rng(5);
    for (int k = 0; k < 40; ++k) {
        int rx = 3 + static_cast<int>(rng() % 200), ry = 3 + static_cast<int>(rng() % 150);
        int cx = 320, cy = 175;
        SCOPED_TRACE(testing::Message() << "ellipse " << rx << " x " << ry);
        GfxErase();
        GfxSetColor(7);
        GfxMove(cx, cy);
        if (k % 2) {
            GfxEllipse(rx, ry);
        } else {
            GfxCircle(rx);
        }
        // The outline's bounds; paint must stay strictly within them.
        const uint8_t* page = AdapterPage(Pc().adapter, 0);
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN, outline = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x)
                if (page[y * 640 + x] == 7) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                    ++outline;
                }
        GfxSetColor(kFill);
        GfxPaint(cx, cy);
        int outlineAfter = 0, filled = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                outlineAfter += page[y * 640 + x] == 7;
                if (page[y * 640 + x] == kFill) {
                    ++filled;
                    ASSERT_TRUE(x > minX && x < maxX && y > minY && y < maxY) << x << "," << y;
                }
            }
        EXPECT_EQ(outlineAfter, outline);
        EXPECT_GT(filled, 0);
    }
}

TEST(GfxPaint, FillsAWhole1024By768Screen) {
    StartMode(27);
    GfxSetColor(200);
    auto start = std::chrono::steady_clock::now();
    GfxPaint(500, 400);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(CountColor(200), 1024 * 768);
    EXPECT_LT(seconds, 5.0);
}

TEST(GfxPaint, FollowsALongWindingPath) {
    // Walls in every other column, open alternately at the bottom and the
    // top: one path that snakes across the whole screen.
    StartMode(27);
    GfxSetColor(1);
    for (int x = 1; x < 1024; x += 2) {
        bool openAtBottom = (x / 2) % 2 == 0;
        GfxMove(x, openAtBottom ? 0 : 1);
        GfxDrawTo(x, openAtBottom ? 766 : 767);
    }
    int walls = CountColor(1);
    GfxSetColor(77);
    GfxPaint(0, 0);
    EXPECT_EQ(CountColor(77), 1024 * 768 - walls);
    EXPECT_EQ(CountColor(1), walls);
}

TEST(GfxPaint, DoesNothingWhenThereIsNothingToFill) {
    struct Case {
        const char* name;
        int mode, color, x, y;
    };
    const Case cases[] = {
        {"seed left of the screen", 19, kFill, -1, 5},
        {"seed below the screen", 19, kFill, 5, 200},
        {"seed at the int extremes", 19, kFill, INT_MIN, INT_MAX},
        {"seed already in the colour", 19, 0, 5, 5},
        // 15 is stored as 1 in a two-colour mode: a seed of 1 counts as
        // painted, and must not be filled over and over.
        {"masked colour equals the seed", 6, 15, 5, 5},
        {"text mode", 3, kFill, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMode(c.mode);
        if (c.mode == 6) {
            GfxSetColor(1);
            GfxFillRect(0, 639, 0, 199);
        }
        uint64_t before = Pc().adapter.generation;
        GfxSetColor(c.color);
        GfxPaint(c.x, c.y);
        EXPECT_EQ(Pc().adapter.generation, before);
    }
}

TEST(GfxPaint, MasksTheColourInTwoColourModes) {
    StartMode(6);
    GfxSetColor(15);
    GfxPaint(100, 100);
    EXPECT_EQ(CountColor(1), 640 * 200);
}

TEST(GfxPaint, WorksOnTheHiddenPage) {
    StartMode(16);
    GfxSetPage(1);
    uint64_t before = Pc().adapter.generation;
    GfxSetColor(kFill);
    GfxPaint(0, 0);
    EXPECT_EQ(CountColor(kFill), 640 * 350);
    EXPECT_EQ(Pc().adapter.generation, before);
    GfxSetPage(0);
    EXPECT_EQ(CountColor(kFill), 0);
}

}  // namespace
