/*
 * Checks where a mode's picture lands in a window and how window points map back to mode pixels.
 * FitPicture gets the window size, the mode size, one pixel's width over height and the options,
 * and returns a PictureRect in output pixels. Table cases pin exact rectangles, and a sweep over
 * modes and windows checks the rules of whole-number scaling without fixed answers. OutputToMode
 * goes the other way, from such a rectangle and a point to a mode pixel.
 */
#ifdef KALDER_WITH_SDL

#include <gtest/gtest.h>

#include "hosts/sdl/layout.h"

#include <string>

namespace {

constexpr Scaling kInteger = Scaling::Integer;

// Pixel aspect of a mode on a 4:3 monitor: width over height of one pixel.
double Aspect(int w, int h) { return 4.0 * h / (3.0 * w); }

TEST(PictureLayout, KeepsTheMonitorShapeOrSquarePixels) {
    // Spare room is split in two, an odd pixel going to the right or below, and the width is
    // rounded to the nearest pixel. For 640x350 with rows 2 high in 960x720: height 700, width 700
    // * 4 / 3 = 933, x = (960 - 933) / 2 = 13, y = 10. In 800x1000 those 933 columns do not fit,
    // so rows are 1 high: 467 by 350.
    const struct {
        const char* label;
        int outW, outH, picW, picH;
        LayoutOptions options;
        PictureRect want;
    } cases[] = {
        {"640x480 fills a 4:3 window", 960, 720, 640, 480, {}, {0, 0, 960, 720}},
        {"640x200 is stretched to 4:3", 960, 720, 640, 200, {}, {0, 0, 960, 720}},
        {"640x350 in a wide window: bars left and right", 1280, 720, 640, 350, {}, {160, 0, 960, 720}},
        {"tall window: bars above and below", 800, 1000, 320, 200, {}, {0, 200, 800, 600}},
        {"square pixels: 640x200 stays flat", 960, 720, 640, 200, {true}, {0, 210, 960, 300}},
        {"square 640x480 integer in 1000x1000", 1000, 1000, 640, 480, {true, kInteger}, {180, 260, 640, 480}},
        {"square 320x200 integer: 3 x 3", 1000, 700, 320, 200, {true, kInteger}, {20, 50, 960, 600}},
        {"integer 320x200: rows 3 high, 4:3", 1000, 700, 320, 200, {false, kInteger}, {100, 50, 800, 600}},
        {"integer 640x350 in 960x720: rows 2 high", 960, 720, 640, 350, {false, kInteger}, {13, 10, 933, 700}},
        {"integer 640x350 in a narrow window: the width decides", 800, 1000, 640, 350, {false, kInteger},
         {166, 325, 467, 350}},
        {"integer in a window too small: free fit", 300, 200, 320, 200, {false, kInteger}, {16, 0, 267, 200}},
        {"no output", 0, 0, 640, 480, {}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PictureRect r = FitPicture(c.outW, c.outH, c.picW, c.picH, Aspect(c.picW, c.picH), c.options);
        EXPECT_EQ(r.x, c.want.x) << c.label;
        EXPECT_EQ(r.y, c.want.y) << c.label;
        EXPECT_EQ(r.w, c.want.w) << c.label;
        EXPECT_EQ(r.h, c.want.h) << c.label;
    }
}

// Whole rows: every mode row the same height, the largest that fits, and
// the picture 4:3 within 1%; with square pixels both factors whole.
TEST(PictureLayout, IntegerScalingGivesEqualRowsAndTheMonitorShape) {
    const int modes[][2] = {{640, 350}, {640, 200}, {320, 200}, {640, 480}};
    const int windows[][2] = {{960, 720}, {1280, 1024}, {1920, 1080}, {3840, 2160}, {1280, 720}};
    for (const auto& mode : modes) {
        for (const auto& window : windows) {
            const int picW = mode[0], picH = mode[1], outW = window[0], outH = window[1];
            const std::string label = std::to_string(picW) + "x" + std::to_string(picH) + " in " +
                                      std::to_string(outW) + "x" + std::to_string(outH);
            const PictureRect r = FitPicture(outW, outH, picW, picH, Aspect(picW, picH), {false, kInteger});
            ASSERT_GT(r.h, 0) << label;
            EXPECT_EQ(r.h % picH, 0) << label << ": rows of unequal height";
            EXPECT_NEAR(static_cast<double>(r.w) / r.h, 4.0 / 3.0, 4.0 / 3.0 * 0.01) << label;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= outW && r.y + r.h <= outH) << label;
            // One more row of height would not fit, in height or in width.
            const int taller = r.h + picH;
            // Width can be the limit: 320x200 in 1280x1024 stops at a height of 800, as 1000 would
            // fit in height but need 1333 columns.
            EXPECT_TRUE(taller > outH || taller * 4 / 3 > outW) << label << ": not the largest";

            const PictureRect sq = FitPicture(outW, outH, picW, picH, Aspect(picW, picH), {true, kInteger});
            ASSERT_GT(sq.h, 0) << label;
            EXPECT_EQ(sq.h % picH, 0) << label << " square";
            // Multiplied crosswise so that no remainder is lost in an integer division.
            EXPECT_EQ(sq.w * picH, sq.h * picW) << label << " square: both factors the same";
            EXPECT_TRUE((sq.h / picH + 1) * picH > outH || (sq.h / picH + 1) * picW > outW) << label;
        }
    }
}

TEST(PictureLayout, WindowPointsMapToModePixelsClamped) {
    // One mode pixel is 1.5 output pixels across and 720 / 350, about 2.06, down; fractions are
    // cut off. So 161.4 gives 1.4 / 1.5, pixel 0, and 161.5 gives exactly 1.
    const PictureRect rect{160, 0, 960, 720};  // 640 x 350 letterboxed in 1280 x 720
    const struct {
        double px, py;
        int x, y;
    } cases[] = {
        {160, 0, 0, 0},
        {161.4, 2.0, 0, 0},
        {161.5, 2.06, 1, 1},
        {640, 360, 320, 175},
        {1119.9, 719.9, 639, 349},
        {0, 0, 0, 0},           // in the bar: clamped
        {2000, 2000, 639, 349},
        {1200, -50, 639, 0},
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        OutputToMode(rect, c.px, c.py, 640, 350, x, y);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
    int x = -1, y = -1;
    // An empty rectangle has no scale to divide by; the answer must be pixel (0, 0).
    OutputToMode(PictureRect{}, 10, 10, 640, 350, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace

#endif  // KALDER_WITH_SDL
