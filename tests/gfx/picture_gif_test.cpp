// GIF pictures against a reference decoder, pixel for pixel: interlaced or
// not, local and global colour tables, a transparent index, no colour table,
// several frames, a frame placed inside its logical screen; then a table of
// damaged and hostile files that must draw nothing.
#include <gtest/gtest.h>

#include <functional>

#include "picture_test_support.h"

using namespace picturetest;

namespace {

// Every GIF fixture with colours of its own.
const char* const kGifFixtures[] = {
    "gif_global", "gif_interlaced", "gif_im_placed", "gif_local", "gif_transparent", "gif_frames",
};

TEST(GfxGif, MatchesTheReferenceDecoderAtItsOwnPosition) {
    for (const char* name : kGifFixtures) ExpectShownAtItsOwnPlace(name, ".gif", GfxShowGif);
}

// The frame's own corner goes to the cursor; its place in the logical
// screen is not added.
TEST(GfxGif, AtTheCursorIsClippedAtEveryEdge) {
    for (const char* name : kGifFixtures) {
        Reference r = LoadReference(name);
        ExpectShownAtTheCursor(name, ".gif", GfxShowGif,
                               {{-7, -5}, {320 - r.width / 2, 200 - r.height / 3}, {3, 190}, {-500, -500}});
    }
}

TEST(GfxGif, AFileWithoutColoursDrawsItsIndicesWithThePaletteInForce) {
    StartVga256();
    std::vector<uint8_t> before(768), after(768);
    GfxGetDacs(0, 256, before.data());
    Reference r = LoadReference("gif_no_table");
    ASSERT_TRUE(r.indices);
    EXPECT_EQ(GfxShowGif(FixturePath("gif_no_table.gif"), 0), kPictureShown);
    EXPECT_EQ(CompareWithReference(r, 0, 0, kBackground), 0);
    GfxGetDacs(0, 256, after.data());
    EXPECT_EQ(before, after);
}

TEST(GfxGif, KeepPaletteLeavesTheDacsAndDrawsTheIndices) {
    StartVga256();
    std::vector<uint8_t> before(768), after(768);
    GfxGetDacs(0, 256, before.data());
    ASSERT_EQ(GfxShowGif(FixturePath("gif_global.gif"), kPictureKeepPalette), kPictureShown);
    GfxGetDacs(0, 256, after.data());
    EXPECT_EQ(before, after);
    // The same indices as with the picture's palette.
    std::vector<uint8_t> kept = PageCopy();
    FillPage(kBackground);
    ASSERT_EQ(GfxShowGif(FixturePath("gif_global.gif"), 0), kPictureShown);
    EXPECT_EQ(PageCopy(), kept);
}

TEST(GfxGif, TheTransparentIndexLeavesWhatWasThere) {
    // Over a page of stripes, transparent pixels show the stripes.
    drawtest::StartMode(25);
    for (int y = 0; y <= GfxGetMaxY(); ++y) {
        GfxSetColor(200 + y % 7);
        GfxFillRect(0, GfxGetMaxX(), y, y);
    }
    Reference r = LoadReference("gif_transparent");
    ASSERT_EQ(GfxShowGif(FixturePath("gif_transparent.gif"), 0), kPictureShown);
    int transparent = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.At(x, y) == "-") {
                ++transparent;
                EXPECT_EQ(GfxGetPixel(x, y), 200 + y % 7) << x << "," << y;
            }
    EXPECT_GT(transparent, 0);
}

// --- Damaged and hostile files ---------------------------------------------

// Offset of the first image descriptor (the byte 0x2C).
size_t ImageAt(const std::vector<uint8_t>& f) {
    size_t at = 13;
    if (f[10] & 0x80) at += 3u << ((f[10] & 7) + 1);
    while (f[at] == 0x21) {
        at += 2;
        while (f[at]) at += f[at] + 1u;
        ++at;
    }
    return at;
}

// A 44-byte GIF: a logical screen of 65535 x 65535, a 2-colour table, and
// a frame as large, whose data ends at once.
std::vector<uint8_t> HugeClaim() {
    std::vector<uint8_t> f = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0,
                              0,   0,   0,   255, 255, 255, 0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0,
                              2,   2,   0x4C, 0x01, 0, 0x3B};
    f.resize(44, 0);
    return f;
}

