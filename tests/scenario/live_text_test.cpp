// A Live Text window on a screen, seen from outside: the player draws it,
// pages it with keys, and goes on with the screen file after Esc.
#include <gtest/gtest.h>

#include <string>

#include "machine/scramble.h"
#include "scenario/player_scenario.h"

namespace {

std::string Story() {
    std::string text;
    for (int n = 1; n <= 300; ++n) text += "Row " + std::to_string(n) + " of the story, told plainly.\r\n";
    return text;
}

// Pixels of `color` inside the window (100, 50)-(540, 250).
int InWindow(const PngImage& image, int color) {
    int count = 0;
    for (int y = 50; y <= 250; ++y) {
        for (int x = 100; x <= 540; ++x) count += IndexAt(image, x, y) == color;
    }
    return count;
}

bool SameWindow(const PngImage& a, const PngImage& b) {
    for (int y = 50; y <= 250; ++y) {
        for (int x = 100; x <= 540; ++x) {
            if (IndexAt(a, x, y) != IndexAt(b, x, y)) return false;
        }
    }
    return true;
}

// a.scr: blue, a black window with yellow text, then a red band at the
// bottom drawn only once the window is left.
void WriteScreen(const TempDir& dir, const std::string& file) {
    dir.Write("a.scr", FillScreen(1) + "O0\r\nRF100 50 540 250\r\nO14\r\ntv100 50 540 250 DEFAULT\r\n10 " + file +
                           "\r\nO4\r\nRF0 330 639 349\r\nU\r\n");
}

TEST(LiveText, PagedWithKeysThenTheScreenGoesOn) {
    TempDir dir;
    dir.Write("STORY.TXT", Story());
    WriteScreen(dir, "STORY.TXT");
    RunResult r = RunPlayer(dir,
                            "snap first.png\nkey PgDn\nsnap paged.png\nkey End\nsnap end.png\nkey Esc\n"
                            "snap left.png\nkey x\nkey Esc\n",
                            {"a.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PngImage first = Snapshot(dir, "first.png"), paged = Snapshot(dir, "paged.png"),
                   end = Snapshot(dir, "end.png"), left = Snapshot(dir, "left.png");
    // While the window is open the screen file waits: no red band yet, and
    // the help line covers the top of the screen.
    EXPECT_GT(InWindow(first, 14), 1000);
    EXPECT_EQ(IndexAt(first, 320, 340), 1);
    EXPECT_NE(IndexAt(first, 2, 2), 1);
    EXPECT_FALSE(SameWindow(first, paged));
    EXPECT_FALSE(SameWindow(paged, end));
    // After Esc: the last page stays, the help line is gone, the screen
    // went on.
    EXPECT_TRUE(SameWindow(end, left));
    EXPECT_EQ(IndexAt(left, 2, 2), 1);
    EXPECT_EQ(IndexAt(left, 320, 340), 4);
}

TEST(LiveText, AScrambledFileLooksLikeThePlainOne) {
    std::string scrambled = "\xD1\xD3";
    for (char c : Story()) scrambled += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    PngImage pages[2];
    for (int k = 0; k < 2; ++k) {
        TempDir dir;
        dir.Write("STORY.TXT", k == 0 ? Story() : scrambled);
        WriteScreen(dir, "story.txt");  // found whatever the case
        RunResult r = RunPlayer(dir, "key PgDn\nsnap out.png\nkey Esc\nkey x\nkey Esc\n", {"a.scr"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        pages[k] = Snapshot(dir, "out.png");
    }
    EXPECT_GT(InWindow(pages[0], 14), 1000);
    EXPECT_TRUE(SameWindow(pages[0], pages[1]));
}

// The phrase typed key by key or with one `type` step: the search box takes
// one key at a time, throwing away any that were waiting, and both ways
// must find the same row.
TEST(LiveText, SSearchesAndShowsTheHitHighlighted) {
    PngImage hits[2];
    const char* typing[] = {"key 1\nkey 5\nkey 0\n", "type 150\n"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(typing[k]);
        TempDir dir;
        dir.Write("STORY.TXT", Story());
        WriteScreen(dir, "STORY.TXT");
        RunResult r = RunPlayer(dir,
                                std::string("snap first.png\nkey s\n") + typing[k] +
                                    "key Enter\nsnap hit.png\nkey Esc\nsnap after.png\nkey Esc\nkey x\nkey Esc\n",
                                {"a.scr"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const PngImage first = Snapshot(dir, "first.png"), after = Snapshot(dir, "after.png");
        hits[k] = Snapshot(dir, "hit.png");
        EXPECT_EQ(InWindow(first, 7), 0);
        // One row on the grey highlight, in black.
        EXPECT_GT(InWindow(hits[k], 7), 2000);
        EXPECT_FALSE(SameWindow(first, hits[k]));
        // Esc at the hit keeps its page, drawn plain.
        EXPECT_EQ(InWindow(after, 7), 0);
        EXPECT_GT(InWindow(after, 14), 1000);
        EXPECT_FALSE(SameWindow(first, after));
    }
    EXPECT_TRUE(SameWindow(hits[0], hits[1]));
}

// The mouse scrolls by its motion, as a viewer moves it: down, then up
// while still in the lower half of the screen, then sideways.
TEST(LiveText, TheMouseScrollsByWhichWayItMovesNotWhereItIs) {
    TempDir dir;
    dir.Write("STORY.TXT", Story());
    WriteScreen(dir, "STORY.TXT");
    RunResult r = RunPlayer(dir,
                            "key PgDn\nsnap start.png\nmouse 320 330\nsnap down.png\nmouse 320 300\n"
                            "snap up.png\nmouse 420 300\nsnap aside.png\nkey Esc\nkey x\nkey Esc\n",
                            {"a.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PngImage start = Snapshot(dir, "start.png"), down = Snapshot(dir, "down.png"),
                   up = Snapshot(dir, "up.png"), aside = Snapshot(dir, "aside.png");
    EXPECT_GT(InWindow(start, 14), 1000);
    EXPECT_FALSE(SameWindow(start, down));
    EXPECT_TRUE(SameWindow(start, up)) << "moving up in the lower half scrolls up";
    EXPECT_TRUE(SameWindow(up, aside)) << "moving sideways scrolls nothing";
}

TEST(LiveText, AMissingFileLeavesTheScreenGoingOn) {
    TempDir dir;
    WriteScreen(dir, "NONE.TXT");
    RunResult r = RunPlayer(dir, "snap out.png\nkey x\nkey Esc\n", {"a.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PngImage out = Snapshot(dir, "out.png");
    EXPECT_EQ(InWindow(out, 14), 0);
    EXPECT_EQ(IndexAt(out, 320, 340), 4);
}

}  // namespace
