// Loadable fonts: where the glyphs land (baseline, alignment), the colour
// switch, the cursor after the text, and files that are short, empty or
// describe glyphs larger than their slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_test_support.h"
#include "gfx/font_kgl.h"
#include "gfx/text.h"
#include "support/temp_dir.h"
#include "support/test_font.h"

using drawtest::CountColor;
using drawtest::Grid;
using drawtest::StartMode;

namespace {

constexpr int kInk = 15;

// "A" 4 wide with 3 blank bottom rows (the descender area), "g" with a
// 3-row descender.
TestFont BaselineFont() {
    TestFont f(1, 8);
    f.Glyph('A', {".##.", "#..#", "####", "#..#", "....", "....", "...."});
    f.Glyph('g', {"....", ".###", "#..#", ".###", "...#", "...#", "###."});
    return f;
}

class FontKgl : public testing::Test {
protected:
    void SetUp() override {
        StartMode(16);
        GfxSetColor(kInk);
    }
    void TearDown() override { GfxFreeFont(-1); }

    int Load(const TestFont& font) { return Load(font.Bytes()); }
    int Load(const std::string& bytes) {
        dir_.Write("F.KGL", bytes);
        return GfxLoadFont(dir_.File("F.KGL"));
    }

    TempDir dir_;
};

TEST_F(FontKgl, BaselineFromTheBlankRowsOfA) {
    ASSERT_NE(Load(BaselineFont()), 0);
    GfxFontJustify(-1, -1);
    GfxMove(10, 20);
    GfxFontPrint("Ag");
    // The bottom ink row of "A" on y = 20, the descender of "g" on 21..23.
    EXPECT_EQ(Grid(10, 16, 9, 9, kInk),
              "........."
              "\n.##......"
              "\n#..#.###."
              "\n#####..#."
              "\n#..#.###."
              "\n.......#."
              "\n.......#."
              "\n....###.."
              "\n.........\n");
    EXPECT_EQ(GfxGetX(), 18);
    EXPECT_EQ(GfxGetY(), 20);
}

TEST_F(FontKgl, BlankLetterAGivesBaselineZero) {
    // "A" with no ink (and, second, no rows): the glyphs' bottom rows sit on
    // the cursor's row.
    for (bool rows : {true, false}) {
        SCOPED_TRACE(rows);
        StartMode(16);
        GfxSetColor(kInk);
        TestFont f(1, 4);
        if (rows) f.Glyph('A', {"....", "....", "...."});
        f.Solid('x', 2, 3);
        ASSERT_NE(Load(f), 0);
        GfxFontJustify(-1, -1);
        GfxMove(5, 10);
        GfxFontPrint("x");
        EXPECT_EQ(Grid(5, 7, 3, 5, kInk), "...\n##.\n##.\n##.\n...\n");
    }
}

TEST_F(FontKgl, AlignmentAtTheCursor) {
    // Widths 20 + 21 = 41, heights 5 and 3, baseline 0.
    TestFont f(3, 5);
    f.Solid('a', 20, 5).Solid('b', 21, 3);
    const struct {
        int jx, jy;
        int left, bottom;
    } cases[] = {
        {-1, -1, 100, 50}, {0, -1, 80, 50}, {1, -1, 60, 50},
        {-1, 0, 100, 52},  {-1, 1, 100, 54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jx << "," << c.jy);
        StartMode(16);  // frees the fonts too
        ASSERT_NE(Load(f), 0);
        GfxSetColor(kInk);
        GfxFontJustify(c.jx, c.jy);
        GfxMove(100, 50);
        GfxFontPrint("ab");
        EXPECT_EQ(CountColor(kInk), 20 * 5 + 21 * 3);
        EXPECT_EQ(GfxGetPixel(c.left, c.bottom), kInk);
        EXPECT_EQ(GfxGetPixel(c.left - 1, c.bottom), 0);
        EXPECT_EQ(GfxGetPixel(c.left, c.bottom + 1), 0);
        EXPECT_EQ(GfxGetPixel(c.left, c.bottom - 4), kInk);
        EXPECT_EQ(GfxGetPixel(c.left + 40, c.bottom - 2), kInk);
        EXPECT_EQ(GfxGetPixel(c.left + 40, c.bottom - 3), 0);
        EXPECT_EQ(GfxGetPixel(c.left + 41, c.bottom), 0);
        EXPECT_EQ(GfxGetX(), c.left + 41);
        EXPECT_EQ(GfxGetY(), 50);
    }
}

TEST_F(FontKgl, ColourSwitchLastsBeyondTheText) {
    TestFont f(1, 2);
    f.Solid('x', 2, 2);
    ASSERT_NE(Load(f), 0);
    GfxFontJustify(-1, -1);
    GfxMove(0, 1);
    // Bytes below 32 and above 127 draw nothing and take no room.
    GfxFontPrint(std::string("x\x7f\x04x\x01\x80x"));
    EXPECT_EQ(Grid(0, 0, 7, 2, kInk), "##4444.\n##4444.\n");
    EXPECT_EQ(GfxGetColor(), 4);
    EXPECT_EQ(GfxGetX(), 6);
    // A switch at the very end has no colour byte and changes nothing.
    GfxFontPrint(std::string("x\x7f"));
    EXPECT_EQ(GfxGetColor(), 4);
    EXPECT_EQ(GfxFontTextWidth(std::string("x\x7f\x04x")), 4);
    EXPECT_EQ(GfxFontTextWidth(std::string("\x7fx")), 0);  // "x" is the colour there
}

TEST_F(FontKgl, LongTextsAreDrawnWhole) {
    TestFont f(1, 1);
    f.Solid('x', 1, 1);
    ASSERT_NE(Load(f), 0);
    GfxFontJustify(-1, -1);
    GfxMove(0, 5);
    GfxFontPrint(std::string(300, 'x'));
    EXPECT_EQ(CountColor(kInk), 300);
    EXPECT_EQ(GfxGetPixel(299, 5), kInk);
}

TEST_F(FontKgl, TheLastLoadedFontIsCurrentUntilFreed) {
    TestFont narrow(1, 1), wide(1, 1);
    narrow.Solid('x', 1, 1);
    wide.Solid('x', 6, 1);
    int first = Load(narrow);
    int second = Load(wide);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(GfxFontTextWidth("x"), 6);
    GfxFreeFont(first);
    EXPECT_EQ(GfxFontTextWidth("x"), 6);
    GfxFreeFont(-1);
    EXPECT_EQ(GfxFontTextWidth("x"), 0);
    GfxMove(3, 3);
    GfxFontPrint("x");
    EXPECT_EQ(CountColor(kInk), 0);
}

TEST_F(FontKgl, MalformedFiles) {
    const std::string full = TestFont(2, 3).Solid('x', 9, 3).Bytes();
    // Every glyph as wide and tall as a byte allows, in a 1-byte slot: only
    // what the slot holds is drawn.
    TestFont huge(1, 1);
    for (int c = 32; c < 128; ++c) huge.Size(static_cast<char>(c), 255, 255);
    std::string hugeBytes = huge.Bytes();
    for (size_t i = kKglHeaderBytes; i < hugeBytes.size(); ++i) hugeBytes[i] = '\xff';
    std::string zero = TestFont(0, 0).Bytes();
    std::string biggest(KglFileBytes(255, 255), '\xff');

    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"empty", "", false},
        {"one byte", "\x02", false},
        {"header only", full.substr(0, kKglHeaderBytes), false},
        {"short by one byte", full.substr(0, full.size() - 1), false},
        {"exact", full, true},
        {"extra bytes ignored", full + "junk", true},
        {"zero slots", zero, true},
        {"zero slots, short", zero.substr(0, zero.size() - 1), false},
        {"glyphs larger than their slots", hugeBytes, true},
        {"largest slots, all ink", biggest, true},
        {"largest slots, short", biggest.substr(0, 4000), false},
    };
    std::string everything;
    for (int c = 0; c < 256; ++c) everything += static_cast<char>(c == 127 ? 'x' : c);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartMode(16);
        GfxFreeFont(-1);
        GfxSetColor(kInk);
        int handle = Load(c.bytes);
        EXPECT_EQ(handle != 0, c.loads);
        for (int jx = -1; jx <= 1; ++jx) {
            GfxFontJustify(jx, jx);
            GfxMove(GfxGetMaxX() / 2, GfxGetMaxY() / 2);
            GfxFontPrint(everything);
        }
        if (!c.loads) {
            EXPECT_EQ(CountColor(kInk), 0);
        }
        GfxFreeFont(-1);
    }
}

