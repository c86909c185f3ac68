// Block copies, moves and mirrors, animation, zoom, wipes and the palette
// fade, as pixels. Most tests start from a fixed pseudo-random picture, so
// a pixel taken from the wrong column or row, or one copied that should
// have been skipped, shows as a difference from the expected page. Waits
// are seen through a host that looks at the screen at every delay, which
// is when the window presents a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interpreter.h"
#include "engine_fixture.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/state.h"
#include "machine/colors.h"

namespace {

using Page = std::vector<uint8_t>;
using Delays = std::vector<uint32_t>;

// A recording host that also calls `onDelay` with the adapter at the start
// of every delay: what a viewer sees during that pause.
class WatchingHost : public RecordingHost {
public:
    std::function<void(const Adapter&)> onDelay;

    void Delay(Machine& m, uint32_t ms) override {
        if (onDelay) onDelay(m.adapter);
        RecordingHost::Delay(m, ms);
    }
};

class EffectsTest : public EngineTest {
protected:
    void Start(int mode) {
        StartMode(mode);
        watcher_ = WatchingHost{};
        MachineAttachHost(&watcher_);
    }

    void RunLines(const std::string& lines) {
        Write("t.scr", " .\r\n" + lines);
        Run("t.scr");
    }

    static int Width() { return Pc().adapter.width; }
    static int Height() { return Pc().adapter.height; }
    static size_t At(int x, int y) { return static_cast<size_t>(y * Width() + x); }

    // Fills the visible page with a fixed pseudo-random picture of the
    // mode's colours, leaving out `avoid`, and returns it.
    static Page PaintNoise(int avoid = -1, unsigned seed = 1) {
        Page& page = Pc().adapter.pages.at(0);
        const int colors = Pc().adapter.info->colors;
        std::minstd_rand rng(seed);
        for (uint8_t& p : page) {
            do {
                p = static_cast<uint8_t>(rng() % static_cast<unsigned>(colors));
            } while (p == avoid);
        }
        return page;
    }

    // "" when the visible page is `expected`, else the first differences.
    static std::string Differences(const Page& expected) {
        std::ostringstream out;
        int total = 0;
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                int want = expected[At(x, y)], got = Page0()[At(x, y)];
                if (want == got) continue;
                if (++total <= 8) out << " (" << x << "," << y << ") " << got << " not " << want << ";";
            }
        }
        if (total > 0) out << " " << total << " pixels differ";
        return out.str();
    }

    // Into `page`: the w x h rectangle of `from` at (sx, sy) put at
    // (dx, dy), skipping source pixels of colour `skip`.
    static void Place(Page& page, const Page& from, int sx, int sy, int w, int h, int dx, int dy,
                      int skip = -1) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                uint8_t v = from[At(sx + i, sy + j)];
                if (v != skip) page[At(dx + i, dy + j)] = v;
            }
        }
    }

    static void FillArea(Page& page, int x0, int y0, int x1, int y1, uint8_t color) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) page[At(x, y)] = color;
        }
    }

    static bool NoColourTransparent() {
        const auto& t = Kit().transparent;
        return std::none_of(t.begin(), t.end(), [](bool b) { return b; });
    }

    WatchingHost watcher_;
};

// --- Copies and moves -------------------------------------------------------

TEST_F(EffectsTest, CopyWithoutTransparencyTakesColumnsX1ToX2MinusOneAndRowsBelowY1) {
    // Columns 10..49 and rows 11..40 land with their lower-left corner on
    // (100, 100): columns 100..139, rows 71..100, every pixel as it was.
    const struct {
        int mode;
        const char* line;
    } cases[] = {
        {16, "KC10 10 50 40 100 100 -1"},
        {16, "KC10 10 50 40 100 100"},     // no transparency number
        {16, "KC10 10 50 40 100 100 t"},   // not a number
        {19, "KC10 10 50 40 100 100 -1"},
        {25, "KC10 10 50 40 100 100 20"},  // above 24 even a number goes through memory
    };
    for (const auto& c : cases) {
        Start(c.mode);
        const Page before = PaintNoise();
        RunLines(std::string(c.line) + "\r\n");
        Page expected = before;
        Place(expected, before, 10, 11, 40, 30, 100, 71);
        EXPECT_EQ(Differences(expected), "") << "mode " << c.mode << " " << c.line;
        EXPECT_TRUE(NoColourTransparent()) << c.line;
    }
}

