// Running and showing screens: per-screen defaults, jumps, "STOP", kept
// screens, program and picture names, scrambled screens, and files of
// random bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/run_or_show.h"
#include "engine/scramble_file.h"
#include "engine_fixture.h"
#include "gfx/mode.h"

namespace {

class ScreenTest : public EngineTest {
protected:
    void Show(const std::string& name) {
        Engine().ScreenFileName = name;
        ShowScreen("");
    }
};

TEST_F(ScreenTest, EachScreenStartsFromTheDefaults) {
    Write("a.scr", " a\r\nT5\r\nO3\r\nRF0 0 5 5\r\n");
    Write("b.scr", " b\r\nL0 50 10 50\r\nRB20 20 30 30\r\n");
    Run("a.scr");
    Run("b.scr");
    // Thickness 1, colour 15, box depth 1.
    EXPECT_EQ(Pixel(5, 49), 0);
    EXPECT_EQ(Pixel(5, 50), 15);
    EXPECT_EQ(Pixel(5, 51), 0);
    EXPECT_EQ(Pixel(21, 25), 0);
    EXPECT_EQ(Pixel(20, 25), 15);
    EXPECT_EQ(Display().CurrentColor, 15);
    EXPECT_EQ(Engine().LineThickness, 1);
}

TEST_F(ScreenTest, ShowFollowsJumpsAndErasesBetweenScreens) {
    Write("a.scr", " a\r\nP1 1\r\nJ b.scr\r\nP2 2\r\n");
    Write("b.scr", " b\r\nP3 3\r\n");
    Show("a.scr");
    EXPECT_EQ(Engine().ScreenFileName, "b.scr");
    EXPECT_EQ(Pixel(1, 1), 0);
    EXPECT_EQ(Pixel(2, 2), 0);
    EXPECT_EQ(Pixel(3, 3), 15);
    EXPECT_FALSE(Engine().JumpRequested);
}

TEST_F(ScreenTest, StopEndsAChain) {
    Write("a.scr", " a\r\nP1 1\r\nJ STOP\r\n");
    Show("a.scr");
    EXPECT_EQ(Engine().ScreenFileName, "STOP");
    EXPECT_EQ(CountInk(), 0);  // the chain's end erased the screen
}

TEST_F(ScreenTest, StopIsCaseSensitive) {
    Write("stop", " stop\r\nP1 1\r\n");
    Show("stop");
    EXPECT_EQ(Pixel(1, 1), 15);
}

TEST_F(ScreenTest, KeepScreenSkipsTheEraseOnce) {
    Write("a.scr", " a\r\nP1 1\r\n");
    Write("b.scr", " b\r\nP2 2\r\n");
    Show("a.scr");
    Engine().KeepScreen = true;
    Show("b.scr");
    EXPECT_EQ(Pixel(1, 1), 15);
    EXPECT_EQ(Pixel(2, 2), 15);
    EXPECT_FALSE(Engine().KeepScreen);
    Show("b.scr");
    EXPECT_EQ(Pixel(1, 1), 0);
}

TEST_F(ScreenTest, AutomaticDemonstrationDoesNotFollowJumps) {
    Write("a.scr", " a\r\nP1 1\r\nJ b.scr\r\n");
    Write("b.scr", " b\r\nP3 3\r\n");
    Shared().AutoMode = true;
    Show("a.scr");
    Shared().AutoMode = false;
    EXPECT_EQ(Pixel(1, 1), 15);
    EXPECT_EQ(Pixel(3, 3), 0);
}

TEST_F(ScreenTest, MissingScreenShowsAnErasedScreen) {
    Write("a.scr", " a\r\nP1 1\r\n");
    Show("a.scr");
    Show("nothere.scr");
    EXPECT_EQ(CountInk(), 0);
    EXPECT_EQ(Engine().ScreenFileName, "nothere.scr");
}

TEST_F(ScreenTest, EntryKindsByExtension) {
    const struct {
        const char* text;
        EntryKind kind;
    } cases[] = {
        {"GAME.EXE", EntryKind::Program},
        {"game.exe -x 3", EntryKind::Program},
        {"TOOL.Com", EntryKind::Program},
        {"AB CD.EXE", EntryKind::Program},  // a blank before character 4 does not split
        {"A.EXE B", EntryKind::Program},
        {"RUN.BAT A B", EntryKind::BatchFile},
        {"PICTURE.PCX", EntryKind::Picture},
        {"pic.gif", EntryKind::Picture},
        {"README.TXT", EntryKind::ScreenFile},
        {".EXE", EntryKind::ScreenFile},  // four characters have no extension
        {"GAME.EXE.SCR", EntryKind::ScreenFile},
        {"GAME.SCR X.EXE", EntryKind::ScreenFile},  // only the program name counts
        {"", EntryKind::ScreenFile},
    };
    for (const auto& c : cases) EXPECT_EQ(EntryKindOf(c.text), c.kind) << c.text;
}

TEST_F(ScreenTest, ProgramAndPictureNamesAreNotReadAsScreenFiles) {
    for (const char* name : {"PICTURE.PCX", "pic.gif", "GAME.EXE", "RUN.BAT"}) {
        StartMode(16);
        Write(name, " x\r\nP1 1\r\n");
        Run(name);
        EXPECT_EQ(CountInk(), 0) << name;
    }
}

TEST_F(ScreenTest, ScrambledScreenPlaysLikeItsPlainTwin) {
    std::string plain =
        " a scrambled screen\r\n"
        "O4\r\nT3\r\nC100 100 30\r\nO9\r\nRF10 10 40 20\r\nO12\r\nB200 100 40 30 0 270\r\n"
        "O2\r\nd0 200 300 210 $AAAA\r\nT1\r\nO14\r\nE400 200 50 20\r\nF400 200\r\n"
        " Yi\\ stays a comment\r\n";
    std::vector<uint8_t> stored;
    std::string error;
    ASSERT_TRUE(ScrambleFileBytes({plain.begin(), plain.end()}, ScrambledKind::ScreenFile, stored, error));
    Write("plain.scr", plain);
    Write("scrambled.scr", std::string(stored.begin(), stored.end()));

    Show("plain.scr");
    std::vector<uint8_t> expected = Page0();
    ASSERT_GT(CountInk(), 1000);
    StartMode(16);
    Show("scrambled.scr");
    EXPECT_TRUE(Page0() == expected);
}

// Random files, rich in command letters, digits, blanks and line ends, must
// run to their end without crashing or hanging (keys keep arriving, so "U"
// and endless loops end soon), and leave the reader closed.
TEST_F(ScreenTest, RandomFilesRunToTheEnd) {
    const std::string alphabet = "ABCDEFHIJKLOPQRSTUYZabdfhijlmnrstuvwxyz0123456789 $-+~\r\n\r\n\xD1";
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        StartMode(round % 2 ? 16 : 19);
        host_.randomKeys = true;
        // Random Enter keys end every typed answer; the demonstration mode
        // skips the wait for a hotspot, which a random file need not offer
        // a way out of.
        host_.keyChar = 13;
        Shared().AutoMode = true;
        std::string content;
        size_t size = rng() % 600;
        for (size_t i = 0; i < size; ++i) {
            content += rng() % 16 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256);
        }
        Write("r.scr", content);
        Write("other.scr", content.substr(content.size() / 2));
        Engine().ScreenFileName = "r.scr";
        ShowScreen("");
        EXPECT_EQ(Reader().BytesLeft, 0) << "round " << round;
        EXPECT_EQ(Reader().file, -1) << "round " << round;
        EXPECT_FALSE(Reader().BufferHeld) << "round " << round;
        EXPECT_LE(Engine().ScreenLine.size(), kScreenLineLimit) << "round " << round;
    }
}

}  // namespace
