/*
 * Covers small services: the printer state read from a port or decoded from a status byte,
 * upper-casing of byte strings, the reset by InitServices, and the setting, saving and restoring
 * of drawing state. The decoder and UpperCase are tested without the fixture; the other tests run
 * on its machine, and the later ones check the layer's state together with the kit's.
 */
#include <gtest/gtest.h>

#include <string>

#include "gfx/draw.h"
#include "gfx/state.h"
#include "services/draw_state.h"
#include "services/misc.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

TEST_F(ServicesTest, PrinterStateForEachPortState) {
    SetPrinterStatus(PrinterStatus::Ready);
    EXPECT_EQ(PrinterState(), 1);
    SetPrinterStatus(PrinterStatus::OutOfPaper);
    EXPECT_EQ(PrinterState(), 2);
    SetPrinterStatus(PrinterStatus::NotReady);
    EXPECT_EQ(PrinterState(), 3);
}

TEST(PrinterStateFromBios, DecodesTheStatusBits) {
    struct Case {
        uint8_t status;
        uint8_t state;
        const char* what;
    };
    // State 1 or 2 needs both 0x80 (not busy) and 0x10 (selected) with 0x08 (I/O error) clear;
    // 0x20 then tells out of paper from ready. So 0xB0 gives 2, but 0xB8, with the error bit
    // added, gives 3.
    const Case cases[] = {
        {0x90, 1, "not busy, selected"},
        {0xD0, 1, "acknowledge bit does not matter"},
        {0x91, 1, "time-out bit does not matter"},
        {0xB0, 2, "ready but out of paper"},
        {0x98, 3, "I/O error"},
        {0xB8, 3, "out of paper with I/O error"},
        {0x10, 3, "busy"},
        {0x80, 3, "not selected"},
        {0x00, 3, "nothing set"},
        {0x30, 3, "out of paper while busy"},
        {0xFF, 3, "everything set"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrinterStateFromBios(c.status), c.state) << c.what;
}

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
    std::string all;
    // Byte b sits at index b, so the loop below can patch the 26 expected letters by their own
    // codes.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string expected = all;
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (size_t i = 0; i < lower.size(); ++i) expected[static_cast<uint8_t>(lower[i])] = upper[i];

    std::string result = UpperCase(all);
    // Stops here if the result was cut short, at the zero byte for instance, before it is indexed.
    ASSERT_EQ(result.size(), 256u);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(static_cast<uint8_t>(result[b]), static_cast<uint8_t>(expected[b])) << b;
}

TEST(UpperCase, KeepsCodePage437LettersAndEmbeddedZeros) {
    // The length 5 is needed because the constructor would otherwise stop at the embedded zero.
    // 0x84 and 0x94, small letters with umlauts in code page 437, stay as they are.
    EXPECT_EQ(UpperCase(std::string("\x84x\0y\x94", 5)), std::string("\x84X\0Y\x94", 5));
    EXPECT_EQ(UpperCase(""), "");
    EXPECT_EQ(UpperCase("kalder.cfg"), "KALDER.CFG");
}

TEST_F(ServicesTest, InitServicesStartsTheLayerAfresh) {
    ASSERT_TRUE(SetVideoMode(18));
    // A reference, so the checks after InitServices read the live state and not a copy.
    DisplayState& d = Display();
    d.SavePage = 63;
    d.SavePageReady = true;
    d.PointerShown = true;
    d.ArrowDrawn = true;
    d.RamWarningShown = true;
    d.JustifyX = 1;
    Shared().StatusAllowed = false;
    Events().KeyCode = 13;
    Events().AcceptFlag = true;

    InitServices();
    EXPECT_EQ(d.VideoMode, 3);
    EXPECT_EQ(d.SavePage, 1);
    EXPECT_FALSE(d.SavePageReady);
    EXPECT_FALSE(d.PointerShown);
    EXPECT_FALSE(d.ArrowDrawn);
    EXPECT_FALSE(d.RamWarningShown);
    EXPECT_EQ(d.MouseButtons, 0);
    EXPECT_EQ(d.JustifyX, 0);
    EXPECT_EQ(d.JustifyY, 0);
    EXPECT_TRUE(Shared().StatusAllowed);
    EXPECT_EQ(Events().KeyCode, 255);
    EXPECT_FALSE(Events().AcceptFlag);
    EXPECT_EQ(Kit().justifyX, 0);
    EXPECT_EQ(Kit().justifyY, 0);
    EXPECT_EQ(Kit().fontJustifyX, 0);
    EXPECT_EQ(Kit().fontJustifyY, 0);
}

TEST_F(ServicesTest, SetJustifyAlignsBothFontsAndRecordsIt) {
    SetJustify(1, -1);
    EXPECT_EQ(Display().JustifyX, 1);
    EXPECT_EQ(Display().JustifyY, -1);
    EXPECT_EQ(Kit().justifyX, 1);
    EXPECT_EQ(Kit().justifyY, -1);
    EXPECT_EQ(Kit().fontJustifyX, 1);
    EXPECT_EQ(Kit().fontJustifyY, -1);
}

TEST_F(ServicesTest, DrawStateComesBackAfterDrawing) {
    ASSERT_TRUE(SetVideoMode(18));
    SetJustify(-1, 1);
    GfxSetColor(9);
    Display().PointerX = 33;
    Display().PointerY = 44;
    DrawState saved;
    SaveDrawState(saved);

    // What a dialog does in between.
    SetJustify(0, 0);
    GfxSetColor(2);
    GfxMove(500, 400);
    Display().PointerX = 1;
    Display().PointerY = 2;

    RestoreDrawState(saved);
    EXPECT_EQ(Display().JustifyX, -1);
    EXPECT_EQ(Display().JustifyY, 1);
    EXPECT_EQ(Kit().justifyX, -1);
    EXPECT_EQ(Kit().fontJustifyY, 1);
    EXPECT_EQ(GfxGetColor(), 9);
    EXPECT_EQ(Display().PointerX, 33);
    EXPECT_EQ(Display().PointerY, 44);
    // The graphics cursor, last moved to (500, 400), comes back to the restored pointer.
    EXPECT_EQ(Kit().x, 33);
    EXPECT_EQ(Kit().y, 44);
}

}  // namespace