TEST_F(EffectsTest, CopyThroughPageOneSkipsTheTransparentColour) {
    // The inclusive rectangle 10..50 x 10..40 lands on columns 100..140,
    // rows 70..100; pixels of the transparent colour leave the destination
    // as it was. 1 to 15 make colour n - 1 transparent, 0 none.
    const struct {
        int mode;
        int t;
        int skipped;
    } cases[] = {
        {19, 20, 20}, {24, 20, 20}, {16, 5, 4}, {16, 1, 0}, {16, 0, -1}, {16, 16, -1},
    };
    for (const auto& c : cases) {
        Start(c.mode);
        const Page before = PaintNoise();
        RunLines("KC10 10 50 40 100 100 " + std::to_string(c.t) + "\r\n");
        Page expected = before;
        Place(expected, before, 10, 10, 41, 31, 100, 70, c.skipped);
        EXPECT_EQ(Differences(expected), "") << "mode " << c.mode << " t " << c.t;
        EXPECT_TRUE(NoColourTransparent()) << "t " << c.t;
    }
}

TEST_F(EffectsTest, MoveLeavesTheColourInsideTheUpperLeftCorner) {
    const struct {
        int mode;
        const char* t;
        bool throughPage;
    } cases[] = {{16, "-1", false}, {19, "", false}, {19, "20", true}, {16, "3", true}};
    for (const auto& c : cases) {
        Start(c.mode);
        const Page before = PaintNoise();
        const uint8_t corner = before[At(11, 11)];
        RunLines(std::string("KV10 10 50 40 100 100 ") + c.t + "\r\n");
        Page expected = before;
        FillArea(expected, 10, 10, 50, 40, corner);
        if (c.throughPage) {
            int skipped = std::stoi(c.t) >= 16 ? std::stoi(c.t) : std::stoi(c.t) - 1;
            Place(expected, before, 10, 10, 41, 31, 100, 70, skipped);
        } else {
            Place(expected, before, 10, 11, 40, 30, 100, 71);
        }
        EXPECT_EQ(Differences(expected), "") << "mode " << c.mode << " t '" << c.t << "'";
    }
}

TEST_F(EffectsTest, MirrorKeepsTheRightmostColumnWhereTheMirroredPixelIsZero) {
    // KF0 0 100 50: columns 0..99, rows 1..50 reversed in place. Columns
    // 0..98 are cleared first, column 99 is not: where column 0 had colour
    // 0, column 99 keeps its own pixel.
    for (int mode : {16, 19}) {
        Start(mode);
        Page before = PaintNoise();
        for (int y = 0; y <= 50; y += 2) {
            before[At(0, y)] = 0;
            before[At(99, y)] = 7;
        }
        Pc().adapter.pages.at(0) = before;
        RunLines("KF0 0 100 50\r\n");
        Page expected = before;
        for (int y = 1; y <= 50; ++y) {
            for (int x = 0; x <= 99; ++x) {
                uint8_t mirrored = before[At(99 - x, y)];
                if (mirrored != 0) {
                    expected[At(x, y)] = mirrored;
                } else if (x < 99) {
                    expected[At(x, y)] = 0;
                }
            }
        }
        EXPECT_EQ(Differences(expected), "") << "mode " << mode;
        EXPECT_EQ(Pixel(99, 2), 7) << "mode " << mode;
    }
}

TEST_F(EffectsTest, BlocksThatCannotBeHadLeaveTheScreenAsItWas) {
    for (const char* line : {
             "KC50 10 50 40 100 100 -1",        // no width
             "KC50 40 60 10 100 100 -1",        // corners upside down
             "KV0 0 32000 32000 10 10 -1",      // far larger than the screen
             "KV-30000 0 30000 10 10 10 -1",    // width beyond 16 bits
             "KF10 10 10 10",
             "KX10 10 50 40 100 100 -1",        // not a block command
         }) {
        Start(16);
        const Page before = PaintNoise();
        RunLines(std::string(line) + "\r\n");
        EXPECT_EQ(Differences(before), "") << line;
    }
}

