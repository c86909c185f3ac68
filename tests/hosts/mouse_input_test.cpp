#ifdef KALDER_WITH_SDL

#include <gtest/gtest.h>

#include "hosts/sdl/mouse_input.h"
#include "machine/adapter.h"
#include "machine/machine.h"

namespace {

// Mode 16 (640 x 350) shown at 960 x 700 below a band of 10 output rows:
// 1.5 output pixels a mode pixel across, 2 down.
constexpr PictureRect kPicture{0, 10, 960, 700};

class MouseInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        MachineReset(MachineOptions{});
        ASSERT_TRUE(AdapterSetMode(Pc().adapter, 16));
        m_.adapter = Pc().adapter;
        m_.mouse.x = 320;
        m_.mouse.y = 175;
    }
    // The viewer's pointer at mode pixel (x, y) of the picture.
    void MoveTo(double x, double y) { input_.Moved(m_, kPicture, x * 1.5, 10 + y * 2); }

    Machine m_;
    MouseInput input_;
};

TEST_F(MouseInputTest, TheMouseIsWhereThePointerIs) {
    MoveTo(100, 300);
    EXPECT_EQ(m_.mouse.x, 100);
    EXPECT_EQ(m_.mouse.y, 300);
    // The program's placing lasts only until the pointer moves.
    m_.mouse.y = 175;
    MoveTo(101, 300);
    EXPECT_EQ(m_.mouse.y, 300);
}

// Live Text's case: the pointer sits low on the screen, the program puts
// the mouse at mid-height after every look, and only the movement counts.
TEST_F(MouseInputTest, WhileTheProgramReadsMotionTheMouseMovesByThePointersMotion) {
    MoveTo(320, 300);
    m_.mouse.readsMotion = true;
    m_.mouse.y = 175;
    const struct {
        const char* label;
        double toX, toY;
        int x, y;
    } steps[] = {
        {"27 up in the lower half", 320, 273, 320, 148},
        {"33 down", 320, 306, 320, 208},
        {"sideways", 400, 306, 400, 175},
        {"far up: stopped at the top", 400, -800, 400, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label);
        MoveTo(s.toX, s.toY);
        EXPECT_EQ(m_.mouse.x, s.x);
        EXPECT_EQ(m_.mouse.y, s.y);
        m_.mouse.y = 175;  // put back by the program
    }
}

TEST_F(MouseInputTest, MovementShortOfAModePixelAddsUp) {
    MoveTo(320, 300);
    m_.mouse.readsMotion = true;
    input_.ProgramPolls(m_, kPicture);
    m_.mouse.y = 175;  // put at mid-height by the program
    // Output pixels one at a time: a mode pixel is 2 output rows.
    for (int k = 1; k <= 18; ++k) input_.Moved(m_, kPicture, 480, 10 + 600 - k);
    EXPECT_EQ(m_.mouse.y, 175 - 9);
    EXPECT_EQ(m_.mouse.x, 320);
}

TEST_F(MouseInputTest, LeavingAndComingBackIsNoMovement) {
    MoveTo(320, 300);
    m_.mouse.readsMotion = true;
    input_.ProgramPolls(m_, kPicture);
    m_.mouse.y = 175;  // put at mid-height by the program
    input_.Crossed();  // out at the bottom...
    input_.Crossed();  // ...and in again at the top
    MoveTo(320, 5);
    EXPECT_EQ(m_.mouse.y, 175);
    MoveTo(320, 15);
    EXPECT_EQ(m_.mouse.y, 185);
}

TEST_F(MouseInputTest, WhenTheProgramStopsReadingMotionTheMouseGoesBackToThePointer) {
    MoveTo(200, 300);
    m_.mouse.readsMotion = true;
    input_.ProgramPolls(m_, kPicture);
    m_.mouse.y = 175;  // put at mid-height by the program
    MoveTo(200, 250);
    EXPECT_EQ(m_.mouse.y, 125);
    m_.mouse.readsMotion = false;
    input_.ProgramPolls(m_, kPicture);
    EXPECT_EQ(m_.mouse.x, 200);
    EXPECT_EQ(m_.mouse.y, 250);
}

TEST_F(MouseInputTest, WithoutAMouseNothingMoves) {
    m_.mouse.present = false;
    MoveTo(10, 20);
    input_.Button(m_, kLeftButton, true);
    EXPECT_EQ(m_.mouse.x, 320);
    EXPECT_EQ(m_.mouse.buttons, 0);
}

// Two quick clicks before the program polls: it sees each state for two
// polls, one of which looks at the mouse whatever the order of its looks.
TEST_F(MouseInputTest, AQuickClickIsSeenOnce) {
    input_.Button(m_, kLeftButton, true);
    input_.Button(m_, kLeftButton, false);
    input_.Button(m_, kRightButton, true);
    input_.Button(m_, kRightButton, false);
    std::vector<int> seen;
    for (int poll = 0; poll < 10; ++poll) {
        input_.ProgramPolls(m_, kPicture);
        seen.push_back(m_.mouse.buttons);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 0, 0, 2, 2, 0, 0, 0, 0}));
    EXPECT_FALSE(input_.ButtonsQueued());
}

TEST_F(MouseInputTest, LosingTheFocusLetsGoOfTheButtons) {
    input_.Button(m_, kLeftButton, true);
    input_.Button(m_, kLeftButton, false);
    input_.LetGo(m_);
    EXPECT_EQ(m_.mouse.buttons, 0);
    EXPECT_FALSE(input_.ButtonsQueued());
    input_.Button(m_, kRightButton, true);
    EXPECT_EQ(m_.mouse.buttons, kRightButton) << "a new press shows at once";
}

}  // namespace

#endif  // KALDER_WITH_SDL
