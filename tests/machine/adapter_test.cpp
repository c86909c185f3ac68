/*
 * Checks the rules that tie a card kind to its video modes, and the screen state that follows from
 * a mode. The first tests query the mode table and the kind names without an adapter. The later
 * ones set a mode on a fresh Adapter, change its pages or colour registers directly, and read the
 * result back. A mode must be set before its pages or colours are read, since the mode decides
 * both.
 */
#include <gtest/gtest.h>

#include "machine/adapter.h"

TEST(AdapterKinds, OfferTheModesOfTheirCards) {
    struct Case { AdapterKind kind; int mode; int pages; };
    // Zero pages means the card does not offer the mode, and numbers outside the table, such as -1
    // and 40, must give zero too.
    const Case cases[] = {
        {AdapterKind::Svga, 16, 2}, {AdapterKind::Svga, 18, 1}, {AdapterKind::Svga, 27, 1},
        {AdapterKind::Svga, 24, 4}, {AdapterKind::Svga, 11, 0}, {AdapterKind::Svga, 9, 0},
        {AdapterKind::Vga, 19, 1},  {AdapterKind::Vga, 25, 0},  {AdapterKind::Vga, 13, 8},
        {AdapterKind::Ega, 16, 2},  {AdapterKind::Ega, 18, 0},  {AdapterKind::Ega, 3, 1},
        {AdapterKind::Cga, 4, 1},   {AdapterKind::Cga, 6, 1},   {AdapterKind::Cga, 16, 0},
        {AdapterKind::Hercules, 11, 2}, {AdapterKind::Hercules, 7, 1}, {AdapterKind::Hercules, 3, 0},
        {AdapterKind::Svga, -1, 0}, {AdapterKind::Svga, 30, 0}, {AdapterKind::Svga, 40, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdapterPages(c.kind, c.mode), c.pages) << AdapterKindName(c.kind) << " mode " << c.mode;
    }
}

TEST(AdapterKinds, NamesRoundTrip) {
    for (AdapterKind k : {AdapterKind::Svga, AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Cga,
                          AdapterKind::Hercules}) {
        EXPECT_EQ(ParseAdapterKind(AdapterKindName(k)), k);
    }
    EXPECT_FALSE(ParseAdapterKind("SVGA").has_value());
    EXPECT_FALSE(ParseAdapterKind("").has_value());
}

TEST(Adapter, SetModeGivesClearedPagesOfTheModeSize) {
    Adapter a;
    ASSERT_TRUE(AdapterSetMode(a, 16));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 350);
    ASSERT_NE(AdapterPage(a, 1), nullptr);
    EXPECT_EQ(AdapterPage(a, 2), nullptr);
    EXPECT_EQ(AdapterPage(a, kVirtualPage), nullptr);
    // A nonzero pixel, so that the zero read after the next mode change proves the page was
    // cleared.
    AdapterPage(a, 0)[5] = 9;
    ASSERT_TRUE(AdapterSetMode(a, 18));
    EXPECT_EQ(AdapterPage(a, 0)[5], 0);
    EXPECT_EQ(AdapterPage(a, 1), nullptr);
}

TEST(Adapter, SetModeRefusesWhatTheCardLacksAndKeepsTheOldMode) {
    Adapter a;
    a.kind = AdapterKind::Ega;
    ASSERT_TRUE(AdapterSetMode(a, 16));
    // This pixel would be lost if a refused call cleared the pages before checking the mode.
    AdapterPage(a, 0)[0] = 3;
    EXPECT_FALSE(AdapterSetMode(a, 19));
    EXPECT_FALSE(AdapterSetMode(a, 8));
    EXPECT_EQ(a.mode, 16);
    EXPECT_EQ(AdapterPage(a, 0)[0], 3);
}

TEST(Adapter, ScreenColorsFollowEachColorModel) {
    Adapter a;
    ASSERT_TRUE(AdapterSetMode(a, 16));
    auto c = AdapterScreenColors(a);
    EXPECT_EQ(c[6], (Rgb888{170, 85, 0}));     // brown through palette register 6 = 20
    a.paletteRegs[1] = 4;                       // register 1 now names red
    EXPECT_EQ(AdapterScreenColors(a)[1], (Rgb888{170, 0, 0}));

    ASSERT_TRUE(AdapterSetMode(a, 19));
    a.dacs[200] = {63, 0, 21};
    // Six-bit DAC levels scale to eight bits by 255/63, so 63 gives 255 and 21 gives 85.
    EXPECT_EQ(AdapterScreenColors(a)[200], (Rgb888{255, 0, 85}));

    ASSERT_TRUE(AdapterSetMode(a, 4));
    c = AdapterScreenColors(a);
    EXPECT_EQ(c[1], (Rgb888{85, 255, 255}));    // palette 1: cyan, magenta, white
    EXPECT_EQ(c[3], (Rgb888{255, 255, 255}));
    a.cgaPalette = 0;
    EXPECT_EQ(AdapterScreenColors(a)[2], (Rgb888{255, 85, 85}));

    ASSERT_TRUE(AdapterSetMode(a, 6));
    c = AdapterScreenColors(a);
    EXPECT_EQ(c[0], (Rgb888{0, 0, 0}));
    EXPECT_EQ(c[1], (Rgb888{255, 255, 255}));
}

TEST(Adapter, PixelAspectMatchesAFourByThreeMonitor) {
    // The aspect is height * 4 / (width * 3), so 640 by 480 gives 1920 / 1920, square pixels.
    EXPECT_DOUBLE_EQ(PixelAspect(*FindMode(18)), 1.0);
    EXPECT_NEAR(PixelAspect(*FindMode(14)), 200.0 * 4 / (640.0 * 3), 1e-12);
    EXPECT_NEAR(PixelAspect(*FindMode(16)), 350.0 * 4 / (640.0 * 3), 1e-12);
    EXPECT_NEAR(PixelAspect(*FindMode(21)), 400.0 * 4 / (320.0 * 3), 1e-12);
}