TEST_F(EffectsTest, EveryEffectGivesTheCurrentColourBack) {
    for (const char* line : {
             "KC10 10 50 40 100 100 -1", "KC10 10 50 40 100 100 5", "KV10 10 50 40 100 100 -1",
             "KV10 10 50 40 100 100 5", "KF10 10 50 40", "KA10 10 50 40 0 -1\r\n20 20\r\n",
             "KA10 10 50 40 0 5\r\n20 20\r\n", "KZ10 10 50 40 200 100 300 200",
         }) {
        Start(16);
        PaintNoise();
        RunLines(std::string("O3\r\n") + line + "\r\nP600 300\r\n");
        EXPECT_EQ(Pixel(600, 300), 3) << line;
        EXPECT_TRUE(NoColourTransparent()) << line;
    }
}

// --- Animation -----------------------------------------------------------------

// A 640-wide screen of colour 1 with a sprite of colour 5 at 24..35 x
// 24..37 inside the block 20..40 x 20..40; (21, 21) shows the background.
constexpr const char* kSpriteScreen = "O1\r\nRF0 0 639 479\r\nO5\r\nRF24 24 35 37\r\n";

TEST_F(EffectsTest, AnimationMovesTheSpriteAlongItsPathAndShowsEachStep) {
    // Without a transparency number, in a mode that draws on page 1 and
    // copies it (16), one without page flipping (18) and one whose page 1
    // is missing (19). Each wait shows the sprite at its new place.
    const struct {
        const char* name;
        const char* path;
    } paths[] = {
        {"ended by an empty line", "20 20\r\n30 20\r\n40 20\r\n\r\nO6\r\nP0 0\r\n"},
        {"ended by the file's end", "20 20\r\n30 20\r\n40 20"},
    };
    for (int mode : {16, 18, 19}) {
        for (const auto& p : paths) {
            Start(mode);
            std::vector<InkBounds> seen;
            watcher_.onDelay = [&](const Adapter&) { seen.push_back(InkBox(5)); };
            RunLines(std::string(kSpriteScreen) + "KA20 20 40 40 10\r\n" + p.path);
            std::string where = "mode " + std::to_string(mode) + ", path " + p.name;
            EXPECT_EQ(watcher_.delays, (Delays{10, 10, 10})) << where;
            ASSERT_EQ(seen.size(), 3u) << where;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(seen[k].minX, 24 + 10 * k) << where << " step " << k;
                EXPECT_EQ(seen[k].maxX, 35 + 10 * k) << where << " step " << k;
                EXPECT_EQ(seen[k].minY, 24) << where << " step " << k;
                EXPECT_EQ(seen[k].maxY, 37) << where << " step " << k;
                EXPECT_EQ(seen[k].count, 12 * 14) << where << " step " << k;
            }
            // Behind the sprite only the background is left.
            EXPECT_EQ(InkBox(1).count + InkBox(5).count + InkBox(6).count, Width() * Height()) << where;
            EXPECT_EQ(GfxGetPage(), 0) << where;
        }
    }
}

TEST_F(EffectsTest, TheLineAfterThePathRuns) {
    Start(16);
    RunLines(std::string(kSpriteScreen) + "KA20 20 40 40 10\r\n30 20\r\n\r\nO6\r\nP0 0\r\n");
    EXPECT_EQ(Pixel(0, 0), 6);
    EXPECT_EQ(watcher_.delays, (Delays{10}));
}

