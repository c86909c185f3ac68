// The terminal's mouse reports as the mouse a program reads: where it is,
// how far it moved while the program counts motion, and clicks that come
// faster than the program looks.
#include <gtest/gtest.h>

#include "hosts/terminal/terminal_pointer.h"
#include "machine/machine.h"

namespace {

constexpr uint8_t kLeft = 1;

class TerminalPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MachineReset(MachineOptions{});
        m_.adapter = Pc().adapter;  // text mode 3: 80 x 25 cells
        m_.mouse.present = true;
        m_.mouse.x = 40;
        m_.mouse.y = 12;
    }
    void Report(int column, int row, uint8_t buttons = 0) { pointer_.Report(m_, {column, row, buttons}); }

    Machine m_;
    TerminalPointer pointer_;
};

TEST_F(TerminalPointerTest, TheMouseGoesToTheReportedCell) {
    Report(70, 3);
    EXPECT_EQ(m_.mouse.x, 70);
    EXPECT_EQ(m_.mouse.y, 3);
    // A cell beyond the screen (a terminal larger than 80 x 25) is its edge.
    Report(120, 40);
    EXPECT_EQ(m_.mouse.x, 79);
    EXPECT_EQ(m_.mouse.y, 24);
}

// While the program counts motion, a report moves the mouse by as much as
// the pointer moved since the report before, from where the program put
// it; when it stops, the mouse is where the pointer is again.
TEST_F(TerminalPointerTest, WhileTheProgramReadsMotionTheMouseMovesByTheDistance) {
    Report(70, 20);
    m_.mouse.readsMotion = true;
    pointer_.ProgramPolls(m_);
    m_.mouse.x = 40;
    m_.mouse.y = 12;
    Report(72, 19);
    EXPECT_EQ(m_.mouse.x, 42);
    EXPECT_EQ(m_.mouse.y, 11);
    // At the edge it stops.
    Report(72, 0);
    EXPECT_EQ(m_.mouse.y, 0);
    m_.mouse.readsMotion = false;
    pointer_.ProgramPolls(m_);
    EXPECT_EQ(m_.mouse.x, 72);
    EXPECT_EQ(m_.mouse.y, 0);
}

// The first report while motion counts has nothing to count from: the
// mouse stays where the program put it.
TEST_F(TerminalPointerTest, TheFirstReportWhileReadingMotionMovesNothing) {
    m_.mouse.readsMotion = true;
    Report(5, 5, kLeft);
    EXPECT_EQ(m_.mouse.x, 40);
    EXPECT_EQ(m_.mouse.y, 12);
    EXPECT_EQ(m_.mouse.buttons, kLeft);
}

// A press and its release in one read: the program sees the button down
// for two of its polls, then up.
TEST_F(TerminalPointerTest, AQuickClickIsSeenOnce) {
    Report(10, 10, kLeft);
    Report(10, 10, 0);
    EXPECT_TRUE(pointer_.ButtonsQueued());
    std::string seen;
    for (int poll = 0; poll < 4; ++poll) {
        pointer_.ProgramPolls(m_);
        seen += m_.mouse.buttons ? 'D' : 'u';
    }
    EXPECT_EQ(seen, "DDuu");
    EXPECT_FALSE(pointer_.ButtonsQueued());
}

TEST_F(TerminalPointerTest, WithoutAMouseNothingChanges) {
    m_.mouse.present = false;
    Report(10, 10, kLeft);
    pointer_.ProgramPolls(m_);
    EXPECT_EQ(m_.mouse.x, 40);
    EXPECT_EQ(m_.mouse.buttons, 0);
}

}  // namespace
