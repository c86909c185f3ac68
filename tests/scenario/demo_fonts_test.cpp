// The example presentation's screen of fonts, played by the real player:
// its titles are drawn in the committed .KGL fonts (20 rows of the 10x20
// font, wider than the built-in one), the colour switch turns words
// yellow and red, and without the font files the same screen falls back to
// the built-in font.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "scenario/player_scenario.h"

namespace {

std::string DemoFile(const std::string& name) {
    std::ifstream in(std::string(KALDER_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Span {
    int left = 1 << 30, right = -1;
    int Width() const { return right - left + 1; }
};

// The columns that hold `color` in the rows y0..y1.
Span InkColumns(const PngImage& image, int color, int y0, int y1) {
    Span s;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.indices[static_cast<size_t>(y * image.width + x)] != color) continue;
            s.left = std::min(s.left, x);
            s.right = std::max(s.right, x);
        }
    }
    return s;
}

int CountColor(const PngImage& image, int color, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < image.width; ++x) n += image.indices[static_cast<size_t>(y * image.width + x)] == color;
    return n;
}

PngImage PlayFontsScreen(bool withFonts) {
    TempDir dir;
    dir.Write("fonts.scr", DemoFile("fonts.scr"));
    if (withFonts) {
        for (const char* font : {"BIG20.KGL", "BOLD13.KGL"}) {
            std::string bytes = DemoFile(font);
            EXPECT_FALSE(bytes.empty()) << font;
            dir.Write(font, bytes);
        }
    }
    RunResult r = RunPlayer(dir, "snap s.png\nkey Esc\n", {"fonts.scr"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Snapshot(dir, "s.png");
}

}  // namespace

TEST(DemoFonts, TitlesInTheLoadableFontsAndColourSwitches) {
    PngImage shown = PlayFontsScreen(true);
    ASSERT_EQ(shown.width, 640);
    // The yellow title of 19 characters, centred on x = 320: 10 pixels a
    // character in the 10x20 font, 8 in the built-in one.
    Span title = InkColumns(shown, 14, 0, 40);
    EXPECT_GT(title.Width(), 19 * 8);
    EXPECT_LE(title.Width(), 19 * 10);
    EXPECT_NEAR((title.left + title.right) / 2, 320, 6);
    // "yellow" and "red" in the line with the colour switches.
    EXPECT_GT(CountColor(shown, 14, 250, 270), 20);
    EXPECT_GT(CountColor(shown, 12, 250, 270), 10);

    PngImage fallback = PlayFontsScreen(false);
    Span builtIn = InkColumns(fallback, 14, 0, 40);
    EXPECT_GT(builtIn.Width(), 19 * 8 - 8);
    EXPECT_LE(builtIn.Width(), 19 * 8);
    EXPECT_EQ(CountColor(fallback, 12, 250, 270), 0);  // no switch in the built-in font
    EXPECT_NE(shown.indices, fallback.indices);
}