TEST_F(EffectsTest, AnimationThroughPageOneLetsTheBackgroundShowThroughTheSprite) {
    // Mode 19 over a noisy background without colour 20. The block 20..40 x
    // 20..40 has a border of colour 7, a core of colour 9 and a hole of
    // colour 20, the transparent one.
    Start(19);
    Page background = PaintNoise(20);
    Page withSprite = background;
    FillArea(withSprite, 20, 20, 40, 40, 7);
    FillArea(withSprite, 25, 25, 35, 35, 9);
    FillArea(withSprite, 28, 28, 32, 32, 20);
    Pc().adapter.pages.at(0) = withSprite;

    Page base = background;  // the sprite's place is left in its corner colour
    FillArea(base, 20, 20, 40, 40, 7);
    const int stops[3][2] = {{60, 20}, {100, 20}, {100, 60}};
    std::vector<std::string> differences;
    int step = 0;
    watcher_.onDelay = [&](const Adapter&) {
        Page expected = base;
        Place(expected, withSprite, 20, 20, 21, 21, stops[step][0], stops[step][1], 20);
        differences.push_back(Differences(expected));
        ++step;
    };
    RunLines("KA20 20 40 40 5 20\r\n60 20\r\n100 20\r\n100 60\r\n\r\n");
    EXPECT_EQ(watcher_.delays, (Delays{5, 5, 5}));
    ASSERT_EQ(differences.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(differences[k], "") << "step " << k;
    EXPECT_TRUE(NoColourTransparent());
}

TEST_F(EffectsTest, PlanarModesCutTheSpriteToWholeBytes) {
    // Mode 16, through page 1: the block 10..31 is 21 pixels wide, cut to
    // 16, so the sprite brought back is columns 10..26 of the block.
    Start(16);
    RunLines("O1\r\nRF0 0 639 349\r\nO5\r\nRF12 12 31 30\r\nKA10 10 31 30 0 4\r\n100 100\r\n\r\n");
    InkBounds sprite = InkBox(5);
    EXPECT_EQ(sprite.minX, 102);
    EXPECT_EQ(sprite.maxX, 116);
    EXPECT_EQ(sprite.minY, 102);
    EXPECT_EQ(sprite.maxY, 120);
    EXPECT_EQ(sprite.count, 15 * 19);
}

TEST_F(EffectsTest, WithoutMemoryForTheSpriteThePathLinesRunAsCommands) {
    Start(16);
    RunLines("KA20 20 20 40 10\r\nO6\r\nP5 5\r\n\r\n");
    EXPECT_EQ(Pixel(5, 5), 6);
    EXPECT_TRUE(watcher_.delays.empty());
}

// --- Zoom ----------------------------------------------------------------------

TEST_F(EffectsTest, ZoomDoublesABlock) {
    Start(19);
    const Page before = PaintNoise();
    RunLines("KZ0 0 99 99 0 0 199 199\r\n");
    Page expected = before;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) expected[At(x, y)] = before[At(x / 2, y / 2)];
    }
    EXPECT_EQ(Differences(expected), "");
}

TEST_F(EffectsTest, ZoomReadsTheWholeSourceBeforeDrawing) {
    // A one-to-one zoom onto an overlapping place is a plain shift.
    const struct {
        const char* line;
        int sx, sy, w, h, dx, dy;
    } cases[] = {
        {"KZ0 0 99 99 10 10 109 109", 0, 0, 100, 100, 10, 10},
        {"KZ50 50 149 99 40 45 139 94", 50, 50, 100, 50, 40, 45},
        {"KZ0 0 199 1 0 10 199 11", 0, 0, 200, 2, 0, 10},  // the widest rectangle there is
    };
    for (const auto& c : cases) {
        Start(19);
        const Page before = PaintNoise();
        RunLines(std::string(c.line) + "\r\n");
        Page expected = before;
        Place(expected, before, c.sx, c.sy, c.w, c.h, c.dx, c.dy);
        EXPECT_EQ(Differences(expected), "") << c.line;
    }
}

TEST_F(EffectsTest, ZoomHalvesBlocksOfTwoByTwo) {
    Start(19);
    Page before = PaintNoise();
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) before[At(x, y)] = before[At(x / 2 * 2, y / 2 * 2)];
    }
    Pc().adapter.pages.at(0) = before;
    RunLines("KZ0 0 99 99 200 0 249 49\r\n");
    Page expected = before;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) expected[At(200 + x, y)] = before[At(2 * x, 2 * y)];
    }
    EXPECT_EQ(Differences(expected), "");
}

TEST_F(EffectsTest, ZoomRejectsRectanglesItCannotHold) {
    for (const char* line : {
             "KZ0 0 200 10 0 0 10 10",        // source 201 wide
             "KZ0 0 10 200 0 0 10 10",        // source 201 high
             "KZ0 0 10 10 0 0 200 10",        // destination 201 wide
             "KZ0 0 10 10 0 0 10 200",        // destination 201 high
             "KZ0 0 10 10 5 5 5 20",          // destination without width
             "KZ0 0 10 10 5 5 20 5",          // destination without height
             "KZ10 10 0 0 0 0 10 10",         // source corners swapped
             "KZ0 0 10 10 20 20 10 10",       // destination corners swapped
             "KZ-32768 0 32767 10 0 0 10 10", // width beyond 16 bits
             "KZ",
         }) {
        Start(19);
        const Page before = PaintNoise();
        RunLines("O3\r\n" + std::string(line) + "\r\n");
        EXPECT_EQ(Differences(before), "") << line;
        EXPECT_EQ(GfxGetColor(), 3) << line;
    }
}

// --- Wipes -----------------------------------------------------------------------

// Which columns (or, for "ws", rows) are covered after each step, as the
// first and last of up to two runs.
struct Cover {
    int lo1, hi1, lo2, hi2;  // lo2 > hi2: one run
};

