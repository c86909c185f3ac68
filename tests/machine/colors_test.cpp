/*
 * Checks the colour helpers against fixed values: the widening of 6-bit levels to bytes, the
 * sixteen standard colours, the decoding of 6-bit EGA colour numbers, and the 256-entry default
 * VGA table. Channel levels run from 0 to 63. The table test takes StandardColor as its reference
 * for the first sixteen entries, so a change there can show in two tests.
 */
#include <gtest/gtest.h>

#include "machine/colors.h"

TEST(Colors, SixBitLevelsSpreadOverTheFullByteRange) {
    // Every 6-bit level: monotonic, 0 -> 0, 63 -> 255, and the EGA levels exact.
    int previous = -1;
    // previous starts at -1 so that level 0 may give 0 and still count as rising.
    for (int v = 0; v < 64; ++v) {
        int e = Expand6To8(static_cast<uint8_t>(v));
        EXPECT_GT(e, previous) << v;
        // The tolerance allows for integer rounding: level 1 scales to about 4.05, so 3 to 6 would
        // pass.
        EXPECT_NEAR(e, v * 255.0 / 63.0, 2.0) << v;
        previous = e;
    }
    EXPECT_EQ(Expand6To8(0), 0);
    EXPECT_EQ(Expand6To8(21), 85);
    EXPECT_EQ(Expand6To8(42), 170);
    EXPECT_EQ(Expand6To8(63), 255);
}

TEST(Colors, StandardColorsAreTheSixteenPcColors) {
    struct Case { int index; Rgb666 rgb; };
    const Case cases[] = {
        {0, {0, 0, 0}},    {1, {0, 0, 42}},   {2, {0, 42, 0}},    {3, {0, 42, 42}},
        {4, {42, 0, 0}},   {5, {42, 0, 42}},  {6, {42, 21, 0}},   {7, {42, 42, 42}},
        {8, {21, 21, 21}}, {9, {21, 21, 63}}, {10, {21, 63, 21}}, {11, {21, 63, 63}},
        {12, {63, 21, 21}}, {13, {63, 21, 63}}, {14, {63, 63, 21}}, {15, {63, 63, 63}},
    };
    for (const Case& c : cases) EXPECT_EQ(StandardColor(c.index), c.rgb) << c.index;
}

TEST(Colors, EgaColorDecodesEachBitToItsOwnChannel) {
    // Distinct bits: a swapped channel or level shows.
    EXPECT_EQ(EgaColor(0b000001), (Rgb666{0, 0, 42}));
    EXPECT_EQ(EgaColor(0b000010), (Rgb666{0, 42, 0}));
    EXPECT_EQ(EgaColor(0b000100), (Rgb666{42, 0, 0}));
    EXPECT_EQ(EgaColor(0b001000), (Rgb666{0, 0, 21}));
    EXPECT_EQ(EgaColor(0b010000), (Rgb666{0, 21, 0}));
    EXPECT_EQ(EgaColor(0b100000), (Rgb666{21, 0, 0}));
    // Both bits of each channel add up: 42 + 21 = 63.
    EXPECT_EQ(EgaColor(63), (Rgb666{63, 63, 63}));
}

TEST(Colors, DefaultVgaTableHasGreysHueRingsAndBlackTail) {
    const auto& d = DefaultVgaDacs();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d[static_cast<size_t>(i)], StandardColor(i));
    EXPECT_EQ(d[16], (Rgb666{0, 0, 0}));
    EXPECT_EQ(d[31], (Rgb666{63, 63, 63}));
    for (size_t i = 17; i < 32; ++i) {
        EXPECT_EQ(d[i].r, d[i].g);
        EXPECT_GT(d[i].r, d[i - 1].r);
    }
    EXPECT_EQ(d[32], (Rgb666{0, 0, 63}));    // blue starts the first ring
    EXPECT_EQ(d[36], (Rgb666{63, 0, 63}));   // magenta
    EXPECT_EQ(d[40], (Rgb666{63, 0, 0}));    // red
    EXPECT_EQ(d[44], (Rgb666{63, 63, 0}));   // yellow
    EXPECT_EQ(d[48], (Rgb666{0, 63, 0}));    // green
    EXPECT_EQ(d[52], (Rgb666{0, 63, 63}));   // cyan
    // Rings start 72 entries apart (32, 104, 176), so the last one ends at 247, just before the
    // black tail.
    EXPECT_EQ(d[104], (Rgb666{0, 0, 28}));   // the darker rings follow
    EXPECT_EQ(d[176], (Rgb666{0, 0, 16}));
    EXPECT_EQ(d[247], (Rgb666{11, 12, 16}));
    for (size_t i = 248; i < 256; ++i) EXPECT_EQ(d[i], (Rgb666{0, 0, 0}));
}
