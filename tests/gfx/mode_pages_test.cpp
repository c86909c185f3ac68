// Modes and pages of the kit: fresh state on a mode change, page choice,
// the virtual page's life, whole-page copies.
#include <gtest/gtest.h>

#include "gfx/gfx.h"
#include "gfx/state.h"
#include "machine/machine.h"

TEST(KitModes, SetModeStartsTheKitStateFresh) {
    GfxReset(MachineOptions{});
    GfxSetMode(16);
    GfxSetColor(9);
    GfxMove(30, 40);
    GfxSetBoxDepth(3, 4);
    GfxSetPage(1);
    GfxSetMode(18);
    EXPECT_EQ(GfxGetMode(), 18);
    EXPECT_EQ(GfxGetColor(), 0);
    EXPECT_EQ(GfxGetX(), 0);
    EXPECT_EQ(GfxGetY(), 0);
    EXPECT_EQ(Kit().boxDepthX, 1);
    EXPECT_EQ(Kit().boxDepthY, 1);
    EXPECT_EQ(GfxGetPage(), 0);
    EXPECT_EQ(GfxGetMaxX(), 639);
    EXPECT_EQ(GfxGetMaxY(), 479);
}

TEST(KitModes, AdoptingKeepsTheScreenAndAnUnavailableModeChangesNothing) {
    GfxReset(MachineOptions{.adapter = AdapterKind::Ega});
    GfxSetMode(16);
    GfxSetColor(12);
    GfxPoint(5, 5);
    GfxSetMode(-1);
    EXPECT_EQ(GfxGetMode(), 16);
    EXPECT_EQ(GfxGetPixel(5, 5), 12);
    GfxSetMode(19);   // no 256-colour mode on an EGA
    EXPECT_EQ(GfxGetMode(), 16);
    EXPECT_EQ(GfxGetPixel(5, 5), 12);
}

TEST(KitModes, TestModeCountsPages) {
    GfxReset(MachineOptions{.adapter = AdapterKind::Vga});
    struct Case { int mode, pages, expected; };
    const Case cases[] = {{16, 0, 1}, {16, 2, 1}, {16, 3, 0}, {18, 1, 1}, {18, 2, 0},
                          {25, 0, 0}, {11, 0, 0}, {40, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(GfxTestMode(c.mode, c.pages), c.expected) << c.mode << "/" << c.pages;
    EXPECT_EQ(GfxSvgaInit(1), 0);
    GfxReset(MachineOptions{});
    EXPECT_GE(GfxSvgaInit(1), 1);
}

TEST(KitPages, OnlyTheAdaptersOwnPagesCanBeDrawnOn) {
    GfxReset(MachineOptions{});
    GfxSetMode(16);   // two pages
    GfxSetPage(1);
    EXPECT_EQ(GfxGetPage(), 1);
    GfxSetColor(3);
    GfxPoint(1, 1);
    GfxSetPage(63);   // virtual pages are copied to and from, never drawn on
    EXPECT_EQ(GfxGetPage(), 1);
    GfxSetPage(0);
    EXPECT_EQ(GfxGetPixel(1, 1), 0);
    GfxCopyPage(1, 0);
    EXPECT_EQ(GfxGetPixel(1, 1), 3);

    GfxSetMode(18);   // one page: page 1 is ignored, erase clears the screen
    GfxSetColor(7);
    GfxPoint(2, 2);
    GfxSetPage(1);
    EXPECT_EQ(GfxGetPage(), 0);
    GfxErase();
    EXPECT_EQ(GfxGetPixel(2, 2), 0);
}

TEST(KitPages, VirtualPageLivesFromAllocationToFree) {
    GfxReset(MachineOptions{});
    GfxSetMode(18);
    GfxSetColor(14);
    GfxPoint(10, 20);
    GfxCopyPage(0, 63);               // not allocated: nothing
    EXPECT_EQ(GfxAllocXmsPage(62), 1);
    ASSERT_EQ(GfxAllocXmsPage(63), 0);
    GfxCopyPage(0, 63);
    GfxErase();
    EXPECT_EQ(GfxGetPixel(10, 20), 0);
    GfxCopyPage(63, 0);
    EXPECT_EQ(GfxGetPixel(10, 20), 14);
    EXPECT_EQ(GfxFreePage(63), 0);
    EXPECT_EQ(GfxFreePage(63), 0);    // freeing what is not held is harmless
    GfxErase();
    GfxCopyPage(63, 0);
    EXPECT_EQ(GfxGetPixel(10, 20), 0);
}

TEST(KitPages, WithoutMemoryTheVirtualPageCannotBeHad) {
    GfxReset(MachineOptions{});
    GfxSetMode(18);
    Pc().adapter.virtualMemoryAvailable = false;
    EXPECT_NE(GfxAllocXmsPage(63), 0);
    EXPECT_NE(GfxAllocEmsPage(63), 0);
    EXPECT_NE(GfxAllocPage(63), 0);
}

TEST(KitPalette, RegistersAndDacsPerColourModel) {
    GfxReset(MachineOptions{});
    GfxSetMode(16);
    GfxPalette(2, 60);                               // register 2 := light red (rgbR)
    EXPECT_EQ(AdapterScreenColors(Pc().adapter)[2], (Rgb888{255, 85, 85}));
    GfxSetMode(18);
    GfxSetRgb(3, 10, 20, 30);                        // colour 3 through identity registers
    uint8_t rgb[6] = {};
    GfxGetDacs(3, 2, rgb);
    EXPECT_EQ(rgb[0], 10);
    EXPECT_EQ(rgb[1], 20);
    EXPECT_EQ(rgb[2], 30);
    EXPECT_EQ(rgb[3], 42);                           // colour 4 untouched: dark red 42,0,0
    GfxSetMode(19);
    const uint8_t set[6] = {63, 0, 0, 0, 63, 70};    // values above 63 keep their low six bits
    GfxSetDacs(254, 3, set);                         // entry 256 is skipped
    GfxGetDacs(254, 2, rgb);
    EXPECT_EQ(rgb[0], 63);
    EXPECT_EQ(rgb[5], 70 & 63);
    GfxSetMode(4);
    GfxPalette(0, 0);                                // CGA palette 0: green, red, brown/yellow
    EXPECT_EQ(AdapterScreenColors(Pc().adapter)[1], (Rgb888{85, 255, 85}));
}