TEST_F(EffectsTest, WipesCoverTheScreenStepByStep) {
    // Bars 4 pixels apart (2 in the 320-wide mode 19), each one pixel wider.
    for (int mode : {16, 19}) {
        for (char kind : {'w', 'c', 'o', 's'}) {
            Start(mode);
            const int maxX = Width() - 1, maxY = Height() - 1;
            const int s = mode == 19 ? 2 : 4;
            const int half = maxX / 2;
            std::vector<Cover> expected;
            switch (kind) {
                case 'w':
                    for (int i = 0; i <= maxX / s; ++i) expected.push_back({0, std::min(s * i + s, maxX), 1, 0});
                    break;
                case 'c':
                    for (int i = 0; i <= half / s; ++i) expected.push_back({0, s * i + s, maxX - s * i - s, maxX});
                    break;
                case 'o': {
                    const int n = half / s;
                    for (int i = n; i >= 0; --i) expected.push_back({s * i, s * n + s, maxX - s * n - s, maxX - s * i});
                    break;
                }
                case 's':
                    for (int y = 0; y <= maxY; ++y) expected.push_back({0, y, 1, 0});
                    break;
            }
            std::string where = "mode " + std::to_string(mode) + " w" + kind;
            size_t step = 0;
            int wrong = 0;
            watcher_.onDelay = [&](const Adapter& a) {
                if (step >= expected.size()) return;
                const Cover& c = expected[step++];
                const int length = kind == 's' ? a.height : a.width;
                for (int i = 0; i < length && wrong < 5; ++i) {
                    bool covered = (i >= c.lo1 && i <= c.hi1) || (i >= c.lo2 && i <= c.hi2);
                    // A covered column is covered top to bottom; a covered row across.
                    size_t first = kind == 's' ? size_t(i) * a.width : size_t(i);
                    size_t last = kind == 's' ? first + a.width - 1 : size_t(a.height - 1) * a.width + i;
                    for (size_t p : {first, last}) {
                        if ((a.pages[0][p] == 4) != covered) {
                            ADD_FAILURE() << where << " step " << step - 1 << " at " << i;
                            ++wrong;
                        }
                    }
                }
            };
            RunLines(std::string("O4\r\nw") + kind + "7\r\n");
            EXPECT_EQ(watcher_.delays.size(), expected.size()) << where;
            EXPECT_TRUE(std::all_of(watcher_.delays.begin(), watcher_.delays.end(),
                                    [](uint32_t d) { return d == 7; }))
                << where;
            EXPECT_EQ(InkBox(4).count, Width() * Height()) << where;
        }
    }
}

TEST_F(EffectsTest, RectangleWipeGrowsFromTheCentre) {
    // we10 0 0 100 50 starts with 24..76 x 24..26 around (50, 25); its
    // growth speeds up to 5 pixels a step on each side, so the left edge
    // runs 24, 22, 19, 15, 10, 5, 0, and so does the top edge, until the
    // rectangle fills 0..100 x 0..50.
    Start(16);
    std::vector<InkBounds> seen;
    watcher_.onDelay = [&](const Adapter&) { seen.push_back(InkBox(4)); };
    RunLines("O4\r\nwe10 0 0 100 50\r\n");
    const int left[] = {24, 22, 19, 15, 10, 5, 0};
    ASSERT_EQ(seen.size(), std::size(left));
    for (size_t k = 0; k < seen.size(); ++k) {
        const InkBounds& b = seen[k];
        EXPECT_EQ(b.minX, left[k]) << "step " << k;
        EXPECT_EQ(b.maxX, 100 - left[k]) << "step " << k;
        EXPECT_EQ(b.minY, left[k]) << "step " << k;  // the top edge grows as fast
        EXPECT_EQ(b.maxY, 50 - b.minY) << "step " << k;
        EXPECT_EQ(b.count, (b.maxX - b.minX + 1) * (b.maxY - b.minY + 1)) << "step " << k;
    }
    EXPECT_EQ(seen[0].maxY, 26);
    EXPECT_EQ(InkBox(4).count, 101 * 51);
    EXPECT_EQ(watcher_.delays, Delays(seen.size(), 10));
}

