// The ROM fonts: glyphs checked against drawings, and properties of the whole
// tables that a wrong Unicode mapping, a shifted table or a substitute glyph
// would break (blank and inked codes, no shared glyphs, box drawing that
// joins up, solid triangles).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine/rom_font.h"

namespace {

constexpr int kHeights[] = {8, 14, 16};

std::vector<uint8_t> Glyph(int height, uint8_t ch) {
    const uint8_t* g = RomGlyph(height, ch);
    return {g, g + height};
}

// The glyph as rows of '#' and '.', one line per row.
std::string Picture(int height, uint8_t ch) {
    std::string out;
    for (uint8_t row : Glyph(height, ch)) {
        for (int bit = 7; bit >= 0; --bit) out += (row >> bit) & 1 ? '#' : '.';
        out += '\n';
    }
    return out;
}

bool Blank(const std::vector<uint8_t>& g) {
    for (uint8_t row : g)
        if (row) return false;
    return true;
}

int Ink(const std::vector<uint8_t>& g) {
    int n = 0;
    for (uint8_t row : g) n += std::popcount(row);
    return n;
}

// Bits of pixel column `column` (0 = left) from top to bottom.
std::vector<bool> Column(const std::vector<uint8_t>& g, int column) {
    std::vector<bool> out;
    for (uint8_t row : g) out.push_back(row & (0x80 >> column));
    return out;
}

int Runs(const std::vector<bool>& bits) {
    int runs = 0;
    for (size_t i = 0; i < bits.size(); ++i) runs += bits[i] && (i == 0 || !bits[i - 1]);
    return runs;
}

std::vector<bool> RowBits(uint8_t row) {
    std::vector<bool> out;
    for (int c = 0; c < 8; ++c) out.push_back(row & (0x80 >> c));
    return out;
}

TEST(RomFont, CapitalAMatchesItsDrawingInEveryHeight) {
    const std::map<int, std::string> expected = {
        {8,
         "..###...\n"
         ".##.##..\n"
         "##...##.\n"
         "#######.\n"
         "##...##.\n"
         "##...##.\n"
         "##...##.\n"
         "........\n"},
        {14,
         "........\n"
         "........\n"
         "........\n"
         "...#....\n"
         "..###...\n"
         ".##.##..\n"
         "##...##.\n"
         "##...##.\n"
         "#######.\n"
         "##...##.\n"
         "##...##.\n"
         "##...##.\n"
         "........\n"
         "........\n"},
        {16,
         "........\n"
         "........\n"
         "...#....\n"
         "..###...\n"
         ".##.##..\n"
         "##...##.\n"
         "##...##.\n"
         "#######.\n"
         "##...##.\n"
         "##...##.\n"
         "##...##.\n"
         "##...##.\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
    };
    for (const auto& [height, picture] : expected) EXPECT_EQ(Picture(height, 'A'), picture) << height;
}

TEST(RomFont, OtherHeightsGiveTheEightRowFont) {
    for (int height : {0, 9, 10, 15, -1}) EXPECT_EQ(RomGlyph(height, 'A'), RomGlyph(8, 'A')) << height;
}

// Only the null, the space and the non-breaking space are empty; every other
// code, the graphic characters 1 to 31 and 127 included, has a picture.
TEST(RomFont, ExactlyTheBlankCodesAreBlank) {
    for (int height : kHeights) {
        for (int ch = 0; ch < 256; ++ch) {
            bool blank = ch == 0x00 || ch == 0x20 || ch == 0xFF;
            EXPECT_EQ(Blank(Glyph(height, static_cast<uint8_t>(ch))), blank)
                << "height " << height << " code " << ch;
        }
    }
}

// A font that shows one character in place of another (an arrow for a
// triangle, a box corner for a Greek letter) shows up as two codes with the
// same glyph.
TEST(RomFont, NoTwoCodesShareAGlyph) {
    for (int height : kHeights) {
        std::map<std::vector<uint8_t>, int> seen;
        for (int ch = 1; ch < 255; ++ch) {
            if (ch == 0x20) continue;
            auto [it, fresh] = seen.emplace(Glyph(height, static_cast<uint8_t>(ch)), ch);
            EXPECT_TRUE(fresh) << "height " << height << ": codes " << it->second << " and " << ch;
        }
    }
}

TEST(RomFont, BlockElementsFillTheirPartOfTheCell) {
    for (int height : kHeights) {
        SCOPED_TRACE(height);
        auto full = Glyph(height, 0xDB), lower = Glyph(height, 0xDC);
        auto left = Glyph(height, 0xDD), right = Glyph(height, 0xDE), upper = Glyph(height, 0xDF);
        for (int r = 0; r < height; ++r) {
            EXPECT_EQ(full[r], 0xFF) << "row " << r;
            EXPECT_EQ(left[r], 0xF0) << "row " << r;
            EXPECT_EQ(right[r], 0x0F) << "row " << r;
        }
        EXPECT_EQ(lower.front(), 0x00);
        EXPECT_EQ(lower.back(), 0xFF);
        EXPECT_EQ(upper.front(), 0xFF);
        EXPECT_EQ(upper.back(), 0x00);
    }
}

TEST(RomFont, SmileysAreFacesOfOppositeInk) {
    for (int height : kHeights) {
        auto white = Glyph(height, 0x01), black = Glyph(height, 0x02);
        EXPECT_FALSE(Blank(white)) << height;
        EXPECT_NE(white, black) << height;
        // The first is an outline, the second a filled face.
        EXPECT_GT(Ink(black), Ink(white) + 10) << height;
    }
}

// The solid triangles widen steadily towards their base; an arrow standing
// in for one has a thin shaft and fails this.
TEST(RomFont, TrianglesAreSolid) {
    for (int height : kHeights) {
        SCOPED_TRACE(height);
        auto up = Glyph(height, 0x1E), down = Glyph(height, 0x1F);
        auto right = Glyph(height, 0x10), left = Glyph(height, 0x11);
        std::vector<int> upWidths, downWidths, rightHeights, leftHeights;
        for (int r = 0; r < height; ++r) {
            if (up[r]) upWidths.push_back(std::popcount(up[r]));
            if (down[r]) downWidths.push_back(std::popcount(down[r]));
        }
        for (int c = 0; c < 8; ++c) {
            int rh = 0, lh = 0;
            for (bool b : Column(right, c)) rh += b;
            for (bool b : Column(left, c)) lh += b;
            if (rh) rightHeights.push_back(rh);
            if (lh) leftHeights.push_back(lh);
        }
        ASSERT_GE(upWidths.size(), 4u);
        ASSERT_GE(rightHeights.size(), 4u);
        EXPECT_TRUE(std::is_sorted(upWidths.begin(), upWidths.end()));
        EXPECT_TRUE(std::is_sorted(downWidths.rbegin(), downWidths.rend()));
        EXPECT_TRUE(std::is_sorted(rightHeights.rbegin(), rightHeights.rend()));
        EXPECT_TRUE(std::is_sorted(leftHeights.begin(), leftHeights.end()));
        EXPECT_GE(upWidths.back(), 7);
        EXPECT_GE(rightHeights.front(), 7);
    }
}

// Box drawing: every arm of a character meets the cell edge exactly where
// the plain line it continues does, so frames built from them join up.
struct BoxChar {
    uint8_t ch;
    int up, down, left, right;  // 0 none, 1 single, 2 double line
};

constexpr BoxChar kBoxChars[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

TEST(RomFont, PlainLinesAreSingleAndDouble) {
    for (int height : kHeights) {
        SCOPED_TRACE(height);
        auto single = Glyph(height, 0xB3), twin = Glyph(height, 0xBA);
        auto across = Glyph(height, 0xC4), twinAcross = Glyph(height, 0xCD);
        EXPECT_EQ(Runs(RowBits(single[0])), 1);
        EXPECT_EQ(Runs(RowBits(twin[0])), 2);
        EXPECT_EQ(Runs(Column(across, 0)), 1);
        EXPECT_EQ(Runs(Column(twinAcross, 0)), 2);
        // Straight through the whole cell.
        for (int r = 0; r < height; ++r) {
            EXPECT_EQ(single[r], single[0]);
            EXPECT_EQ(twin[r], twin[0]);
        }
        EXPECT_EQ(Column(across, 0), Column(across, 7));
        EXPECT_EQ(Column(twinAcross, 0), Column(twinAcross, 7));
    }
}

TEST(RomFont, BoxDrawingArmsMeetTheCellEdgesOnTheirLines) {
    for (int height : kHeights) {
        const std::vector<uint8_t> vertical[3] = {{}, Glyph(height, 0xB3), Glyph(height, 0xBA)};
        const std::vector<uint8_t> horizontal[3] = {{}, Glyph(height, 0xC4), Glyph(height, 0xCD)};
        const std::vector<bool> none(static_cast<size_t>(height), false);
        for (const BoxChar& box : kBoxChars) {
            SCOPED_TRACE(testing::Message() << "height " << height << " code " << std::hex << int(box.ch));
            auto g = Glyph(height, box.ch);
            EXPECT_EQ(g.front(), box.up ? vertical[box.up].front() : 0);
            EXPECT_EQ(g.back(), box.down ? vertical[box.down].back() : 0);
            EXPECT_EQ(Column(g, 0), box.left ? Column(horizontal[box.left], 0) : none);
            EXPECT_EQ(Column(g, 7), box.right ? Column(horizontal[box.right], 7) : none);
        }
    }
}

// The double-lined corner that frames most dialogs, seen whole in 8 x 8.
TEST(RomFont, DoubleCornerIn8x8) {
    EXPECT_EQ(Picture(8, 0xC9),
              "........\n"
              "........\n"
              "..######\n"
              "..##....\n"
              "..##.###\n"
              "..##.##.\n"
              "..##.##.\n"
              "..##.##.\n");
}

}  // namespace
