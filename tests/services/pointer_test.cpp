/*
 * Checks how the pointer is shown, moved and hidden, by comparing pixels of page 0. Without a
 * mouse an arrow is drawn into the page: what lies under it must be saved before drawing and put
 * back on a move, a hide or a mode request, or traces stay on the screen. The fixture fills the
 * page with a known pattern and keeps a copy, so both the arrow and its surroundings can be
 * checked exactly. With a mouse, the mouse cursor takes the arrow's place and the page is left
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/state.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

// The arrow as the viewer sees it: K black, W white, '.' the screen shows
// through.
const char* const kExpectedArrow[16] = {
    "KK..........", "KWK.........", "KWWK........", "KWWWK.......", "KWWWWK......", "KWWWWWK.....",
    "KWWWWWWK....", "KWWWWWWWK...", "KWWWWWWWWK..", "KWWWWWWWWWK.", "KWWWWWWWWWWK", "KWWWWWWWKKK.",
    "KWWWWWWWK...", "KWWKKWWWK...", "KWK..KWWK...", "KK....KWK...",
};

// Distinct colours 1..14 in a pattern that differs from pixel to pixel, so
// a pixel put back in the wrong place or colour shows.
uint8_t Background(int x, int y) { return static_cast<uint8_t>((x * 3 + y * 5) % 14 + 1); }

class PointerTest : public ServicesTest {
protected:
    void SetUp() override {
        // With a mouse present ShowPointer would show the mouse cursor and draw no arrow.
        StartMachine(WithoutMouse());
        ASSERT_TRUE(SetVideoMode(18));
        for (int y = 0; y <= GfxGetMaxY(); ++y) {
            for (int x = 0; x <= GfxGetMaxX(); ++x) Page0()[static_cast<size_t>(y * 640 + x)] = Background(x, y);
        }
        // Taken after the pattern is drawn and before any arrow, so it is the picture that hiding
        // must bring back.
        original_ = Page0();
        Display().CurrentColor = 6;
        GfxSetColor(6);
    }

    static void PointerAt(int x, int y) {
        Display().PointerX = static_cast<int16_t>(x);
        Display().PointerY = static_cast<int16_t>(y);
    }

    // Checks the arrow at (x, y): its pixels where they are on the screen,
    // the background everywhere else in the 12 x 16 block.
    static void ExpectArrowAt(int x, int y) {
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 12; ++col) {
                int px = x + col, py = y + row;
                // Parts of the arrow beyond the right or bottom edge have no pixel to read.
                if (px > GfxGetMaxX() || py > GfxGetMaxY()) continue;
                char c = kExpectedArrow[row][col];
                // Black is 0 and white 15, which the background, 1 to 14, never uses, so the three
                // cannot be confused.
                int expected = c == 'K' ? 0 : c == 'W' ? 15 : Background(px, py);
                ASSERT_EQ(PixelAt(px, py), expected) << "arrow column " << col << " row " << row;
            }
        }
    }

    // Every pixel outside the block at (x, y) is untouched.
    void ExpectRestOfScreenUntouched(int x, int y) {
        for (int py = 0; py <= GfxGetMaxY(); ++py) {
            for (int px = 0; px <= GfxGetMaxX(); ++px) {
                bool inArrow = px >= x && px < x + 12 && py >= y && py < y + 16;
                if (!inArrow) {
                    ASSERT_EQ(PixelAt(px, py), Background(px, py)) << px << "," << py;
                }
            }
        }
    }

    std::vector<uint8_t> original_;
};

TEST_F(PointerTest, ShowPointerDrawsTheArrowAndKeepsTheDrawingColour) {
    PointerAt(100, 50);
    ShowPointer();
    EXPECT_TRUE(Display().PointerShown);
    EXPECT_TRUE(Display().ArrowDrawn);
    ExpectArrowAt(100, 50);
    ExpectRestOfScreenUntouched(100, 50);
    EXPECT_EQ(GfxGetColor(), 6);
    EXPECT_EQ(Kit().x, 100);
    EXPECT_EQ(Kit().y, 50);
}

TEST_F(PointerTest, HidePointerPutsBackExactlyWhatWasUnder) {
    PointerAt(100, 50);
    ShowPointer();
    ShowPointer();  // already shown: must not save the arrow as background
    HidePointer();
    EXPECT_FALSE(Display().PointerShown);
    EXPECT_FALSE(Display().ArrowDrawn);
    EXPECT_TRUE(Page0() == original_);
    EXPECT_EQ(GfxGetColor(), 6);
}

TEST_F(PointerTest, MovingTheArrowLeavesNoTrace) {
    PointerAt(100, 50);
    ShowPointer();
    // Overlapping moves: each one must erase the old arrow before saving.
    const uint8_t keys[] = {77, 80, 81, 75, 72};
    // The five keys are right, down, PgDn, left and up; they add up to one pixel right and one
    // down. The digit 3 then adds 12 and 8, from (101, 51) to (113, 59).
    for (uint8_t scan : keys) {
        PushExtended(scan);
        ReadEvent();
    }
    PushKey('3');
    ReadEvent();
    int x = Display().PointerX, y = Display().PointerY;
    EXPECT_EQ(x, 100 + 1 + 1 - 1 + 12);
    EXPECT_EQ(y, 50 + 1 + 1 - 1 + 8);
    ExpectArrowAt(x, y);
    ExpectRestOfScreenUntouched(x, y);
    HidePointer();
    EXPECT_TRUE(Page0() == original_);
}

TEST_F(PointerTest, ArrowIsCutOffAtTheRightAndBottomEdges) {
    struct Case {
        int x, y;
        int cols, rows;
    };
    const int maxX = GfxGetMaxX(), maxY = GfxGetMaxY();
    // ArrowCols and ArrowRows are the offsets of the last visible column and row, not counts: at
    // maxX - 4 five columns show and the value is 4, and a whole arrow gives 11 and 15.
    const Case cases[] = {{maxX - 4, 100, 4, 15}, {100, maxY - 6, 11, 6}, {maxX, maxY, 0, 0},
                          {maxX - 11, maxY - 15, 11, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        PointerAt(c.x, c.y);
        ShowPointer();
        EXPECT_EQ(Display().ArrowCols, c.cols);
        EXPECT_EQ(Display().ArrowRows, c.rows);
        ExpectArrowAt(c.x, c.y);
        ExpectRestOfScreenUntouched(c.x, c.y);
        HidePointer();
        EXPECT_TRUE(Page0() == original_);
    }
}

TEST_F(PointerTest, HiddenPointerIsNotDrawnWhenMoved) {
    PointerAt(100, 50);
    MovePointer();
    EXPECT_FALSE(Display().ArrowDrawn);
    EXPECT_TRUE(Page0() == original_);
    // The graphics cursor follows the pointer even while no arrow is drawn.
    EXPECT_EQ(Kit().x, 100);
}

TEST_F(PointerTest, ModeRequestHidesTheArrow) {
    PointerAt(30, 40);
    ShowPointer();
    // Mode 18 is already in force, so the picture stays; the arrow must still be taken off it.
    EXPECT_TRUE(SetVideoMode(18));
    EXPECT_FALSE(Display().PointerShown);
    EXPECT_TRUE(Page0() == original_);
}

// Uses the plain fixture, since PointerTest starts its machine without a mouse.
TEST_F(ServicesTest, WithAMouseThePointerIsTheMouseCursor) {
    ASSERT_TRUE(SetVideoMode(18));
    std::vector<uint8_t> before = Page0();
    Display().PointerX = 200;
    Display().PointerY = 100;
    ShowPointer();
    EXPECT_TRUE(Pc().mouse.cursorVisible);
    EXPECT_EQ(Pc().mouse.x, 200);
    EXPECT_EQ(Pc().mouse.y, 100);
    EXPECT_FALSE(Display().ArrowDrawn);
    EXPECT_TRUE(Page0() == before);

    HidePointer();
    EXPECT_FALSE(Pc().mouse.cursorVisible);
    EXPECT_FALSE(Display().PointerShown);
}

}  // namespace