TEST_F(EffectsTest, RectangleWipeWithCornersInTheWrongOrderEndsAtOnce) {
    Start(16);
    RunLines("O4\r\nwe3 100 50 0 0\r\n");
    EXPECT_EQ(watcher_.delays, (Delays{3}));
    InkBounds b = InkBox(4);
    EXPECT_EQ(b.count, 101 * 51);
    EXPECT_EQ(b.maxX, 100);
}

TEST_F(EffectsTest, DissolveIgnoresTheDelayNumber) {
    Start(16);
    RunLines("O4\r\nwf500\r\n");
    EXPECT_EQ(InkBox(4).count, Width() * Height());
    ASSERT_FALSE(watcher_.delays.empty());
    EXPECT_TRUE(std::all_of(watcher_.delays.begin(), watcher_.delays.end(), [](uint32_t d) { return d == 2; }));
}

TEST_F(EffectsTest, KeepScreenSwitchAndUnknownWipesDrawNothing) {
    Start(16);
    RunLines("O4\r\nwv500\r\nwq10\r\nw\r\n");
    EXPECT_TRUE(Engine().KeepScreen);
    EXPECT_EQ(CountInk(), 0);
    EXPECT_TRUE(watcher_.delays.empty());
}

TEST_F(EffectsTest, KeptScreenIsNotErasedBeforeTheNextScreen) {
    for (bool keep : {true, false}) {
        Start(16);
        Write("a.scr", std::string(" .\r\nO4\r\nRF0 0 9 9\r\n") + (keep ? "wv\r\n" : "") + "J b.scr\r\n");
        Write("b.scr", " .\r\nO5\r\nRF20 0 29 9\r\n");
        Engine().ScreenFileName = "a.scr";
        ShowScreen("");
        EXPECT_EQ(Engine().ScreenFileName, "b.scr");
        EXPECT_EQ(InkBox(4).count, keep ? 100 : 0) << keep;
        EXPECT_EQ(InkBox(5).count, 100) << keep;
        EXPECT_FALSE(Engine().KeepScreen) << keep;
    }
}

// --- Palette fade --------------------------------------------------------------

TEST_F(EffectsTest, PaletteFadeDimsEveryColourSixtyFourTimesThenClears) {
    // In mode 19 all 256 colours, in mode 18 the 16 it uses; the EGA mode 16
    // cannot fade and leaves the screen alone.
    const struct {
        int mode;
        int faded;
    } cases[] = {{19, 256}, {18, 16}, {16, 0}};
    for (const auto& c : cases) {
        Start(c.mode);
        // Colours of every brightness, so that each step and the floor at 0 show.
        RunLines("O3\r\nRF0 0 9 9\r\n");
        for (int i = 0; i < 256; ++i) {
            Pc().adapter.dacs[static_cast<size_t>(i)] = {uint8_t(i % 64), uint8_t((i * 7) % 64), uint8_t(63 - i % 64)};
        }
        const std::array<Rgb666, 256> original = Pc().adapter.dacs;
        std::vector<std::array<Rgb666, 256>> seen;
        watcher_.onDelay = [&](const Adapter& a) { seen.push_back(a.dacs); };
        Write("t.scr", " .\r\nW5\r\n");
        // Straight into the interpreter: a screen start would put the
        // mode's own palette back.
        Engine().ScreenFileName = "t.scr";
        OpenScreenFile();
        while (Reader().BytesLeft > 0) InterpretNextCommand("");
        CloseScreenFile();
        std::string where = "mode " + std::to_string(c.mode);
        if (c.faded == 0) {
            EXPECT_TRUE(watcher_.delays.empty()) << where;
            EXPECT_EQ(InkBox(3).count, 100) << where;
            continue;
        }
        EXPECT_EQ(watcher_.delays, Delays(64, 5)) << where;
        ASSERT_EQ(seen.size(), 64u) << where;
        // During the k-th wait the colours are those of k steps.
        for (int k : {0, 1, 30, 63}) {
            for (int i = 0; i < 256; ++i) {
                const Rgb666& o = original[static_cast<size_t>(i)];
                auto dim = [&](uint8_t v) { return uint8_t(i < c.faded ? std::max(0, v - k) : v); };
                EXPECT_EQ(seen[static_cast<size_t>(k)][static_cast<size_t>(i)], (Rgb666{dim(o.r), dim(o.g), dim(o.b)}))
                    << where << " step " << k << " colour " << i;
            }
        }
        EXPECT_EQ(CountInk(), 0) << where;
        EXPECT_TRUE(Pc().adapter.dacs == original) << where;
    }
}

}  // namespace
