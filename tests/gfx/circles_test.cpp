// Circles and ellipses: small shapes as pictures, exact extreme points per
// mode aspect, and the properties every outline must have (symmetric,
// connected, closed), including absurd radii and centres.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "draw_test_support.h"

using drawtest::CountColor;
using drawtest::Grid;
using drawtest::StartMode;

namespace {

constexpr int kInk = 12;

struct Picture {
    const char* name;
    int mode;
    int rx, ry;  // ry < 0: GfxCircle(rx), else GfxEllipse(rx, ry)
    int halfW, halfH;  // the grid is centred on the cursor
    const char* picture;
};

const Picture kPictures[] = {
    {"circle 0 is the centre pixel", 18, 0, -1, 1, 1,
     "...\n"
     ".#.\n"
     "...\n"},
    {"circle 1", 18, 1, -1, 1, 1,
     ".#.\n"
     "#.#\n"
     ".#.\n"},
    {"circle 2", 18, 2, -1, 2, 2,
     ".###.\n"
     "#...#\n"
     "#...#\n"
     "#...#\n"
     ".###.\n"},
    {"circle 3", 18, 3, -1, 3, 3,
     "..###..\n"
     ".#...#.\n"
     "#.....#\n"
     "#.....#\n"
     "#.....#\n"
     ".#...#.\n"
     "..###..\n"},
    // 640 x 200: vertical radius 5 x 0.4167 = 2.08, so 2.
    {"circle 5 in tall pixels", 14, 5, -1, 5, 2,
     "..#######..\n"
     ".#.......#.\n"
     "#.........#\n"
     ".#.......#.\n"
     "..#######..\n"},
    // Vertical radius 0.42 rounds to 0: the circle flattens to a line.
    {"circle 1 in tall pixels", 14, 1, -1, 2, 1,
     ".....\n"
     ".###.\n"
     ".....\n"},
    {"flat ellipse has no gaps at its tips", 18, 6, 1, 6, 1,
     ".###########.\n"
     "#...........#\n"
     ".###########.\n"},
    {"narrow ellipse", 18, 1, 4, 1, 4,
     ".#.\n"
     "#.#\n"
     "#.#\n"
     "#.#\n"
     "#.#\n"
     "#.#\n"
     "#.#\n"
     "#.#\n"
     ".#.\n"},
};

TEST(GfxCircle, SmallShapesAsPictures) {
    for (const Picture& t : kPictures) {
        SCOPED_TRACE(t.name);
        StartMode(t.mode);
        GfxSetColor(kInk);
        GfxMove(50, 50);
        if (t.ry < 0) GfxCircle(t.rx);
        else GfxEllipse(t.rx, t.ry);
        EXPECT_EQ(Grid(50 - t.halfW, 50 - t.halfH, 2 * t.halfW + 1, 2 * t.halfH + 1, kInk), t.picture);
        EXPECT_EQ(GfxGetX(), 50);
        EXPECT_EQ(GfxGetY(), 50);
    }
}

using PixelSet = std::set<std::pair<int, int>>;

// Ink pixels of the visible page within `margin` of the cursor (the whole
// screen by default). The sweep below looks only near the shape, and checks
// separately that no ink lies anywhere else.
PixelSet Drawn(int margin = INT_MAX) {
    const Adapter& a = Pc().adapter;
    const uint8_t* page = AdapterPage(a, 0);
    int x0 = 0, x1 = a.width - 1, y0 = 0, y1 = a.height - 1;
    if (margin != INT_MAX) {
        x0 = std::max(x0, GfxGetX() - margin);
        x1 = std::min(x1, GfxGetX() + margin);
        y0 = std::max(y0, GfxGetY() - margin);
        y1 = std::min(y1, GfxGetY() + margin);
    }
    PixelSet out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (page[y * a.width + x] == kInk) out.insert({x, y});
    return out;
}

size_t InkOnScreen() {
    const Adapter& a = Pc().adapter;
    const uint8_t* page = AdapterPage(a, 0);
    return static_cast<size_t>(std::count(page, page + a.width * a.height, kInk));
}

struct Bounds {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
};

Bounds BoundsOf(const PixelSet& s) {
    Bounds b;
    for (auto [x, y] : s) {
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    }
    return b;
}

// A map over the bounds of `s` and a margin of one pixel, for the walks
// below: sized to the shape, not the screen, as the sweep walks hundreds.
struct Marks {
    int x0, y0, w, h;
    std::vector<uint8_t> on;
    explicit Marks(const Bounds& b)
        : x0(b.minX - 1), y0(b.minY - 1), w(b.maxX - b.minX + 3), h(b.maxY - b.minY + 3),
          on(static_cast<size_t>(w) * h, 0) {}
    bool Inside(int x, int y) const { return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h; }
    uint8_t& At(int x, int y) { return on[static_cast<size_t>(y - y0) * w + (x - x0)]; }
};

Marks MarksOf(const PixelSet& s, const Bounds& b) {
    Marks m(b);
    for (auto [x, y] : s) m.At(x, y) = 1;
    return m;
}

// Every pixel reachable from every other through the 8 neighbours.
bool Connected(const PixelSet& s) {
    if (s.empty()) return true;
    const Bounds b = BoundsOf(s);
    Marks outline = MarksOf(s, b);
    Marks seen(b);
    std::vector<std::pair<int, int>> todo{*s.begin()};
    seen.At(s.begin()->first, s.begin()->second) = 1;
    size_t reached = 1;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (!outline.Inside(nx, ny) || !outline.At(nx, ny) || seen.At(nx, ny)) continue;
                seen.At(nx, ny) = 1;
                ++reached;
                todo.push_back({nx, ny});
            }
    }
    return reached == s.size();
}

