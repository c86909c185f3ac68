// Effects seen from outside: a wipe paced at 10 ms a step, snapped in the
// player's virtual time while it runs, and the example presentation's
// effects screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scenario/player_scenario.h"

namespace {

// How many columns from the left are covered by `color` from the top row to
// the bottom one; -1 when a column beyond them shows the colour too (the
// wipe left a gap or ran ahead of its edge).
int CoveredFromLeft(const PngImage& image, int color) {
    auto covered = [&](int x) {
        for (int y = 0; y < image.height; ++y) {
            if (IndexAt(image, x, y) != color) return false;
        }
        return true;
    };
    int edge = 0;
    while (edge < image.width && covered(edge)) ++edge;
    for (int x = edge; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if (IndexAt(image, x, y) == color) return -1;
        }
    }
    return edge;
}

std::string DemoFile(const std::string& name) {
    std::ifstream in(std::string(KALDER_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Effects, AWipeAdvancesAtItsOwnPaceInVirtualTime) {
    // 640 x 350: bars 4 pixels apart, 160 steps of 10 ms. Snapshots 200 ms
    // apart find the edge 20 steps, 80 columns, further on each time.
    TempDir dir;
    dir.Write("w.scr", "O4\r\nww10\r\n");
    const std::string script =
        "wait 100\nsnap 1.png\nwait 150\nsnap 2.png\nwait 150\nsnap 3.png\n"
        "wait 2000\nsnap 4.png\nkey Esc\n";
    RunResult r = RunPlayer(dir, script, {"w.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int edges[4];
    for (int i = 0; i < 4; ++i) edges[i] = CoveredFromLeft(Snapshot(dir, std::to_string(i + 1) + ".png"), 4);
    const std::string seen = std::to_string(edges[0]) + " " + std::to_string(edges[1]) + " " +
                             std::to_string(edges[2]) + " " + std::to_string(edges[3]);
    EXPECT_GT(edges[0], 0) << seen;
    EXPECT_EQ(edges[1] - edges[0], 80) << seen;
    EXPECT_EQ(edges[2] - edges[1], 80) << seen;
    EXPECT_EQ(edges[3], 640) << seen;
}

TEST(Effects, TheDemoScreenShowsEveryBlockEffect) {
    // The demo's effects screen draws a picture at 20..99 x 70..129 and
    // works on it; 7.3 s in, its blocks are done and it pauses before the
    // wipes. Then it wipes, keeps the last wipe for its next screen and
    // ends there, under the menu bar.
    TempDir dir;
    for (const char* name : {"effects.scr", "fade.scr", "BIG20.KGL"}) {
        std::string bytes = DemoFile(name);
        ASSERT_FALSE(bytes.empty()) << name;
        dir.Write(name, bytes);
    }
    dir.Write("kalder.cfg", "effects.scr\r\n");
    RunResult r = RunPlayer(dir, "wait 7250\nsnap blocks.png\nwait 20000\nsnap end.png\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PngImage shown = Snapshot(dir, "blocks.png");
    ASSERT_EQ(shown.width, 640);
    auto picture = [&](int x, int y) { return IndexAt(shown, 20 + x, 70 + y); };
    int wrong = 0;
    auto expect = [&](const char* what, int x, int y, int got, int want) {
        if (got == want || ++wrong > 5) return;
        ADD_FAILURE() << what << " at (" << x << "," << y << "): " << got << " not " << want;
    };
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const int p = picture(x, y);
            expect("copy", x, y, IndexAt(shown, 120 + x, 70 + y), p);
            expect("see-through copy", x, y, IndexAt(shown, 220 + x, 70 + y), p == 4 ? 2 : p);
            expect("mirror", x, y, IndexAt(shown, 420 + x, 70 + y), picture(79 - x, y));
            for (int k = 0; k < 4; ++k) {
                expect("zoom", 2 * x + k % 2, 2 * y + k / 2, IndexAt(shown, 20 + 2 * x + k % 2, 170 + 2 * y + k / 2), p);
            }
        }
    }
    EXPECT_EQ(IndexAt(shown, 62, 99), 14);          // the picture itself
    EXPECT_EQ(IndexAt(shown, 360, 100), 1);         // moved away
    EXPECT_EQ(IndexAt(shown, 560, 100), 5);         // to here
    EXPECT_EQ(IndexAt(shown, 250, 190), 1);         // the ball rolled away
    EXPECT_EQ(IndexAt(shown, 612, 190), 14);        // to the end of its path
    EXPECT_EQ(IndexAt(shown, 611, 179), 9);         // a see-through corner on a stripe

    // The last screen: yellow words on blue.
    const PngImage end = Snapshot(dir, "end.png");
    int yellow = 0;
    for (int y = 140; y < 180; ++y)
        for (int x = 0; x < end.width; ++x) yellow += IndexAt(end, x, y) == 14;
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(IndexAt(end, 5, 5), 1);
}
