// Drawing commands as pixels: lines and their thickness, circles, ellipses,
// arcs, boxes, fills, points, dashes, colours and palettes, in a 16-colour
// and a 256-colour mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_fixture.h"
#include "gfx/mode.h"

namespace {

class DrawingTest : public EngineTest {
protected:
    // Runs `lines` as a screen file (with a harmless first line) and returns
    // nothing; look at the page afterwards.
    void RunLines(const std::string& lines) {
        Write("t.scr", " .\r\n" + lines);
        Run("t.scr");
    }

    using Box = InkBounds;
};

TEST_F(DrawingTest, LineInTheCurrentColor) {
    RunLines("O4\r\nL10 20 30 20\r\n");
    Box b = InkBox(4);
    EXPECT_EQ(b.count, 21);
    EXPECT_EQ(b.minX, 10);
    EXPECT_EQ(b.maxX, 30);
    EXPECT_EQ(b.minY, 20);
    EXPECT_EQ(b.maxY, 20);
    EXPECT_EQ(CountInk(), 21);
}

TEST_F(DrawingTest, ThicknessAddsStrokePairs) {
    const struct {
        int thickness;
        int strokes;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 5}, {5, 5}};
    for (int mode : {16, 19}) {
        for (const auto& c : cases) {
            StartMode(mode);
            // A flat line thickens across y, a steep one across x.
            RunLines("T" + std::to_string(c.thickness) +
                     "\r\nO2\r\nL100 50 200 50\r\nO3\r\nL50 60 50 160\r\n");
            std::string where = "mode " + std::to_string(mode) + " T" + std::to_string(c.thickness);
            Box flat = InkBox(2);
            EXPECT_EQ(flat.minY, 50 - c.strokes / 2) << where;
            EXPECT_EQ(flat.maxY, 50 + c.strokes / 2) << where;
            EXPECT_EQ(flat.count, 101 * c.strokes) << where;
            Box steep = InkBox(3);
            EXPECT_EQ(steep.minX, 50 - c.strokes / 2) << where;
            EXPECT_EQ(steep.maxX, 50 + c.strokes / 2) << where;
            EXPECT_EQ(steep.count, 101 * c.strokes) << where;
        }
    }
}

TEST_F(DrawingTest, ThickLineAtTheTopEdgeClips) {
    RunLines("T2\r\nL0 0 100 0\r\n");
    Box b = InkBox(15);
    EXPECT_EQ(b.minY, 0);
    EXPECT_EQ(b.maxY, 1);
    EXPECT_EQ(b.count, 2 * 101);
}

TEST_F(DrawingTest, DashedLineFollowsItsPattern) {
    // $F0F0: four pixels on, four off.
    RunLines("O5\r\nd10 30 25 30 $F0F0\r\n");
    std::string row;
    for (int x = 10; x <= 25; ++x) row += Pixel(x, 30) == 5 ? '#' : '.';
    EXPECT_EQ(row, "####....####....");
}

TEST_F(DrawingTest, CircleRingsGrowOutward) {
    // 640 x 350 pixels are not square, so look along the horizontal radius.
    RunLines("T2\r\nO6\r\nC100 100 10\r\n");
    EXPECT_EQ(Pixel(110, 100), 6);
    EXPECT_EQ(Pixel(111, 100), 6);
    EXPECT_EQ(Pixel(109, 100), 0);
    EXPECT_EQ(Pixel(112, 100), 0);
    EXPECT_EQ(Pixel(89, 100), 6);
    EXPECT_EQ(Pixel(90, 100), 6);
}

TEST_F(DrawingTest, ThicknessZeroDrawsNoCircle) {
    RunLines("T0\r\nC10 10 5\r\nE50 50 10 5\r\n");
    EXPECT_EQ(CountInk(), 0);
}

TEST_F(DrawingTest, ABlankAfterTheLetterShiftsTheNumbers) {
    // The empty first token is x = 0: a circle at (0, 100) of radius 50.
    RunLines("C 100 50 20\r\n");
    EXPECT_EQ(Pixel(50, 100), 15);
    EXPECT_EQ(Pixel(120, 50), 0);
}

TEST_F(DrawingTest, EllipseRadiiAreExact) {
    RunLines("O9\r\nE200 100 30 20\r\n");
    Box b = InkBox(9);
    EXPECT_EQ(b.minX, 170);
    EXPECT_EQ(b.maxX, 230);
    EXPECT_EQ(b.minY, 80);
    EXPECT_EQ(b.maxY, 120);
}

TEST_F(DrawingTest, ArcStopsAtTheLastFourDegreeStep) {
    // 350 to 10 degrees runs to 370 in steps of 4: 350, 354, ..., 370. The
    // ends are (trunc(100.5 + 50 cos a), trunc(99.5 - 50 sin a)):
    // 350 -> (149, 108), 370 -> (149, 90); a step to 374 would reach y 87.
    RunLines("O7\r\nB100 100 50 50 350 10\r\n");
    Box b = InkBox(7);
    EXPECT_EQ(b.minY, 90);
    EXPECT_EQ(b.maxY, 108);
    EXPECT_EQ(b.minX, 149);
    EXPECT_EQ(b.maxX, 150);
    EXPECT_EQ(Pixel(149, 108), 7);
    EXPECT_EQ(Pixel(149, 90), 7);
}