// A walk through 4-neighbours from (cx, cy) that avoids the outline never
// gets outside its bounds.
bool Closed(const PixelSet& s, int cx, int cy, const Bounds& b) {
    if (s.count({cx, cy})) return true;
    if (cx <= b.minX || cx >= b.maxX || cy <= b.minY || cy >= b.maxY) return false;
    Marks blocked = MarksOf(s, b);
    std::vector<std::pair<int, int>> todo{{cx, cy}};
    blocked.At(cx, cy) = 1;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x <= b.minX || x >= b.maxX || y <= b.minY || y >= b.maxY) return false;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = x + dx, ny = y + dy;
            if (blocked.At(nx, ny)) continue;  // inside the bounds checked above
            blocked.At(nx, ny) = 1;
            todo.push_back({nx, ny});
        }
    }
    return true;
}

void ExpectMirrored(const PixelSet& s, int cx, int cy) {
    for (auto [x, y] : s) {
        ASSERT_TRUE(s.count({2 * cx - x, y})) << "no left-right twin of " << x << "," << y;
        ASSERT_TRUE(s.count({x, 2 * cy - y})) << "no top-bottom twin of " << x << "," << y;
    }
}

struct Extremes {
    int mode, radius, verticalRadius;
};

// Vertical radius = radius x 4 height / (3 width), rounded to nearest.
const Extremes kExtremes[] = {
    {14, 10, 4},   // 4.17
    {14, 6, 3},    // exactly 2.5 rounds up
    {14, 12, 5},   // 5.0
    {14, 100, 42}, // 41.67
    {16, 10, 7},   // 7.29
    {16, 20, 15},  // 14.58
    {16, 24, 18},  // exactly 17.5
    {18, 37, 37},
    {18, 100, 100},
    {19, 30, 25},  // 320 x 200: 25.0
};

TEST(GfxCircle, ExtremePointsFollowThePixelAspect) {
    for (const Extremes& t : kExtremes) {
        SCOPED_TRACE(testing::Message() << "mode " << t.mode << " radius " << t.radius);
        StartMode(t.mode);
        int cx = (GfxGetMaxX() + 1) / 2, cy = (GfxGetMaxY() + 1) / 2;
        GfxSetColor(kInk);
        GfxMove(cx, cy);
        GfxCircle(t.radius);
        PixelSet s = Drawn();
        Bounds b = BoundsOf(s);
        EXPECT_EQ(b.minX, cx - t.radius);
        EXPECT_EQ(b.maxX, cx + t.radius);
        EXPECT_EQ(b.minY, cy - t.verticalRadius);
        EXPECT_EQ(b.maxY, cy + t.verticalRadius);
        for (auto p : {std::pair{cx - t.radius, cy}, {cx + t.radius, cy}, {cx, cy - t.verticalRadius},
                       {cx, cy + t.verticalRadius}}) {
            EXPECT_TRUE(s.count(p)) << p.first << "," << p.second;
        }
    }
}

