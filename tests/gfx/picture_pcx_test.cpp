// PCX pictures against a reference decoder, pixel for pixel: every layout
// of bits and planes, odd widths and strides, runs across scan lines, the
// stored position and the cursor, clipping at every edge; then a table of
// damaged files that must draw nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <chrono>
#include <functional>
#include <thread>

#include "picture_test_support.h"

using namespace picturetest;

namespace {

// Every PCX fixture, each written by another program or byte by byte.
const char* const kPcxFixtures[] = {
    "pcx8_pillow",          "pcx8_odd_stride", "pcx1_pillow",   "pcx1x2",
    "pcx1x3",               "pcx1x4",          "pcx1x4_odd_stride", "pcx2x1",
    "pcx2x1_padded",        "pcx4x1",          "pcx8_runs_cross_lines", "pcx1x4_runs_cross_lines",
    "pcx4x1_placed",        "pcx1x4_version3",
};

TEST(GfxPcx, MatchesTheReferenceDecoderAtItsStoredPosition) {
    for (const char* name : kPcxFixtures) ExpectShownAtItsOwnPlace(name, ".pcx", GfxShowPcx);
}

// Past the upper-left corner, past the lower-right one, and wholly off.
TEST(GfxPcx, AtTheCursorIsClippedAtEveryEdge) {
    for (const char* name : kPcxFixtures) {
        Reference r = LoadReference(name);
        ExpectShownAtTheCursor(name, ".pcx", GfxShowPcx,
                               {{-7, -5}, {320 - r.width / 2, 200 - r.height / 3}, {-r.width, 100}, {700, 20}});
    }
}

TEST(GfxPcx, KeepPaletteDrawsTheIndicesWithTheColoursInForce) {
    StartVga256();
    std::vector<uint8_t> before(768), after(768);
    GfxGetDacs(0, 256, before.data());
    ASSERT_EQ(GfxShowPcx(FixturePath("pcx8_pillow.pcx"), kPictureKeepPalette), kPictureShown);
    GfxGetDacs(0, 256, after.data());
    EXPECT_EQ(before, after);
    // Without the flag the DACs take the picture's colours.
    ASSERT_EQ(GfxShowPcx(FixturePath("pcx8_pillow.pcx"), 0), kPictureShown);
    GfxGetDacs(0, 256, after.data());
    EXPECT_NE(before, after);
    std::vector<uint8_t> file = FixtureBytes("pcx8_pillow.pcx");
    for (size_t i = 0; i < 768; ++i) EXPECT_EQ(after[i], file[file.size() - 768 + i] >> 2) << i;
}

TEST(GfxPcx, FindsTheFileWithoutRegardToCase) {
    // The fixtures are lower case; a DOS program names them in upper case.
    StartVga256();
    std::string upper = FixturePath("PCX4X1.PCX");
    EXPECT_EQ(GfxShowPcx(upper, 0), kPictureShown);
    EXPECT_EQ(GfxShowPcx(FixturePath("missing.pcx"), 0), kPictureCannotOpen);
    EXPECT_EQ(GfxShowPcx(FixturePath(""), 0), kPictureCannotOpen);  // the folder itself
}

TEST(GfxPcx, DrawsNothingInATextMode) {
    drawtest::StartMode(3);
    EXPECT_EQ(GfxShowPcx(FixturePath("pcx4x1.pcx"), 0), kPictureShown);
}

// --- Damaged files -----------------------------------------------------------

// A PCX picture of `rows` rows of 16 pixels, one run each.
std::vector<uint8_t> TallPicture(int rows) {
    std::vector<uint8_t> f(128, 0);
    f[0] = 0x0A, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
    SetWord(f, 8, 15);
    SetWord(f, 10, rows - 1);
    SetWord(f, 66, 16);
    for (int y = 0; y < rows; ++y) f.insert(f.end(), {0xC0 | 16, static_cast<uint8_t>(y)});
    f.push_back(12);
    f.resize(f.size() + 768, 0x3F);
    return f;
}

TEST(GfxPcx, ALongDecodeCanBeClosed) {
    StartVga256();
    std::vector<uint8_t> f = TallPicture(16000);
    ASSERT_EQ(gfx::ShowPcxBytes(f, 0), kPictureShown);
    FillPage(kBackground);
    std::vector<uint8_t> page = PageCopy();
    // The window is closed while the picture is read: the decode breathes
    // within a few thousand rows and ends the program, drawing nothing.
    MachineRequestClose();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_THROW(gfx::ShowPcxBytes(f, 0), ProgramEnd);
    EXPECT_EQ(PageCopy(), page);
}

const Damage kDamaged[] = {
    {"empty file", "pcx4x1.pcx", [](auto& f) { f.clear(); }},
    {"header cut short", "pcx4x1.pcx", [](auto& f) { f.resize(100); }},
    {"header alone", "pcx4x1.pcx", [](auto& f) { f.resize(128); }},
    {"data cut short", "pcx1x4.pcx", [](auto& f) { f.resize(f.size() - 20); }},
    {"last run without its value", "pcx8_runs_cross_lines.pcx",
     [](auto& f) {
         // Cut the data right after a run byte.
         size_t end = f.size() - 769;
         size_t at = 128;
         size_t lastRun = 0;
         while (at < end) {
             if ((f[at] & 0xC0) == 0xC0) lastRun = at++;
             ++at;
         }
         f.erase(f.begin() + static_cast<long>(lastRun) + 1, f.end() - 769);
     }},
    {"not a PCX file", "pcx4x1.pcx", [](auto& f) { f[0] = 'G'; }},
    {"unknown version", "pcx4x1.pcx", [](auto& f) { f[1] = 1; }},
    {"uncoded data", "pcx4x1.pcx", [](auto& f) { f[2] = 0; }},
    {"three bits a pixel", "pcx4x1.pcx", [](auto& f) { f[3] = 3; }},
    {"no planes", "pcx4x1.pcx", [](auto& f) { f[65] = 0; }},
    {"five planes", "pcx1x4.pcx", [](auto& f) { f[65] = 5; }},
    {"24-bit colour", "pcx8_pillow.pcx", [](auto& f) { f[65] = 3; }},
    // Six bits of index, with data enough for the planes: no colours exist
    // for them.
    {"two bits in three planes", "pcx2x1.pcx", [](auto& f) { f[65] = 3, SetWord(f, 10, 4); }},
    {"right edge left of the left edge", "pcx4x1.pcx", [](auto& f) { SetWord(f, 8, 0), SetWord(f, 4, 5); }},
    {"stride too small for the width", "pcx4x1.pcx", [](auto& f) { SetWord(f, 66, 10); }},
    {"zero stride", "pcx4x1.pcx", [](auto& f) { SetWord(f, 66, 0); }},
    {"huge size from a small file", "pcx8_pillow.pcx",
     [](auto& f) { SetWord(f, 8, 65535), SetWord(f, 10, 65535), SetWord(f, 66, 65535); }},
    {"taller than the data", "pcx1x4.pcx", [](auto& f) { SetWord(f, 10, 4000); }},
    {"256-colour palette marker missing", "pcx8_pillow.pcx", [](auto& f) { f[f.size() - 769] = 0; }},
    {"256-colour palette cut off", "pcx8_pillow.pcx", [](auto& f) { f.resize(f.size() - 100); }},
};

TEST(GfxPcx, DamagedFilesDrawNothingAndKeepThePalette) {
    for (const Damage& d : kDamaged) {
        SCOPED_TRACE(d.what);
        for (int mode : {25, 16, 4}) {
            drawtest::StartMode(mode);
            FillPage(3);
            std::vector<uint8_t> page = PageCopy();
            std::vector<uint8_t> dacs(768), dacsAfter(768);
            GfxGetDacs(0, 256, dacs.data());
            auto regs = Pc().adapter.paletteRegs;
            std::vector<uint8_t> f = FixtureBytes(d.fixture);
            ASSERT_FALSE(f.empty());
            d.change(f);
            EXPECT_EQ(gfx::ShowPcxBytes(f, 0), kPictureBadFile);
            EXPECT_EQ(gfx::ShowPcxBytes(f, kPictureAtCursor), kPictureBadFile);
            EXPECT_EQ(PageCopy(), page);
            GfxGetDacs(0, 256, dacsAfter.data());
            EXPECT_EQ(dacsAfter, dacs);
            EXPECT_EQ(Pc().adapter.paletteRegs, regs);
        }
    }
}

// Inputs that once broke a decoder, kept as the fuzzers found them.
struct FoundCase {
    const char* file;
    int status;
};

const FoundCase kFuzzFound[] = {
    // Two bits in three planes: 64 colours the header has no room for.
    {"fuzz/pcx-six-bits-of-colour.pcx", kPictureBadFile},
};

TEST(GfxPicture, InputsTheFuzzersFoundFailCleanly) {
    for (const FoundCase& t : kFuzzFound) {
        SCOPED_TRACE(t.file);
        for (int mode : {19, 16, 4}) {
            drawtest::StartMode(mode);
            FillPage(3);
            std::vector<uint8_t> page = PageCopy();
            std::vector<uint8_t> f = FixtureBytes(t.file);
            ASSERT_FALSE(f.empty());
            bool gif = std::string(t.file).ends_with(".gif");
            for (int flags : {0, kPictureAtCursor}) {
                GfxMove(GfxGetMaxX() - 5, GfxGetMaxY() - 5);
                EXPECT_EQ(gif ? gfx::ShowGifBytes(f, flags) : gfx::ShowPcxBytes(f, flags), t.status);
            }
            if (t.status != kPictureShown) {
                EXPECT_EQ(PageCopy(), page);
            }
        }
    }
}

}  // namespace
