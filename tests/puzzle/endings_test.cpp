// The ways the puzzle ends: Ctrl-C or Ctrl-Break, a buffer that cannot be had, the quit
// question answered by a key or a button. Each releases the kit's mouse.
#include "puzzle_fixture.h"

namespace {

constexpr uint8_t kScanDown = 80;

}  // namespace

TEST_F(PuzzleTest, CtrlCAndCtrlBreakEndWithStatus255) {
    for (const KeyStroke breakKey : {KeyStroke{3, 46}, kCtrlBreakKey}) {
        SCOPED_TRACE(testing::Message() << "key " << int(breakKey.ch) << "/" << int(breakKey.scan));
        Start(MachineOptions{}, 18);
        host_.inputs = {InputHost::Key(' ', 57), InputHost::Key(breakKey.ch, breakKey.scan)};
        EXPECT_EQ(PuzzleMain({"1"}, true), kPuzzleBreak);
        EXPECT_FALSE(Kit().mouseAttached);
    }
}

// The scan code 3 of an extended key is no Ctrl-C.
TEST_F(PuzzleTest, AnExtendedKeyWithScanCode3IsNoCtrlC) {
    host_.inputs = {InputHost::Key(' ', 57), InputHost::Key(0, 3), InputHost::Key(27, 1), InputHost::Key('y', 21)};
    EXPECT_EQ(PuzzleMain({"1"}, true), kPuzzleQuit);
}

TEST_F(PuzzleTest, ABufferThatCannotBeHadEndsWithStatus203) {
    const std::vector<uint8_t> before = Pc().adapter.pages[0];
    // Room for the pieces of mode 18 (4 800 bytes each) but not for the
    // instructions panel (22 400 bytes).
    Puzzle().HeapLimit = 20000;
    EXPECT_EQ(PuzzleMain({"1"}, true), kPuzzleNoMemory);
    EXPECT_TRUE(Pc().adapter.pages[0] == before) << "the screen changed";
    EXPECT_FALSE(Kit().mouseAttached);
}

TEST_F(PuzzleTest, TheButtonsAnswerTheQuitQuestion) {
    // The left button leaves the panel; the right one asks, and answers
    // no; after Down, the right button asks again and the left one quits.
    host_.inputs = {InputHost::Buttons(kLeftButton), InputHost::Buttons(0), InputHost::Buttons(kRightButton),
                    InputHost::Buttons(0), InputHost::Buttons(kRightButton), InputHost::Buttons(0),
                    InputHost::Key(0, kScanDown), InputHost::Buttons(kRightButton), InputHost::Buttons(0),
                    InputHost::Buttons(kLeftButton)};
    EXPECT_EQ(PuzzleMain({"1"}, true), kPuzzleQuit);
    EXPECT_TRUE(host_.inputs.empty());
    EXPECT_EQ(Puzzle().SelectedCell, 8);
    EXPECT_FALSE(Kit().mouseAttached);
}

// Without a mouse the keyboard alone plays; buttons are never read.
TEST_F(PuzzleTest, WithoutAMouseTheButtonsDoNothing) {
    MachineOptions options;
    options.mouse = false;
    Start(options, 18);
    host_.inputs = {InputHost::Key(' ', 57), InputHost::Buttons(kLeftButton), InputHost::Buttons(0),
                    InputHost::Key(0, kScanDown), InputHost::Key(27, 1), InputHost::Key('y', 21)};
    EXPECT_EQ(PuzzleMain({"1"}, true), kPuzzleQuit);
    EXPECT_FALSE(Puzzle().MousePresent);
    EXPECT_EQ(Puzzle().SelectedCell, 8) << "a button moved the selection or picked up a piece";
}

TEST_F(PuzzleTest, WithoutAnArgumentNothingIsTouched) {
    const std::vector<uint8_t> before = Pc().adapter.pages[0];
    const Mouse mouse = Pc().mouse;
    EXPECT_EQ(PuzzleMain({}, true), kPuzzleQuit);
    EXPECT_EQ(PuzzleMain({"--seed", "5"}, true), kPuzzleQuit);
    EXPECT_TRUE(Pc().adapter.pages[0] == before);
    EXPECT_EQ(Pc().mouse.x, mouse.x);
    EXPECT_FALSE(Kit().mouseAttached);
}

TEST_F(PuzzleTest, TheSeedIsANumber) {
    PuzzleArguments parsed;
    std::string error;
    ASSERT_TRUE(ParsePuzzleArguments({"--seed", "4294967295", "x"}, parsed, error));
    EXPECT_EQ(parsed.seed, 4294967295u);
    EXPECT_EQ(parsed.rest, std::vector<std::string>{"x"});
    for (const char* bad : {"", "-1", "12a", "4294967296"}) {
        EXPECT_FALSE(ParsePuzzleArguments({"--seed", bad, "x"}, parsed, error)) << bad;
    }
    ASSERT_TRUE(ParsePuzzleArguments({"x", "--seed", "3"}, parsed, error));
    EXPECT_FALSE(parsed.seed) << "a seed after the argument is an argument";
}
