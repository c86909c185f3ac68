/*
 * Checks that InitServices puts the display, shared and event state back to starting values, that
 * SetJustify reaches both the layer's record and the kit's two fonts, and that a saved draw state
 * survives drawing. The same setting is read from Display() and from Kit(), since the two hold
 * separate copies that must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "gfx/draw.h"
#include "gfx/state.h"
#include "services/draw_state.h"
#include "services/init.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

TEST_F(ServicesTest, InitServicesStartsTheLayerAfresh) {
    ASSERT_TRUE(SetVideoMode(18));
    DisplayState& d = Display();
    // These values differ from the ones expected after the reset, 63 against 1 for instance, so a
    // field left alone would show.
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
    // Unlike values for the two axes reveal a swap.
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
    // No GfxMove went to (33, 44), so the restore itself must put the graphics cursor at the saved
    // pointer position.
    EXPECT_EQ(Kit().x, 33);
    EXPECT_EQ(Kit().y, 44);
}

}  // namespace