const Damage kDamaged[] = {
    {"empty file", "gif_global.gif", [](auto& f) { f.clear(); }},
    {"signature only", "gif_global.gif", [](auto& f) { f.resize(6); }},
    {"not a GIF", "gif_global.gif", [](auto& f) { f[0] = 'P'; }},
    {"screen descriptor cut short", "gif_global.gif", [](auto& f) { f.resize(10); }},
    {"colour table cut short", "gif_global.gif", [](auto& f) { f.resize(400); }},
    {"ends before any image", "gif_global.gif", [](auto& f) { f.resize(ImageAt(f)); }},
    {"trailer before any image", "gif_global.gif",
     [](auto& f) {
         f.resize(ImageAt(f));
         f.push_back(0x3B);
     }},
    {"image descriptor cut short", "gif_global.gif", [](auto& f) { f.resize(ImageAt(f) + 5); }},
    {"image data cut short", "gif_global.gif", [](auto& f) { f.resize(f.size() - 200); }},
    {"interlaced data cut short", "gif_interlaced.gif", [](auto& f) { f.resize(f.size() - 100); }},
    {"zero-width frame", "gif_global.gif", [](auto& f) { SetWord(f, ImageAt(f) + 5, 0); }},
    {"frame taller than its data", "gif_frames.gif", [](auto& f) { SetWord(f, ImageAt(f) + 7, 3000); }},
    {"44 bytes claiming 65535 x 65535", nullptr, [](auto&) {}},
    {"extension cut short", "gif_transparent.gif", [](auto& f) { f.resize(ImageAt(f) - 3); }},
};

TEST(GfxGif, DamagedFilesDrawNothingAndKeepThePalette) {
    for (const Damage& d : kDamaged) {
        SCOPED_TRACE(d.what);
        for (int mode : {25, 18, 16}) {
            drawtest::StartMode(mode);
            FillPage(3);
            std::vector<uint8_t> page = PageCopy();
            std::vector<uint8_t> dacs(768), dacsAfter(768);
            GfxGetDacs(0, 256, dacs.data());
            auto regs = Pc().adapter.paletteRegs;
            std::vector<uint8_t> f = d.fixture ? FixtureBytes(d.fixture) : HugeClaim();
            ASSERT_FALSE(f.empty());
            d.change(f);
            EXPECT_EQ(gfx::ShowGifBytes(f, 0), kPictureBadFile);
            EXPECT_EQ(gfx::ShowGifBytes(f, kPictureAtCursor), kPictureBadFile);
            EXPECT_EQ(PageCopy(), page);
            GfxGetDacs(0, 256, dacsAfter.data());
            EXPECT_EQ(dacsAfter, dacs);
            EXPECT_EQ(Pc().adapter.paletteRegs, regs);
        }
    }
}

TEST(GfxGif, AFrameReachingPastItsLogicalScreenIsCutAtItsEdge) {
    // The placed fixture's frame (33 x 21 at 9,6 of a 50 x 40 screen) with
    // the screen shrunk to 20 x 15: columns 9..19 and rows 6..14 remain.
    StartVga256();
    std::vector<uint8_t> f = FixtureBytes("gif_im_placed.gif");
    SetWord(f, 6, 20);
    SetWord(f, 8, 15);
    ASSERT_EQ(gfx::ShowGifBytes(f, 0), kPictureShown);
    Reference r = LoadReference("gif_im_placed");
    Reference cut = r;
    cut.width = 11;
    cut.height = 9;
    cut.cells.clear();
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) cut.cells.push_back(r.At(x, y));
    EXPECT_EQ(CompareWithReference(cut, 9, 6, kBackground), 0);
    // A frame wholly outside its screen shows nothing, and is no error.
    FillPage(kBackground);
    SetWord(f, 6, 5);
    ASSERT_EQ(gfx::ShowGifBytes(f, 0), kPictureShown);
    EXPECT_EQ(drawtest::CountColor(kBackground), 640 * 480);
}

TEST(GfxGif, AHugeLogicalScreenAroundASmallFrameIsShownAsTheFrame) {
    // Nothing the size of the logical screen is allocated or drawn.
    StartVga256();
    std::vector<uint8_t> f = FixtureBytes("gif_im_placed.gif");
    SetWord(f, 6, 65535);
    SetWord(f, 8, 65535);
    ASSERT_EQ(gfx::ShowGifBytes(f, 0), kPictureShown);
    EXPECT_EQ(CompareWithReference(LoadReference("gif_im_placed"), 9, 6, kBackground), 0);
}

TEST(GfxGif, CannotOpenWhatIsNoRegularFile) {
    StartVga256();
    EXPECT_EQ(GfxShowGif(FixturePath("missing.gif"), 0), kPictureCannotOpen);
    EXPECT_EQ(GfxShowGif(FixturePath(""), 0), kPictureCannotOpen);
    EXPECT_EQ(GfxShowGif("/dev/zero", 0), kPictureCannotOpen);
    EXPECT_EQ(GfxShowGif(FixturePath("GIF_GLOBAL.GIF"), 0), kPictureShown);
}

}  // namespace
