// Waits, tunes, loops, includes and the other control commands, and the
// commands of modules still to come reading exactly their own lines. Waits
// are traced through the host's delays, tunes through its tone calls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/interpreter.h"
#include "engine_fixture.h"

namespace {

using Delays = std::vector<uint32_t>;
// The speaker as heard: each tone the host was asked for, with how long it
// lasted until the next change (the last one, the closing silence, 0).
struct Heard {
    uint32_t hz;
    uint64_t ms;
    bool operator==(const Heard&) const = default;
};
using Tune = std::vector<Heard>;

Tune HeardTones(const std::vector<RecordingHost::ToneEvent>& tones) {
    Tune out;
    for (size_t i = 0; i < tones.size(); ++i) {
        uint64_t next = i + 1 < tones.size() ? tones[i + 1].atMs : tones[i].atMs;
        out.push_back({tones[i].hz, next - tones[i].atMs});
    }
    return out;
}

void PrintTo(const Heard& h, std::ostream* os) { *os << h.hz << " Hz for " << h.ms << " ms"; }

class ControlTest : public EngineTest {
protected:
    void RunLines(const std::string& lines) {
        Write("t.scr", " .\r\n" + lines);
        Run("t.scr");
    }
};

TEST_F(ControlTest, WaitIsASixteenBitCount) {
    RunLines("D250\r\nD40000\r\nD0\r\n");
    EXPECT_EQ(host_.delays, (Delays{250, 40000, 0}));
}

TEST_F(ControlTest, TunePlaysItsTonesAndSwallowsTheNextLine) {
    RunLines("S440 100\r\nS880 50\r\nL0 0 10 10\r\nP3 3\r\n");
    EXPECT_EQ(HeardTones(host_.tones), (Tune{{440, 100}, {880, 50}, {0, 0}}));
    EXPECT_EQ(Pixel(5, 5), 0);   // the line after the tune is lost
    EXPECT_EQ(Pixel(3, 3), 15);  // the one after that runs
}

TEST_F(ControlTest, AnEmptyLineAfterATuneSavesTheCommand) {
    RunLines("S440 100\r\n\r\nP3 3\r\n");
    EXPECT_EQ(HeardTones(host_.tones), (Tune{{440, 100}, {0, 0}}));
    EXPECT_EQ(Pixel(3, 3), 15);
}

TEST_F(ControlTest, ZeroFrequencyIsARest) {
    RunLines("S0 30\r\nS440 10\r\n\r\n");
    EXPECT_EQ(host_.delays, (Delays{30, 10}));
    EXPECT_EQ(HeardTones(host_.tones), (Tune{{440, 10}, {0, 0}}));
}

TEST_F(ControlTest, ATuneLineAtTheVeryEndIsNeverPlayed) {
    RunLines("P1 1\r\nS440 100");
    EXPECT_TRUE(host_.tones.empty());
}

TEST_F(ControlTest, TuneWithoutAnEndSilencesTheSpeaker) {
    RunLines("S440 10\r\nS440 10\r\nS220 10\r\n");
    ASSERT_FALSE(host_.tones.empty());
    EXPECT_EQ(host_.tones.back().hz, 0u);
    EXPECT_EQ(Pc().speaker.hz, 0u);
}

TEST_F(ControlTest, SkipTwoLines) {
    RunLines("Q\r\nP1 1\r\nS440 10\r\nP2 2\r\n");
    EXPECT_EQ(Pixel(1, 1), 0);
    EXPECT_EQ(Pixel(2, 2), 15);
    EXPECT_TRUE(host_.tones.empty());  // the skipped "S" line starts no tune
}

TEST_F(ControlTest, SwitchesAndBarColors) {
    RunLines("A\r\nu\r\na3 4\r\nT7\r\n");
    EXPECT_TRUE(Engine().QuietExit);
    EXPECT_TRUE(Engine().SkipFinalWait);
    EXPECT_EQ(Display().BarColor, 3);
    EXPECT_EQ(Display().BarTextColor, 4);
    EXPECT_EQ(Engine().LineThickness, 7);
}

TEST_F(ControlTest, WaitForEventWaitsUnlessAutomatic) {
    host_.keyAtMs = 1000;
    RunLines("U\r\nP1 1\r\n");
    EXPECT_GE(host_.NowMs(), 1000u);
    EXPECT_EQ(Pixel(1, 1), 15);

    // The automatic demonstration goes straight on.
    StartMode(16);
    Shared().AutoMode = true;
    host_.keyAtMs = 1000;
    RunLines("U\r\nP1 1\r\n");
    EXPECT_LT(host_.NowMs(), 1000u);
    EXPECT_EQ(Pixel(1, 1), 15);
    Shared().AutoMode = false;
}

// The screen's own message shows even where status lines are off, in the
// band along the top; the setting is as before afterwards.
TEST_F(ControlTest, StatusLineShowsAndLeavesStatusAllowedAsItWas) {
    Shared().StatusAllowed = false;
    RunLines("rHello\r\n");
    EXPECT_FALSE(Shared().StatusAllowed);
    EXPECT_EQ(Pixel(600, 2), Display().BarColor);
    EXPECT_EQ(Pixel(600, Display().RomLineHeight), Display().BarColor);
    EXPECT_EQ(Pixel(600, Display().RomLineHeight + 1), 0);
}

TEST_F(ControlTest, ResyncKeepsThePlace) {
    RunLines("D1\r\nb\r\nD2\r\n");
    EXPECT_EQ(host_.delays, (Delays{1, 2}));
}

// --- Loops ---------------------------------------------------------------

TEST_F(ControlTest, CountedLoopRunsTheTextThreeTimesInAll) {
    RunLines("D7\r\nl3\r\nD1\r\n");
    EXPECT_EQ(host_.delays, (Delays{7, 7, 7, 1}));
}

TEST_F(ControlTest, ReplayStartsAtTheFilesSecondByte) {
    // The first byte counts as consumed: "D5" comes back as "5", which does
    // nothing.
    Write("t.scr", "D5\r\nD7\r\nl2\r\n");
    Run("t.scr");
    EXPECT_EQ(host_.delays, (Delays{5, 7, 7}));
}

TEST_F(ControlTest, LoopLineAtTheVeryEndNeverLoops) {
    RunLines("D7\r\nl3\r");
    EXPECT_EQ(host_.delays, (Delays{7}));
}

TEST_F(ControlTest, LinuxLineEndsLoopLikeTheirDosTwin) {
    // The usual place of a loop is the file's last line; with a lone line
    // feed after it the file must still loop as its CR LF twin does.
    const char* twins[][2] = {
        {"D7\r\nl3\r\n", "D7\nl3\n"},
        {"D7\r\nl2\r\nD1\r\n", "D7\nl2\nD1\n"},
        {"D5\r\nD7\r\nl2\r\n", "D5\nD7\nl2\n"},
    };
    for (const auto& twin : twins) {
        RunLines(twin[0]);
        Delays dos = host_.delays;
        host_.delays.clear();
        RunLines(twin[1]);
        EXPECT_EQ(host_.delays, dos) << twin[1];
        host_.delays.clear();
    }
    RunLines("D7\nl3\n");
    EXPECT_EQ(host_.delays, (Delays{7, 7, 7}));
}

TEST_F(ControlTest, EndlessLoopRunsUntilAKey) {
    host_.keyAfterDelays = 4;
    RunLines("D10\r\nl0\r\nD1\r\n");
    EXPECT_EQ(host_.delays, (Delays{10, 10, 10, 10, 1}));
}

TEST_F(ControlTest, AKeyEndsACountedLoopEarly) {
    host_.keyAfterDelays = 3;
    RunLines("D10\r\nl100\r\nD1\r\n");
    EXPECT_EQ(host_.delays, (Delays{10, 10, 10, 1}));
}

TEST_F(ControlTest, KeysTypedBeforeTheLoopDoNotEndIt) {
    // The key arrives before the "l" line is first reached; that line
    // discards it.
    host_.keyAfterDelays = 1;
    RunLines("D10\r\nl3\r\n\r\n");
    EXPECT_EQ(host_.delays, (Delays{10, 10, 10}));
}

// Filler lines that do nothing, exactly `size` bytes, ending in CR LF.
std::string Filler(size_t size) {
    std::string out;
    while (size - out.size() >= 52 + 3) out += " " + std::string(49, '-') + "\r\n";
    std::string last = " " + std::string(size - out.size() - 3, '.') + "\r\n";
    return out + last;
}

TEST_F(ControlTest, LoopInALaterBlockReplaysFromThatBlock) {
    std::string first = "D5\r\n" + Filler(kReadBlockSize - 4);
    ASSERT_EQ(first.size(), static_cast<size_t>(kReadBlockSize));
    Write("t.scr", first + " \r\nD7\r\nl3\r\nD1\r\n");
    Run("t.scr");
    EXPECT_EQ(host_.delays, (Delays{5, 7, 7, 7, 1}));
}

TEST_F(ControlTest, LoopLineSplitByABlockBoundaryEnds) {
    // The "l" is the block's last byte, so the replay (which starts in the
    // next block) never meets the loop line again; it must still end.
    std::string first = Filler(kReadBlockSize - 1) + "l";
    ASSERT_EQ(first.size(), static_cast<size_t>(kReadBlockSize));
    Write("t.scr", first + "3\r\nD7\r\nD8\r\n");
    Run("t.scr");
    EXPECT_EQ(host_.delays, (Delays{7, 8}));
    EXPECT_EQ(Reader().BytesLeft, 0);
}

TEST_F(ControlTest, LoopOnTheFirstLineEnds) {
    // The replay starts inside the loop line itself and runs into text the
    // buffer holds beyond it; it must not go round for ever.
    Write("t.scr", "l3\nD4\nX");
    Run("t.scr");
    EXPECT_EQ(host_.delays, (Delays{4}));
}

// --- Includes and jumps ---------------------------------------------------

TEST_F(ControlTest, IncludeRunsTheFileThenTheRestOfTheIncludingOne) {
    Write("a.scr", " a\r\nD1\r\nI b.scr\r\nD3\r\n");
    Write("b.scr", " b\r\nD2\r\n");
    Run("a.scr");
    EXPECT_EQ(host_.delays, (Delays{1, 2, 3}));
    EXPECT_EQ(Engine().ScreenFileName, "a.scr");
}

TEST_F(ControlTest, NestedIncludesReturnToEachFile) {
    Write("a.scr", " a\r\nD1\r\nI B.SCR\r\nD5\r\n");
    Write("b.scr", " b\r\nD2\r\nI c.scr\r\nD4\r\n");
    Write("c.scr", " c\r\nD3\r\n");
    Run("a.scr");
    EXPECT_EQ(host_.delays, (Delays{1, 2, 3, 4, 5}));
}

TEST_F(ControlTest, SelfIncludeEndsWhenTheStackIsFull) {
    Write("self.scr", " s\r\nD1\r\nI self.scr\r\nD2\r\n");
    Run("self.scr");
    Delays expected(kIncludeDepth + 1, 1);
    expected.insert(expected.end(), kIncludeDepth + 1, 2);
    EXPECT_EQ(host_.delays, expected);
}

TEST_F(ControlTest, MissingIncludeContributesNothing) {
    Write("a.scr", " a\r\nD1\r\nI nothere.scr\r\nD2\r\n");
    Run("a.scr");
    EXPECT_EQ(host_.delays, (Delays{1, 2}));
}

TEST_F(ControlTest, LoopAfterAnIncludeReplaysFromWhereReadingResumed) {
    // Coming back from an include refills the buffer from the line after
    // "I", so the replay cannot reach back before it.
    Write("a.scr", " a\r\nD1\r\nI b.scr\r\nD3\r\nl2\r\nD4\r\n");
    Write("b.scr", " b\r\nD2\r\n");
    Run("a.scr");
    EXPECT_EQ(host_.delays, (Delays{1, 2, 3, 3, 4}));
}

TEST_F(ControlTest, IncludeMetDuringAReplayRunsAndResumesAfterTheLoop) {
    // The first line skips the two after it; the replay starts at its second
    // byte and so meets an include that the first pass never saw.
    Write("a.scr", "QI b.scr\r\nD1\r\nD2\r\nl2\r\nD3\r\n");
    Write("b.scr", " b\r\nD9\r\n");
    Run("a.scr");
    EXPECT_EQ(host_.delays, (Delays{9, 3}));
}

TEST_F(ControlTest, JumpLetsTheRestOfTheFileRun) {
    RunLines("P1 1\r\nJ next.scr\r\nP2 2\r\n");
    EXPECT_TRUE(Engine().JumpRequested);
    EXPECT_EQ(Engine().ScreenFileName, "next.scr");
    EXPECT_EQ(Pixel(2, 2), 15);
}

TEST_F(ControlTest, JumpBeforeAnIncludeEndsTheScreen) {
    // The screen ends at the include, which has already put its own file
    // name where the jump target was: that file is the next screen.
    Write("a.scr", " a\r\nJ c.scr\r\nD1\r\nI b.scr\r\nD3\r\n");
    Write("b.scr", " b\r\nD2\r\n");
    Run("a.scr");
    EXPECT_EQ(host_.delays, (Delays{1}));
    EXPECT_TRUE(Engine().JumpRequested);
    EXPECT_EQ(Engine().ScreenFileName, "b.scr");
}

// --- Commands of modules still to come read their own lines ----------------

TEST_F(ControlTest, LaterCommandsConsumeTheirLines) {
    const struct {
        const char* name;
        std::string lines;
    } cases[] = {
        {"ti text line", "ti10 10 DEFAULT\r\nP1 1\r\n"},
        {"tl text line", "tl10 10 DEFAULT\r\nP1 1\r\n"},
        {"tv file line", "tv0 0 99 99 DEFAULT\r\nP1 1\r\n"},
        {"te block", "te0 0 DEFAULT\r\nP1 1\r\n\r\nP1 1\r\n~\r\n"},
        {"KA path", "KA0 0 10 10 5 -1\r\nP1 1\r\n20 20\r\n\r\n"},
    };
    for (const auto& c : cases) {
        StartMode(16);
        RunLines(c.lines + "P2 2\r\n");
        EXPECT_EQ(Pixel(1, 1), 0) << c.name;
        EXPECT_EQ(Pixel(2, 2), 15) << c.name;
    }
}

TEST_F(ControlTest, ConsumedLinesStartingWithSAreNoTune) {
    for (const char* lines : {"ti10 10 DEFAULT\r\nSale 50 percent\r\nP2 2\r\n",
                              "D1\r\nY10 10 5 A\r\nF\r\nSTOP\r\nP2 2\r\n"}) {
        StartMode(16);
        host_.keyChar = 13;  // Enter, after the wait, ends the typed answer
        host_.keyAfterDelays = 1;
        RunLines(lines);
        EXPECT_TRUE(host_.tones.empty()) << lines;
        EXPECT_EQ(Pixel(2, 2), 15) << lines;
    }
}

TEST_F(ControlTest, SingleLineLaterCommandsTakeOnlyTheirLine) {
    RunLines("H PIC.PCX 10 20\r\nP1 1\r\ns GAME.EXE\r\nP2 2\r\nmo6\r\nP3 3\r\nwv5\r\nP4 4\r\n");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Pixel(i, i), 15) << i;
}

TEST_F(ControlTest, LiveTextPrintingSwitch) {
    RunLines("tn\r\n");
    EXPECT_FALSE(Engine().LiveTextPrintable);
    RunLines("tn\r\ntp\r\n");
    EXPECT_TRUE(Engine().LiveTextPrintable);
}

TEST_F(ControlTest, UnknownAndBlankLinesDoNothing) {
    RunLines(" L0 0 99 99\r\n#P1 1\r\n9\r\n\r\n\x01\xFF\r\nP2 2\r\n");
    EXPECT_EQ(CountInk(), 1);
}

}  // namespace
