// How a picture's colours reach each kind of mode: the EGA palette
// registers, the DACs the VGA palette registers select, the 256 DACs, and
// the fixed colours of the two- and four-colour modes, where the indices are
// drawn as the adapter keeps them.
#include <gtest/gtest.h>

#include "picture_test_support.h"

using namespace picturetest;

namespace {

// The 16 colours of a 16-colour fixture's header.
std::vector<Rgb888> HeaderColors(const std::string& fixture) {
    std::vector<uint8_t> f = FixtureBytes(fixture);
    std::vector<Rgb888> colors;
    for (size_t i = 0; i < 16; ++i) colors.push_back({f[16 + 3 * i], f[17 + 3 * i], f[18 + 3 * i]});
    return colors;
}

// The w x h block of colour indices at (x, y).
std::vector<int> Block(int x, int y, int w, int h) {
    std::vector<int> out;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) out.push_back(GfxGetPixel(x + col, y + row));
    return out;
}

TEST(GfxPictureColors, EveryEgaColourMapsBackToItsRegisterValue) {
    for (int v = 0; v < 64; ++v)
        EXPECT_EQ(gfx::EgaRegisterValue(ToRgb888(EgaColor(static_cast<uint8_t>(v)))), v) << v;
}

TEST(GfxPictureColors, OtherColoursGoToTheNearestEgaLevels) {
    struct Case {
        Rgb888 c;
        int value;
    };
    const Case cases[] = {
        {{42, 43, 44}, 16 | 8},        // 42 is nearer 0 than 85; 43 and 44 nearer 85: gb
        {{100, 100, 100}, 56},         // a third of each: rgb
        {{130, 0, 0}, 4},              // two thirds of red: R
        {{255, 128, 0}, 4 | 32 | 2},   // full red (Rr), two thirds of green (G)
        {{0, 0, 230}, 1 | 8},          // full blue
    };
    for (const Case& t : cases)
        EXPECT_EQ(gfx::EgaRegisterValue(t.c), t.value) << int(t.c.r) << "," << int(t.c.g) << "," << int(t.c.b);
}

TEST(GfxPictureColors, EgaModesTakeThePictureThroughThePaletteRegisters) {
    for (int mode : {13, 14, 16}) {
        SCOPED_TRACE(mode);
        drawtest::StartMode(mode);
        std::vector<uint8_t> dacs(768), dacsAfter(768);
        GfxGetDacs(0, 256, dacs.data());
        ASSERT_EQ(GfxShowPcx(FixturePath("pcx1x4.pcx"), 0), kPictureShown);
        std::vector<Rgb888> colors = HeaderColors("pcx1x4.pcx");
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(Pc().adapter.paletteRegs[i], gfx::EgaRegisterValue(colors[i])) << i;
        // The 64 colours the registers name stay as they are.
        GfxGetDacs(0, 256, dacsAfter.data());
        EXPECT_EQ(dacsAfter, dacs);
    }
}

TEST(GfxPictureColors, VgaSixteenColourModesTakeTheDacsThePaletteRegistersSelect) {
    for (int mode : {18, 28}) {
        SCOPED_TRACE(mode);
        drawtest::StartMode(mode);
        // A screen has pointed colour 3 at DAC entry 40.
        GfxPalette(3, 40);
        std::vector<uint8_t> before(768), after(768);
        GfxGetDacs(0, 256, before.data());
        ASSERT_EQ(GfxShowPcx(FixturePath("pcx1x4.pcx"), 0), kPictureShown);
        GfxGetDacs(0, 256, after.data());
        std::vector<Rgb888> colors = HeaderColors("pcx1x4.pcx");
        for (int i = 0; i < 16; ++i) {
            size_t entry = i == 3 ? 40 : static_cast<size_t>(i);
            EXPECT_EQ(after[3 * entry], colors[static_cast<size_t>(i)].r >> 2) << i;
            EXPECT_EQ(after[3 * entry + 1], colors[static_cast<size_t>(i)].g >> 2) << i;
            EXPECT_EQ(after[3 * entry + 2], colors[static_cast<size_t>(i)].b >> 2) << i;
        }
        // DAC 3 itself is no longer colour 3's, and keeps its colour.
        for (size_t b = 9; b < 12; ++b) EXPECT_EQ(after[b], before[b]);
        Reference r = LoadReference("pcx1x4");
        FillPage(0);
        ASSERT_EQ(GfxShowPcx(FixturePath("pcx1x4.pcx"), 0), kPictureShown);
        // Colour 0 is in the picture too, so no background can be told apart:
        // compare the picture's block only.
        int bad = 0;
        const auto screen = AdapterScreenColors(Pc().adapter);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                bad += screen[static_cast<size_t>(GfxGetPixel(x, y))] != AsShownInVga(r.At(x, y));
        EXPECT_EQ(bad, 0);
    }
}

TEST(GfxPictureColors, FewerColoursThanTheModeChangeOnlyTheirOwnDacs) {
    drawtest::StartMode(19);
    std::vector<uint8_t> before(768), after(768);
    GfxGetDacs(0, 256, before.data());
    ASSERT_EQ(GfxShowPcx(FixturePath("pcx2x1.pcx"), 0), kPictureShown);  // 4 colours
    GfxGetDacs(0, 256, after.data());
    EXPECT_NE(std::vector<uint8_t>(after.begin(), after.begin() + 12),
              std::vector<uint8_t>(before.begin(), before.begin() + 12));
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 12, after.end()),
              std::vector<uint8_t>(before.begin() + 12, before.end()));
}

TEST(GfxPictureColors, TwoAndFourColourModesDrawTheIndicesTheyCanHold) {
    // The indices as a 256-colour mode keeps them, then the same picture in
    // each mode of fixed colours: masked to the mode's colours, no palette
    // change.
    const char* fixtures[] = {"pcx1x4.pcx", "pcx2x1.pcx", "pcx8_pillow.pcx", "gif_global.gif"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        std::string path = FixturePath(name);
        bool gif = std::string(name).ends_with(".gif");
        auto show = [&](int flags) { return gif ? GfxShowGif(path, flags) : GfxShowPcx(path, flags); };
        drawtest::StartMode(19);
        GfxMove(3, 2);
        ASSERT_EQ(show(kPictureAtCursor), kPictureShown);
        std::vector<int> indices = Block(3, 2, 20, 9);
        for (int mode : {4, 5, 6, 15, 17}) {
            SCOPED_TRACE(mode);
            drawtest::StartMode(mode);
            int cgaPalette = Pc().adapter.cgaPalette;
            auto regs = Pc().adapter.paletteRegs;
            GfxMove(3, 2);
            ASSERT_EQ(show(kPictureAtCursor), kPictureShown);
            std::vector<int> want = indices;
            for (int& v : want) v &= ModeFacts(mode).colors - 1;
            EXPECT_EQ(Block(3, 2, 20, 9), want);
            EXPECT_EQ(Pc().adapter.cgaPalette, cgaPalette);
            EXPECT_EQ(Pc().adapter.paletteRegs, regs);
        }
    }
}

}  // namespace