TEST_F(DrawingTest, ArcRingsGrowWithThickness) {
    // Rings of radius 50, 51 and 52 from 0 to 4 degrees: each starts at
    // (150 + i, 99) and rises a few rows.
    RunLines("T3\r\nO7\r\nB100 100 50 50 0 4\r\n");
    EXPECT_EQ(Pixel(149, 99), 0);
    EXPECT_EQ(Pixel(150, 99), 7);
    EXPECT_EQ(Pixel(151, 99), 7);
    EXPECT_EQ(Pixel(152, 99), 7);
    EXPECT_EQ(Pixel(153, 99), 0);
    Box b = InkBox(7);
    EXPECT_EQ(b.maxY, 99);
    EXPECT_EQ(b.minY, 95);
}

TEST_F(DrawingTest, BoxSidesAreThicknessWideAndDrawnInward) {
    for (int mode : {16, 19}) {
        StartMode(mode);
        RunLines("T2\r\nO3\r\nRB10 10 30 20\r\n");
        Box b = InkBox(3);
        EXPECT_EQ(b.minX, 10) << mode;
        EXPECT_EQ(b.maxX, 30) << mode;
        EXPECT_EQ(b.minY, 10) << mode;
        EXPECT_EQ(b.maxY, 20) << mode;
        EXPECT_EQ(Pixel(11, 15), 3) << mode;
        EXPECT_EQ(Pixel(12, 15), 0) << mode;
        EXPECT_EQ(Pixel(20, 11), 3) << mode;
        EXPECT_EQ(Pixel(20, 12), 0) << mode;
        EXPECT_EQ(b.count, 21 * 11 - 17 * 7) << mode;
    }
}

TEST_F(DrawingTest, FilledRectangleAndPaintAndPoint) {
    RunLines("O3\r\nRF10 10 30 20\r\nO0\r\nRF12 12 28 18\r\nO5\r\nF20 15\r\nO6\r\nP300 200\r\n");
    EXPECT_EQ(InkBox(3).count, 21 * 11 - 17 * 7);  // the frame the fill left
    Box painted = InkBox(5);
    EXPECT_EQ(painted.count, 17 * 7);
    EXPECT_EQ(painted.minX, 12);
    EXPECT_EQ(painted.maxY, 18);
    EXPECT_EQ(Pixel(300, 200), 6);
    EXPECT_EQ(InkBox(6).count, 1);
}

TEST_F(DrawingTest, ColorsInATwoColourMode) {
    // Colours 8 and up are white, the rest black.
    const struct {
        int color, expected;
    } cases[] = {{7, 0}, {8, 15}, {15, 15}, {1, 0}};
    for (const auto& c : cases) {
        StartMode(17);
        RunLines("O" + std::to_string(c.color) + "\r\n");
        EXPECT_EQ(Display().CurrentColor, c.expected) << c.color;
        EXPECT_EQ(Kit().color, c.expected) << c.color;
    }
}

TEST_F(DrawingTest, Colours256Mode) {
    StartMode(19);
    RunLines("O200\r\nL0 0 9 0\r\nO17\r\nP5 5\r\nn200 63 1 2\r\n");
    EXPECT_EQ(InkBox(200).count, 10);
    EXPECT_EQ(Pixel(5, 5), 17);
    Rgb666 dac = Pc().adapter.dacs[200];
    EXPECT_EQ(dac.r, 63);
    EXPECT_EQ(dac.g, 1);
    EXPECT_EQ(dac.b, 2);
}

TEST_F(DrawingTest, PaletteRegisterInEgaModes) {
    uint8_t initial = Pc().adapter.paletteRegs[3];
    ASSERT_NE(initial, 5);
    RunLines("n3 5\r\n");
    EXPECT_EQ(Pc().adapter.paletteRegs[3], 5);
    // "Z" puts back the palette the mode started with.
    RunLines("n3 7\r\nZ\r\n");
    EXPECT_EQ(Pc().adapter.paletteRegs[3], initial);
}

TEST_F(DrawingTest, PageSwitchDrawsOnACleanHiddenPage) {
    RunLines("P1 1\r\nxs\r\nx\r\nP2 2\r\nx\r\nP3 3\r\n");
    const std::vector<uint8_t>& page1 = Pc().adapter.pages.at(1);
    int w = Pc().adapter.width;
    // "xs" copied (1, 1) to page 1, then "x" cleared page 1 before drawing.
    EXPECT_EQ(page1[static_cast<size_t>(1 * w + 1)], 0);
    EXPECT_EQ(page1[static_cast<size_t>(2 * w + 2)], 15);
    EXPECT_EQ(Pixel(1, 1), 15);
    EXPECT_EQ(Pixel(2, 2), 0);
    EXPECT_EQ(Pixel(3, 3), 15);
    EXPECT_EQ(GfxGetPage(), 0);
}

TEST_F(DrawingTest, PageSaveCopiesTheVisiblePage) {
    RunLines("P4 4\r\nxs\r\n");
    int w = Pc().adapter.width;
    EXPECT_EQ(Pc().adapter.pages.at(1)[static_cast<size_t>(4 * w + 4)], 15);
}

}  // namespace