TEST(GfxCircle, OutlinesAreSymmetricConnectedAndClosed) {
    for (int mode : {14, 16, 18, 19}) {
        StartMode(mode);
        int cx = (GfxGetMaxX() + 1) / 2, cy = (GfxGetMaxY() + 1) / 2;
        double aspect = PixelAspect(*Pc().adapter.info);
        for (int r = 1; r <= 90; ++r) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " radius " << r);
            GfxErase();
            GfxSetColor(kInk);
            GfxMove(cx, cy);
            GfxCircle(r);
            PixelSet s = Drawn(r + 2);
            ASSERT_EQ(s.size(), InkOnScreen()) << "ink far from the circle";
            Bounds b = BoundsOf(s);
            EXPECT_LE(std::abs((b.maxY - cy) - r * aspect), 0.5 + 1e-9);
            ExpectMirrored(s, cx, cy);
            EXPECT_TRUE(Connected(s));
            EXPECT_TRUE(Closed(s, cx, cy, b));
            if (mode == 18) {  // square pixels: also the same turned by 90 degrees
                for (auto [x, y] : s) ASSERT_TRUE(s.count({cx + (y - cy), cy + (x - cx)}));
            }
        }
    }
}

TEST(GfxEllipse, OutlinesReachTheirRadiiWithoutGaps) {
    StartMode(18);
    const int cx = 320, cy = 240;
    for (auto [rx, ry] : {std::pair{1, 1}, {40, 1}, {1, 40}, {2, 30}, {300, 3}, {57, 23}, {23, 57}, {200, 199}}) {
        SCOPED_TRACE(testing::Message() << rx << " x " << ry);
        GfxErase();
        GfxSetColor(kInk);
        GfxMove(cx, cy);
        GfxEllipse(rx, ry);
        PixelSet s = Drawn();
        Bounds b = BoundsOf(s);
        EXPECT_EQ(b.minX, cx - rx);
        EXPECT_EQ(b.maxX, cx + rx);
        EXPECT_EQ(b.minY, cy - ry);
        EXPECT_EQ(b.maxY, cy + ry);
        ExpectMirrored(s, cx, cy);
        EXPECT_TRUE(Connected(s));
        EXPECT_TRUE(Closed(s, cx, cy, b));
    }
}

TEST(GfxEllipse, NothingForRadiiOfZeroOrLess) {
    StartMode(18);
    GfxSetColor(kInk);
    GfxMove(100, 100);
    for (auto [rx, ry] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {INT_MIN, INT_MIN}}) GfxEllipse(rx, ry);
    GfxCircle(-1);
    GfxCircle(INT_MIN);
    EXPECT_EQ(CountColor(kInk), 0);
}

TEST(GfxEllipse, AbsurdRadiiAndCentresDrawOnlyWhatShows) {
    StartMode(18);
    GfxSetColor(kInk);
    auto timed = [](auto draw) {
        auto start = std::chrono::steady_clock::now();
        draw();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    // So wide that across the screen its top and bottom are straight rows.
    GfxMove(320, 100);
    EXPECT_LT(timed([] { GfxEllipse(INT_MAX, 100); }), 1.0);
    EXPECT_EQ(CountColor(kInk), 2 * 640);
    for (int x : {0, 320, 639}) {
        EXPECT_EQ(GfxGetPixel(x, 0), kInk);
        EXPECT_EQ(GfxGetPixel(x, 200), kInk);
    }

    // The centre far to the right: only the leftmost arc shows, and its
    // tip lands exactly on column 10.
    GfxErase();
    GfxMove(32767 + 10, 240);
    EXPECT_LT(timed([] { GfxCircle(32767); }), 1.0);
    Bounds b = BoundsOf(Drawn());
    EXPECT_EQ(b.minX, 10);
    EXPECT_EQ(GfxGetPixel(10, 240), kInk);
    EXPECT_EQ(GfxGetPixel(9, 240), 0);

    GfxErase();
    GfxMove(INT_MIN, INT_MAX);
    EXPECT_LT(timed([] { GfxCircle(INT_MAX); }), 1.0);
    GfxMove(INT_MAX, INT_MIN);
    EXPECT_LT(timed([] { GfxEllipse(INT_MAX, INT_MAX); }), 1.0);
    EXPECT_EQ(CountColor(kInk), 0);

    StartMode(23);  // 320 x 480: pixels twice as tall as wide, so the vertical radius doubles
    GfxSetColor(kInk);
    GfxMove(160, 240);
    EXPECT_LT(timed([] { GfxCircle(INT_MAX); }), 1.0);
    EXPECT_EQ(CountColor(kInk), 0);
}

TEST(GfxCircle, NothingInTextMode) {
    StartMode(3);
    uint64_t before = Pc().adapter.generation;
    GfxSetColor(kInk);
    GfxMove(10, 10);
    GfxCircle(5);
    GfxEllipse(5, 3);
    EXPECT_EQ(Pc().adapter.generation, before);
}

}  // namespace
