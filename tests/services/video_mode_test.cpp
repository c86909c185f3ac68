/*
 * Drives SetVideoMode, and the routines that depend on the mode it sets, on a virtual machine with
 * a chosen adapter. The fallback cases compare the return value, NumberError, the mode recorded in
 * Display() and the mode GfxGetMode reports, since these can differ. Further tests follow what a
 * mode change keeps and what it sets afresh: picture, colours, alignment, pointer and palette. The
 * last ones cover the save page, which PrepareSavePage takes and ReleaseSavePage or a mode request
 * gives back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/palette.h"
#include "gfx/state.h"
#include "services/draw_state.h"
#include "services/pointer.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

// Must stay apart from every value in the before column and from -1, which SetVideoMode accepts as
// a request.
constexpr int kFresh = -100;  // no mode set before the request

struct FallbackCase {
    AdapterKind kind;
    int before;      // mode set first, or kFresh
    int requested;
    bool result;
    int numberError;
    int videoMode;   // VideoMode afterwards
    int kitMode;     // the mode on the screen afterwards
    bool stopSearch;
};

// GoogleTest finds this operator through the namespace of FallbackCase, so the two must stay
// together. A failing case then prints its adapter and, for example, "18 -> 24".
std::ostream& operator<<(std::ostream& os, const FallbackCase& c) {
    return os << AdapterKindName(c.kind) << " " << c.before << " -> " << c.requested;
}

class SetVideoModeFallback : public ServicesTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(SetVideoModeFallback, ResultStatusAndModeInForce) {
    const FallbackCase& c = GetParam();
    // SetUp has already started a machine with the default options; this start replaces it with
    // the adapter of the case.
    StartMachine(WithAdapter(c.kind));
    if (c.before != kFresh) {
        SetVideoMode(static_cast<int16_t>(c.before));
        // If the starting mode was not reached, the case would test a different transition, so it
        // ends here.
        ASSERT_EQ(Display().VideoMode, c.before);
    }
    // Cleared after the starting mode is set, so a true value below can only come from the request
    // under test.
    Shared().StopSearch = false;

    EXPECT_EQ(SetVideoMode(static_cast<int16_t>(c.requested)), c.result);
    EXPECT_EQ(Shared().NumberError, c.numberError);
    EXPECT_EQ(Display().VideoMode, c.videoMode);
    EXPECT_EQ(GfxGetMode(), c.kitMode);
    EXPECT_EQ(Shared().StopSearch, c.stopSearch);
}

using K = AdapterKind;

// A refused request shows its fallback in the two mode columns. Vga asked for 24 gives 88 and
// stays in 18 if that was in force, but is in 3 when fresh. Svga asked for 7 gets no substitute
// and raises StopSearch. The result alone does not prove that the requested mode is on the screen:
// Cga asked for 14 returns true with NumberError 1 and ends in 6. On Svga, -1 in mode 16 succeeds
// and leaves 16.
INSTANTIATE_TEST_SUITE_P(
    EveryAdapter, SetVideoModeFallback,
    testing::Values(
        // kind, before, requested -> result, NumberError, VideoMode, kit mode, StopSearch
        FallbackCase{K::Svga, kFresh, 16, true, 0, 16, 16, false},
        FallbackCase{K::Svga, kFresh, 25, true, 0, 25, 25, false},
        FallbackCase{K::Svga, kFresh, 29, true, 0, 29, 29, false},
        FallbackCase{K::Svga, kFresh, 11, false, 1, 16, 16, false},
        FallbackCase{K::Svga, kFresh, 9, false, 1, 4, 4, false},
        FallbackCase{K::Svga, kFresh, 12, false, 1, 4, 4, false},
        FallbackCase{K::Svga, kFresh, 15, true, 0, 15, 15, false},
        FallbackCase{K::Svga, kFresh, 7, false, 1, 3, 3, true},
        FallbackCase{K::Svga, kFresh, 100, false, 1, 3, 3, true},
        FallbackCase{K::Svga, 16, -1, true, 0, 16, 16, false},
        FallbackCase{K::Svga, 16, 3, true, 0, 3, 3, false},
        FallbackCase{K::Vga, kFresh, 24, false, 88, 3, 3, false},
        FallbackCase{K::Vga, kFresh, 27, false, 88, 3, 3, false},
        FallbackCase{K::Vga, kFresh, 18, true, 0, 18, 18, false},
        FallbackCase{K::Vga, kFresh, 19, true, 0, 19, 19, false},
        FallbackCase{K::Vga, 18, 24, false, 88, 18, 18, false},
        FallbackCase{K::Ega, kFresh, 18, false, 1, 16, 16, false},
        FallbackCase{K::Ega, kFresh, 17, false, 1, 16, 16, false},
        FallbackCase{K::Ega, kFresh, 20, false, 1, 4, 4, false},
        FallbackCase{K::Ega, kFresh, 14, true, 0, 14, 14, false},
        FallbackCase{K::Ega, kFresh, 15, true, 0, 15, 15, false},
        FallbackCase{K::Cga, kFresh, 16, false, 1, 6, 6, false},
        FallbackCase{K::Cga, kFresh, 14, true, 1, 6, 6, false},
        FallbackCase{K::Cga, kFresh, 15, false, 1, 6, 6, false},
        FallbackCase{K::Cga, kFresh, 18, false, 1, 6, 6, false},
        FallbackCase{K::Cga, kFresh, 11, false, 1, 6, 6, false},
        FallbackCase{K::Cga, kFresh, 13, false, 1, 4, 4, false},
        FallbackCase{K::Cga, kFresh, 4, true, 0, 4, 4, false},
        FallbackCase{K::Cga, kFresh, 25, false, 88, 3, 3, false},
        // The Hercules card starts in mode 7 while the layer still believes
        // in mode 3, as after start-up on such a machine.
        FallbackCase{K::Hercules, kFresh, 16, false, 1, 3, 7, true},
        FallbackCase{K::Hercules, kFresh, 6, false, 1, 3, 7, true},
        FallbackCase{K::Hercules, kFresh, 11, true, 0, 11, 11, false},
        FallbackCase{K::Hercules, kFresh, 12, true, 0, 12, 12, false},
        FallbackCase{K::Hercules, 11, 16, false, 11, 11, 11, false},
        FallbackCase{K::Hercules, 11, 12, false, 11, 11, 11, false},
        FallbackCase{K::Hercules, 11, -1, false, 11, 11, 11, false},
        FallbackCase{K::Hercules, 11, 3, true, 0, 7, 7, false},
        FallbackCase{K::Hercules, 11, 7, true, 0, 7, 7, false},
        FallbackCase{K::Hercules, 11, 40, true, 0, 11, 11, false}));

TEST_F(ServicesTest, MissingModeFallsBackAndTheFallbackIsThenInForce) {
    // What the start-up relies on: 16 fails over to 6, and asking for 6 next
    // finds it in force without setting it again.
    StartMachine(WithAdapter(AdapterKind::Cga));
    // False says that 16 itself was refused; mode 6 is nevertheless set and can be drawn on.
    EXPECT_FALSE(SetVideoMode(16));
    EXPECT_EQ(GfxGetMode(), 6);
    GfxSetColor(1);
    GfxPoint(5, 5);
    // Read after the drawing, so that only the second request lies between this value and the
    // comparison below.
    uint64_t generation = Pc().adapter.generation;

    EXPECT_TRUE(SetVideoMode(6));
    EXPECT_EQ(Shared().NumberError, 0);
    EXPECT_EQ(PixelAt(5, 5), 1);
    EXPECT_EQ(Pc().adapter.generation, generation);
}

TEST_F(ServicesTest, KitAlignmentFollowsTheRecordAcrossModeChanges) {
    // The kit starts its alignment afresh with every mode; the alignment the
    // layer records must still be the one in force, so that text drawn
    // without a SetJustify of its own, and RestoreDrawState, see the same.
    auto expectAgreement = [](int x, int y) {
        EXPECT_EQ(Display().JustifyX, x);
        EXPECT_EQ(Display().JustifyY, y);
        EXPECT_EQ(Kit().justifyX, x);
        EXPECT_EQ(Kit().justifyY, y);
        EXPECT_EQ(Kit().fontJustifyX, x);
        EXPECT_EQ(Kit().fontJustifyY, y);
    };
    expectAgreement(0, 0);  // as the start-up sets it
    // Each step starts with the alignment the step before it left: mode 3 is entered with 1, -1
    // from the step for 18.
    const struct {
        int mode;
        int16_t x, y;
    } steps[] = {{16, 0, 0}, {18, 1, -1}, {3, -1, 1}, {16, 0, 1}, {16, 1, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.mode);
        SetVideoMode(static_cast<int16_t>(s.mode));
        // The expected values are read from the record itself, so the checks that count here are
        // the four on the kit's values.
        expectAgreement(Display().JustifyX, Display().JustifyY);
        SetJustify(s.x, s.y);
        DrawState saved;
        SaveDrawState(saved);
        // Mode 16 goes on to 18 and the others go to 16, so this request always changes the mode
        // and makes the kit start its alignment afresh between saving and restoring.
        SetVideoMode(static_cast<int16_t>(s.mode == 16 ? 18 : 16));
        expectAgreement(s.x, s.y);
        RestoreDrawState(saved);
        expectAgreement(s.x, s.y);
    }
}

TEST_F(ServicesTest, ModeAlreadyInForceKeepsThePictureAndResetsBarColors) {
    for (int mode : {16, 19}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(mode)));
        GfxSetColor(9);
        GfxPoint(20, 30);
        Display().BarColor = 3;
        Display().BarTextColor = 9;
        // Setting a mode puts the pointer in the middle, at 319 in mode 16 and 159 in mode 19, so
        // a 7 that survives shows that the mode was left alone.
        Display().PointerX = 7;

        EXPECT_TRUE(SetVideoMode(static_cast<int16_t>(mode)));
        EXPECT_EQ(PixelAt(20, 30), 9);
        // The bar colours are reset even though the mode is not set again: 3 becomes 255 in mode
        // 19 and 15 in mode 16.
        EXPECT_EQ(Display().BarColor, mode == 19 ? 255 : 15);
        EXPECT_EQ(Display().BarTextColor, 0);
        EXPECT_EQ(Display().PointerX, 7) << "the mode was set again";
    }
}

TEST_F(ServicesTest, ModeFortyChangesNothing) {
    ASSERT_TRUE(SetVideoMode(16));
    GfxSetColor(9);
    GfxPoint(20, 30);
    // A request for 40 does less than one for the mode in force: it clears the old error, 5 to 0,
    // but leaves the bar colour at 3, where asking for 16 again would make it 15.
    Display().BarColor = 3;
    Shared().NumberError = 5;

    EXPECT_TRUE(SetVideoMode(40));
    EXPECT_EQ(Shared().NumberError, 0);
    EXPECT_EQ(GfxGetMode(), 16);
    EXPECT_EQ(PixelAt(20, 30), 9);
    EXPECT_EQ(Display().BarColor, 3);
}

TEST_F(ServicesTest, FailedModeChangeLeavesTheScreenAsItWas) {
    ASSERT_TRUE(SetVideoMode(18));
    GfxSetColor(12);
    GfxPoint(1, 2);
    // No mode stands in for 100, so the call raises StopSearch and both mode 18 and its picture
    // must remain.
    EXPECT_FALSE(SetVideoMode(100));
    EXPECT_TRUE(Shared().StopSearch);
    EXPECT_EQ(GfxGetMode(), 18);
    EXPECT_EQ(PixelAt(1, 2), 12);
}

// The halves are the largest coordinates divided by two and rounded down. Mode 16 has 640 by 350
// pixels, so 639 / 2 gives 319 and 349 / 2 gives 174.
struct ModeSetUp {
    int mode;
    bool narrow;
    int romLineHeight;
    int romFontHeight;
    int halfWidth, halfHeight;
};

class ModeChangeSetUp : public ServicesTest, public testing::WithParamInterface<ModeSetUp> {};

TEST_P(ModeChangeSetUp, ReestablishesWhatDependsOnTheMode) {
    const ModeSetUp& c = GetParam();
    // Mode 11 needs the Hercules card; the Svga adapter would refuse it and fall back to 16.
    MachineOptions options = WithAdapter(c.mode == 11 ? AdapterKind::Hercules : AdapterKind::Svga);
    StartMachine(options);
    // Both values differ from what the mode change must set, so the checks below cannot pass on
    // leftovers.
    Display().CurrentColor = 4;
    Display().BarColor = 1;
    ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(c.mode)));

    const DisplayState& d = Display();
    EXPECT_EQ(d.NarrowScreen, c.narrow);
    EXPECT_EQ(d.RomLineHeight, c.romLineHeight);
    EXPECT_EQ(Kit().romFontHeight, c.romFontHeight);
    EXPECT_EQ(d.HalfWidth, c.halfWidth);
    EXPECT_EQ(d.HalfHeight, c.halfHeight);
    // The pointer starts in the middle of the new screen, whatever its position was before.
    EXPECT_EQ(d.PointerX, c.halfWidth);
    EXPECT_EQ(d.PointerY, c.halfHeight);
    EXPECT_EQ(d.CurrentColor, 15);
    EXPECT_EQ(GfxGetColor(), 15);
    EXPECT_EQ(d.MouseButtons, 3);
    EXPECT_FALSE(d.PointerShown);
    // Modes 19 to 27 take the last of 256 colours for the bar, the others in the table the last of
    // 16.
    EXPECT_EQ(d.BarColor, c.mode >= 19 && c.mode <= 27 ? 255 : 15);
}

// The line height does not follow from the font height: the 14-line font goes with a line of 15 in
// modes 16 and 24 but with 10 in mode 11.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeChangeSetUp,
    testing::Values(ModeSetUp{4, true, 10, 8, 159, 99}, ModeSetUp{5, false, 10, 8, 159, 99},
                    ModeSetUp{6, false, 10, 8, 319, 99}, ModeSetUp{11, false, 10, 14, 359, 173},
                    ModeSetUp{13, true, 10, 8, 159, 99}, ModeSetUp{14, false, 10, 8, 319, 99},
                    ModeSetUp{16, false, 15, 14, 319, 174}, ModeSetUp{18, false, 18, 16, 319, 239},
                    ModeSetUp{19, true, 10, 8, 159, 99}, ModeSetUp{21, true, 18, 16, 159, 199},
                    ModeSetUp{22, true, 10, 8, 159, 119}, ModeSetUp{24, false, 15, 14, 319, 199},
                    ModeSetUp{27, false, 18, 16, 511, 383}, ModeSetUp{29, false, 18, 16, 511, 383}));

TEST_F(ServicesTest, NoMouseDriverLeavesMouseButtonsZero) {
    StartMachine(WithoutMouse());
    ASSERT_TRUE(SetVideoMode(18));
    // With a driver present the same mode change records 3 buttons.
    EXPECT_EQ(Display().MouseButtons, 0);
}

TEST_F(ServicesTest, RestorePaletteBringsBackWhatTheModeStartedWith) {
    struct Case {
        int mode;
        int dacEntry;
        bool restored;
    };
    // 16-colour VGA modes keep only the first 16 DAC entries.
    const Case cases[] = {{18, 3, true}, {18, 20, false}, {28, 15, true}, {28, 16, false},
                          {19, 200, true}, {25, 255, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " entry " << c.dacEntry);
        ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(c.mode)));
        // Must be read after the mode is set and before the entry is changed, as this is the
        // colour to bring back. In mode 28, entry 15 returns to it while entry 16 keeps the 1, 2,
        // 3 written below.
        Rgb666 original = Pc().adapter.dacs[static_cast<size_t>(c.dacEntry)];
        const uint8_t changed[3] = {1, 2, 3};
        GfxSetDacs(c.dacEntry, 1, changed);

        RestorePalette();
        Rgb666 now = Pc().adapter.dacs[static_cast<size_t>(c.dacEntry)];
        if (c.restored) {
            EXPECT_EQ(now.r, original.r);
            EXPECT_EQ(now.g, original.g);
            EXPECT_EQ(now.b, original.b);
        } else {
            EXPECT_EQ(now.r, 1);
            EXPECT_EQ(now.b, 3);
        }
    }
}

TEST_F(ServicesTest, RestorePaletteInEgaModesLoadsTheStandardRegisters) {
    for (int mode : {14, 16}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(mode)));
        GfxPalette(6, 9);
        GfxPalette(15, 1);
        RestorePalette();
        // The planted values must go: register 6 returns from 9 to 20 and register 15 from 1 to
        // 63. Comparing all 16 also shows that the untouched registers are right.
        const uint8_t expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
        for (int reg = 0; reg < 16; ++reg) EXPECT_EQ(Pc().adapter.paletteRegs[static_cast<size_t>(reg)], expected[reg]);
    }
}

TEST_F(ServicesTest, ModeForCodeMapsScreenFileCodes) {
    // Codes 0 to 9 are translated, and 0 and 3 share mode 14. The codes from 10 up come back
    // unchanged, so 40 keeps the value SetVideoMode takes as "change nothing".
    const std::pair<int, int> cases[] = {{0, 14}, {1, 6},  {2, 4},   {3, 14},   {4, 16},  {5, 11},
                                         {6, 18}, {7, 20}, {8, 23},  {9, 25},   {40, 40}, {10, 10},
                                         {39, 39}, {255, 255}};
    for (auto [code, mode] : cases) EXPECT_EQ(ModeForCode(static_cast<uint8_t>(code)), mode) << "code " << code;
}

TEST_F(ServicesTest, BytesPerRowDividesByThePixelsPerByteOfTheMode) {
    struct Case {
        int mode;
        int width;
        int bytes;
    };
    // A row that does not fill its last byte is rounded down: 13 pixels at two per byte give 6,
    // and 12 pixels at eight per byte give 1. Modes 1, 3 and 7 count one byte for each column.
    const Case cases[] = {{3, 80, 80},   {4, 320, 80},   {5, 320, 80},  {6, 640, 80},   {7, 80, 80},
                          {9, 320, 160}, {11, 720, 90},  {12, 320, 80}, {13, 320, 160}, {14, 640, 320},
                          {15, 640, 320}, {16, 13, 6},   {17, 640, 320}, {18, 7, 3},     {19, 320, 320},
                          {24, 640, 640}, {27, 1024, 1024}, {28, 800, 400}, {29, 1024, 512}, {6, 12, 1},
                          {1, 50, 50}};
    for (const Case& c : cases) {
        // BytesPerRow goes by the recorded mode, so writing the record is enough, and modes this
        // adapter would refuse, such as 9 and 11, can be checked too.
        Display().VideoMode = static_cast<uint8_t>(c.mode);
        EXPECT_EQ(BytesPerRow(static_cast<int16_t>(c.width)), c.bytes) << "mode " << c.mode << " width " << c.width;
    }
}

// In these cases page 1 needs no allocation, while 63 stands for a virtual page in memory. Svga
// has page 1 in mode 16 but needs 63 in mode 18.
struct SavePageCase {
    AdapterKind kind;
    int mode;
    int savePage;
    bool virtualAllocated;
};

class PrepareSavePageChoice : public ServicesTest, public testing::WithParamInterface<SavePageCase> {};

TEST_P(PrepareSavePageChoice, UsesPageOneOnlyWhereTheAdapterHasIt) {
    const SavePageCase& c = GetParam();
    StartMachine(WithAdapter(c.kind));
    ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(c.mode)));
    PrepareSavePage();
    EXPECT_EQ(Display().SavePage, c.savePage);
    EXPECT_TRUE(Display().SavePageReady);
    EXPECT_EQ(Pc().adapter.virtualPageAllocated, c.virtualAllocated);
    if (c.virtualAllocated) {
        EXPECT_EQ(Shared().NumberError, 0);
    }
    EXPECT_FALSE(Display().RamWarningShown);

    // Releasing must work for both kinds of page: it clears the ready flag for page 1 and also
    // frees the memory behind page 63.
    ReleaseSavePage();
    EXPECT_FALSE(Display().SavePageReady);
    EXPECT_FALSE(Pc().adapter.virtualPageAllocated);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrepareSavePageChoice,
                         testing::Values(SavePageCase{K::Svga, 16, 1, false}, SavePageCase{K::Svga, 14, 1, false},
                                         SavePageCase{K::Svga, 4, 63, true}, SavePageCase{K::Svga, 6, 63, true},
                                         SavePageCase{K::Svga, 18, 63, true}, SavePageCase{K::Svga, 21, 1, false},
                                         SavePageCase{K::Svga, 23, 63, true}, SavePageCase{K::Svga, 22, 1, false},
                                         SavePageCase{K::Svga, 19, 63, true}, SavePageCase{K::Svga, 25, 1, false},
                                         SavePageCase{K::Svga, 27, 63, true}, SavePageCase{K::Svga, 17, 63, true},
                                         SavePageCase{K::Svga, 5, 63, true}, SavePageCase{K::Svga, 28, 1, false},
                                         SavePageCase{K::Svga, 29, 1, false}, SavePageCase{K::Vga, 18, 63, true},
                                         SavePageCase{K::Hercules, 11, 1, false}));

TEST_F(ServicesTest, PreparedSavePageIsKeptUntilReleased) {
    ASSERT_TRUE(SetVideoMode(18));
    PrepareSavePage();
    ASSERT_TRUE(Pc().adapter.virtualPageAllocated);
    // A mark in the page, which must still be there after the second prepare.
    Pc().adapter.virtualPage[0] = 5;
    PrepareSavePage();
    EXPECT_EQ(Pc().adapter.virtualPage[0], 5) << "a second prepare allocated again";

    // A mode change gives the page back, even a request for the same mode.
    EXPECT_TRUE(SetVideoMode(18));
    EXPECT_FALSE(Pc().adapter.virtualPageAllocated);
    EXPECT_FALSE(Display().SavePageReady);
}

// The warning box waits for the viewer, then puts the screen back; a second
// failure in the same run shows nothing.
TEST_F(ServicesTest, MemoryWarningIsShownOncePerRunAndLeavesTheScreenAsItWas) {
    ASSERT_TRUE(SetVideoMode(18));
    GfxSetColor(5);
    // The arguments are both x ends, then both y ends. One even colour, different from the bar
    // colour 15, lets the box stand out in the sample taken below.
    GfxFillRect(0, GfxGetMaxX(), 0, GfxGetMaxY());
    const std::vector<uint8_t> before = Page0();
    // Makes the allocation fail, which is what brings up the warning.
    Pc().adapter.virtualMemoryAvailable = false;
    int boxCentre = -1;
    ScriptedHost host;
    // The sample must come before the key at poll 40, because the key closes the box and the old
    // picture returns. Polls count from the moment this host is attached.
    host.At(30, [&](Machine&) { boxCentre = PixelAt(320, 240 - 30); });
    host.At(40, [](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{'x', 0}); });
    MachineAttachHost(&host);
    PrepareSavePage();
    EXPECT_GE(host.polls(), 40) << "the warning did not wait for a key";
    EXPECT_EQ(boxCentre, Display().BarColor) << "no box face in the middle of the screen";
    EXPECT_EQ(Page0(), before);
    // A failed allocation still leaves page number 63 and the ready flag set, so SavePageReady
    // does not prove that memory was obtained; NumberError tells.
    EXPECT_EQ(Display().SavePage, 63);
    EXPECT_NE(Shared().NumberError, 0) << "the box hid the allocation's status";
    EXPECT_TRUE(Display().SavePageReady);
    EXPECT_TRUE(Display().RamWarningShown);

    ReleaseSavePage();
    // The host's count keeps running, so the second prepare is measured by the difference. Memory
    // is still unavailable, but RamWarningShown outlives the release and holds the box back: fewer
    // than 5 polls instead of at least 40.
    int polls = host.polls();
    PrepareSavePage();
    EXPECT_LT(host.polls() - polls, 5) << "the warning waited a second time";
    EXPECT_TRUE(Display().SavePageReady);
}

}  // namespace
