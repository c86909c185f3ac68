// Effects seen from outside: a wipe paced at 10 ms a step, snapped in the
// player's virtual time while it runs.
#include <gtest/gtest.h>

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
