// The font maker kalder-font as a program: a real BDF font (misc-fixed
// 6x13, public domain, from Debian's xfonts-base through pcf2bdf) made into
// a .KGL file that the player then draws pixel for pixel as the BDF font
// has it. Skipped when the tool has not been built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/text.h"
#include "engine_fixture.h"
#include "gfx/draw.h"
#include "gfx/font_kgl.h"
#include "services/draw_state.h"
#include "support/run_program.h"

namespace {

const std::string kBdf = std::string(KALDER_FIXTURES_DIR) + "/fonts/misc-fixed-6x13.bdf";

// The glyph `code` of the BDF text: its box and its rows of '#' and '.'.
struct BdfGlyph {
    int w = 0, h = 0, x = 0, y = 0;
    std::vector<std::string> rows;
};

BdfGlyph FindGlyph(const std::string& bdf, int code) {
    BdfGlyph g;
    std::istringstream in(bdf);
    std::string line;
    bool mine = false, bitmap = false;
    while (std::getline(in, line)) {
        if (line == "ENCODING " + std::to_string(code)) mine = true;
        else if (mine && line.rfind("BBX ", 0) == 0) std::istringstream(line.substr(4)) >> g.w >> g.h >> g.x >> g.y;
        else if (mine && line == "BITMAP") bitmap = true;
        else if (mine && line == "ENDCHAR") break;
        else if (bitmap) {
            unsigned v = std::stoul(line, nullptr, 16);
            int bits = static_cast<int>(line.size()) * 4;
            std::string row;
            for (int col = 0; col < g.w; ++col) row += (v >> (bits - 1 - col)) & 1 ? '#' : '.';
            g.rows.push_back(row);
        }
    }
    return g;
}

class FontToolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tool_ = BinPath("kalder-font");
        if (access(tool_.c_str(), X_OK) != 0) GTEST_SKIP() << "kalder-font is not built";
    }

    RunResult Tool(const std::vector<std::string>& args) {
        RunOptions options;
        options.workDir = dir_.path();
        return RunProgram(tool_, args, options);
    }

    std::string tool_;
};

TEST_F(FontToolTest, DebianBdfFontDrawsAsItsBitmaps) {
    RunResult r = Tool({"bdf", kBdf, "FIXED.KGL"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(kBdf, std::ios::binary);
    const std::string bdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Left and on the baseline: "A" then "g", 6 pixels apart, the baseline
    // at y = 40.
    SetJustify(-1, -1);
    GfxMove(20, 40);
    DrawText("Ag", "FIXED");
    ASSERT_EQ(Engine().FontName, "FIXED");
    const int ink = Display().CurrentColor;
    int glyphX = 20;
    for (int code : {'A', 'g'}) {
        SCOPED_TRACE(static_cast<char>(code));
        BdfGlyph g = FindGlyph(bdf, code);
        ASSERT_FALSE(g.rows.empty());
        // Row r of the BDF bitmap lies (y + h - 1 - r) rows above the baseline.
        std::string expected, drawn;
        for (int r = 0; r < g.h; ++r) {
            int screenY = 40 - (g.y + g.h - 1 - r);
            for (int col = 0; col < 6; ++col) {
                int bdfCol = col - g.x;
                bool on = bdfCol >= 0 && bdfCol < g.w && g.rows[r][bdfCol] == '#';
                expected += on ? '#' : '.';
                drawn += Pixel(glyphX + col, screenY) == ink ? '#' : '.';
            }
            expected += '\n';
            drawn += '\n';
        }
        EXPECT_EQ(drawn, expected);
        glyphX += 6;
    }
    // Nothing else on the page: 13-row cells, ink only inside the two.
    int inside = 0;
    for (int y = 40 - 10; y <= 40 + 2; ++y)
        for (int x = 20; x < 32; ++x) inside += Pixel(x, y) == ink;
    EXPECT_EQ(CountInk(), inside);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(GfxGetX(), 32);
}

TEST_F(FontToolTest, ShowPrintsTheGlyphs) {
    ASSERT_EQ(Tool({"bdf", kBdf, "FIXED.KGL"}).exitCode, 0);
    RunResult r = Tool({"show", "FIXED.KGL"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("slots 1 x 13 bytes, baseline 2\n"), std::string::npos) << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("65 'A' width 6 height 13\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n..#...\n.#.#..\n#...#.\n"), std::string::npos);
}

TEST_F(FontToolTest, OutlineFontAtAPixelHeight) {
    const std::string ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (access(ttf.c_str(), R_OK) != 0) GTEST_SKIP() << "no " << ttf << " (fonts-dejavu-core)";
    RunResult r = Tool({"truetype", ttf, "20", "SANS20.KGL"});
    if (r.exitCode == 1 && r.err.find("without FreeType") != std::string::npos) {
        GTEST_SKIP() << "kalder-font was built without FreeType";
    }
    ASSERT_EQ(r.exitCode, 0) << r.err;
    KglFont font;
    ASSERT_TRUE(ParseKglFont(dir_.Read("SANS20.KGL"), font));
    // One cell height for every glyph, ascent plus descent of a 20-pixel
    // font; "A" stands on the baseline, "g" reaches below it.
    EXPECT_GE(font.b, 20);
    EXPECT_LE(font.b, 26);
    EXPECT_GT(font.baseline, 2);
    auto inkRows = [&](char c) {
        int top = -1, bottom = -1;
        for (int row = 0; row < font.height[c - 32]; ++row)
            for (int col = 0; col < font.width[c - 32]; ++col)
                if (font.Ink(c, col, row)) {
                    if (top < 0) top = row;
                    bottom = row;
                }
        return std::pair<int, int>(top, bottom);
    };
    const int baselineRow = font.b - 1 - font.baseline;
    EXPECT_EQ(inkRows('A').second, baselineRow);
    EXPECT_GT(inkRows('A').second - inkRows('A').first, 10);
    EXPECT_GT(inkRows('g').second, baselineRow + 2);
    EXPECT_EQ(font.height['A' - 32], font.b);
    EXPECT_LT(font.width['i' - 32], font.width['W' - 32]);  // proportional
    EXPECT_EQ(font.width[127 - 32], 0);
}

TEST_F(FontToolTest, BadInputFailsAndWritesNothing) {
    dir_.Write("junk.bdf", "not a font\n");
    dir_.Write("short.KGL", std::string("\x01\x02", 2));
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"bdf", "junk.bdf", "OUT.KGL"}, 1},
        {{"bdf", "missing.bdf", "OUT.KGL"}, 1},
        {{"bdf", ".", "OUT.KGL"}, 1},
        {{"show", "short.KGL"}, 1},
        {{"truetype", "x.ttf", "0", "OUT.KGL"}, 64},
        {{"bdf", "junk.bdf"}, 64},
        {{}, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0] + " " + c.args[1]);
        RunResult r = Tool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(access(dir_.File("OUT.KGL").c_str(), F_OK), -1);
    }
}

}  // namespace