TEST_F(FontKgl, OnlyRegularFilesLoad) {
    EXPECT_EQ(GfxLoadFont(dir_.path()), 0);
    EXPECT_EQ(GfxLoadFont(dir_.File("MISSING.KGL")), 0);
    EXPECT_EQ(GfxLoadFont("/dev/zero"), 0);
}

// A row of "A" is blank only when all its bytes are zero: a padding bit
// past the width draws nothing, yet makes its row count for the baseline.
TEST(KglFormat, PaddingBitsCountForTheBaseline) {
    const std::vector<std::string> fiveWide = {"#####", "#...#", "#####", "#...#", "#...#", ".....", ".....", "....."};
    const std::vector<std::string> nineWide = {"#########", "#.......#", "#########", ".........", "........."};
    const struct {
        const char* name;
        std::vector<std::string> rows;
        size_t offset;  // in the slot of "A"
        uint8_t bits;
        int baseline;
    } cases[] = {
        {"5 wide, no padding bit", fiveWide, 0, 0, 3},
        {"5 wide, the last padding bit of row 7", fiveWide, 7, 0x01, 0},
        {"5 wide, the first padding bit of row 6", fiveWide, 6, 0x04, 1},
        {"9 wide, no padding bit", nineWide, 0, 0, 2},
        {"9 wide, a padding bit in the second byte of row 4", nineWide, 9, 0x02, 0},
        {"9 wide, a padding bit in the second byte of row 3", nineWide, 7, 0x40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFont f(2, 8);
        f.Glyph('A', c.rows).SetBits('A', c.offset, c.bits);
        KglFont font;
        ASSERT_TRUE(ParseKglFont(f.Bytes(), font));
        EXPECT_EQ(font.baseline, c.baseline);
        EXPECT_EQ(KglBaseline(font), c.baseline);
    }
}

TEST(KglFormat, EncodeAndParseAgree) {
    std::string bytes = BaselineFont().Bytes();
    ASSERT_EQ(bytes.size(), KglFileBytes(1, 8));
    KglFont font;
    ASSERT_TRUE(ParseKglFont(bytes, font));
    EXPECT_EQ(font.baseline, 3);
    EXPECT_EQ(font.width['g' - 32], 4);
    EXPECT_EQ(font.height['g' - 32], 7);
    EXPECT_TRUE(font.Ink('g', 0, 6));
    EXPECT_FALSE(font.Ink('g', 3, 6));
    EXPECT_FALSE(font.Ink('g', 4, 6));   // beyond the width
    EXPECT_FALSE(font.Ink('g', 0, 7));   // beyond the height
    EXPECT_EQ(EncodeKglFont(font), bytes);
}

}  // namespace
