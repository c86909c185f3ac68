// The hotspot table as the "j" and "y" lines fill it, and the lines a typed
// answer takes. Choosing among the entries is seen from outside, in the
// scenario tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "engine_fixture.h"

namespace {

class HotspotTable : public EngineTest {
protected:
    void RunLines(const std::string& lines) {
        Write("t.scr", " .\r\n" + lines);
        Run("t.scr");
    }
    static const Hotspot& Entry(int i) { return Engine().HotspotTable.at(static_cast<size_t>(i)); }
};

TEST_F(HotspotTable, PointerLineReadsFourCornersAndTheRestAsTarget) {
    RunLines("j10 -20 300 $40 NEXT.SCR\r\n");
    ASSERT_EQ(Engine().HotspotCount, 1);
    EXPECT_EQ(Entry(0).X1, 10);
    EXPECT_EQ(Entry(0).Y1, -20);
    EXPECT_EQ(Entry(0).X2, 300);
    EXPECT_EQ(Entry(0).Y2, 0x40);
    EXPECT_EQ(Entry(0).Target, "NEXT.SCR");
    EXPECT_EQ(Entry(0).Key, 0);
    EXPECT_FALSE(Engine().PointerHidden);
}

TEST_F(HotspotTable, KeyLines) {
    const struct {
        std::string line;
        uint8_t key;
        std::string target;
    } cases[] = {
        {"yAa.scr", 'A', "a.scr"},
        {"y\x1e" "enter.scr", 13, "enter.scr"},  // 30 stands for Enter
        {"y\x1f" "esc.scr", 27, "esc.scr"},      // 31 for Esc
        {"ya lower.scr", 'a', " lower.scr"},     // kept as written
        {"yXTWELVE_CHARS_AND_MORE", 'X', "TWELVE_CHARS"},
    };
    for (const auto& c : cases) {
        StartMode(16);
        RunLines(c.line + "\r\n");
        ASSERT_EQ(Engine().HotspotCount, 1) << c.line;
        EXPECT_EQ(Entry(0).Key, c.key) << c.line;
        EXPECT_EQ(Entry(0).Target, c.target) << c.line;
        // Only a rectangle shows the pointer.
        EXPECT_TRUE(Engine().PointerHidden) << c.line;
    }
}

TEST_F(HotspotTable, PointerTargetIsCutToTwelveCharacters) {
    RunLines("j0 0 9 9 ABCDEFGHIJKLMNOP\r\n");
    EXPECT_EQ(Entry(0).Target, "ABCDEFGHIJKL");
}

TEST_F(HotspotTable, FiftyEntriesAndTheSurplusIgnored) {
    std::string lines;
    for (int i = 0; i < 50; ++i) lines += "yB" + std::to_string(i) + "\r\n";
    RunLines(lines + "yZlast\r\nj0 0 9 9 rect\r\n");
    EXPECT_EQ(Engine().HotspotCount, 50);
    EXPECT_EQ(Entry(49).Target, "49");
    // The surplus rectangle does not show the pointer either.
    EXPECT_TRUE(Engine().PointerHidden);
}

TEST_F(HotspotTable, AnIncludedFileAddsToTheTable) {
    Write("inc.scr", " inc\r\nyBb.scr\r\n");
    RunLines("yAa.scr\r\nI inc.scr\r\nyCc.scr\r\n");
    ASSERT_EQ(Engine().HotspotCount, 3);
    EXPECT_EQ(Entry(0).Target, "a.scr");
    EXPECT_EQ(Entry(1).Target, "b.scr");
    EXPECT_EQ(Entry(2).Target, "c.scr");
}

TEST_F(HotspotTable, EveryScreenStartsWithAnEmptyTable) {
    RunLines("j0 0 9 9 a.scr\r\n");
    ASSERT_EQ(Engine().HotspotCount, 1);
    Write("plain.scr", " plain\r\nP1 1\r\n");
    Run("plain.scr");
    EXPECT_EQ(Engine().HotspotCount, 0);
    EXPECT_TRUE(Engine().PointerHidden);
}

// --- Typed answers ----------------------------------------------------------

class TypedAnswerLines : public HotspotTable {
protected:
    // Enter arrives after the screen's first wait ("D1"), so the answer
    // is empty.
    void AnswerWithEnter() {
        host_.keyChar = 13;
        host_.keyAfterDelays = 1;
    }
};

TEST_F(TypedAnswerLines, FontAndTargetLinesAreNoCommands) {
    AnswerWithEnter();
    RunLines("D1\r\nYi10 10 5 CAT\r\nP1 1\r\nP1 1\r\nP2 2\r\n");
    EXPECT_EQ(Pixel(1, 1), 0);
    EXPECT_EQ(Pixel(2, 2), 15);
    // The font line names no font file, so the answer is drawn in the
    // built-in font.
    EXPECT_EQ(Engine().FontName, "DEFAULT");
    EXPECT_TRUE(Engine().AnswerAsked);
    EXPECT_EQ(Engine().TypedAnswer, "");
    EXPECT_FALSE(Engine().JumpRequested);
}

TEST_F(TypedAnswerLines, AnEmptyExpectedTextNeverBranches) {
    AnswerWithEnter();
    RunLines("D1\r\nYi10 10 5\r\nDEFAULT\r\nnext.scr\r\nYi10 10 5   \r\nDEFAULT\r\nnext.scr\r\n");
    EXPECT_FALSE(Engine().JumpRequested);
}

}  // namespace
