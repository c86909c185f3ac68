// Paging through a presentation with the menu bar, seen from outside: the
// real player headless, a script of keys and clicks, and its snapshots, on
// a 16-colour EGA screen and on the two-colour CGA and Hercules screens.
#include <gtest/gtest.h>

#include <string>

#include "scenario/player_scenario.h"

namespace {

// A screen filled with `color` that then waits for a key or click ("U"), so
// a script can tell a screen drawn again (waiting, no bar yet) from a menu
// bar over a screen left as it was.
std::string WaitingScreen(int color) {
    return "O" + std::to_string(color) + "\r\nRF0 0 1023 767\r\nU\r\n";
}

struct Screen {
    const char* adapter;
    int width, height, barTop;
    int colors;  // the screens' fill colours can be told apart when above 2
};

const Screen kScreens[] = {
    {"svga", 640, 350, 334, 16},      // mode 16, lines 15 high
    {"cga", 640, 200, 187, 2},        // mode 6, lines 10 high: the bar 2 higher
    {"hercules", 720, 348, 335, 2},   // mode 11
};

class Navigation : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const int colors[] = {1, 2, 4};
        std::string list;
        for (int i = 0; i < 3; ++i) {
            std::string name = "s" + std::to_string(i + 1) + ".scr";
            // Black screens on two colours, where the bar is white on black.
            dir_.Write(name, WaitingScreen(GetParam().colors > 2 ? colors[i] : 0));
            list += name + "\r\n";
        }
        dir_.Write("kalder.cfg", list);
    }

    RunResult Run(const std::string& script) {
        return RunPlayer(dir_, script, {}, {"--adapter", GetParam().adapter});
    }
    PngImage Snap(const std::string& name) { return Snapshot(dir_, name); }

    int ItemWidth() const { return GetParam().width / 8; }
    int MaxY() const { return GetParam().height - 1; }
    // The bar's white: its frame's bottom-left corner.
    int Bar(const PngImage& p) const { return IndexAt(p, 0, MaxY()); }
    // The frame's left edge and a separator, which labels never reach (in
    // the Hercules mode the 14-pixel glyphs stand out of the 10-pixel bar).
    bool BarShown(const PngImage& p) const {
        const Screen& s = GetParam();
        for (int y = s.barTop; y <= MaxY(); ++y) {
            if (IndexAt(p, 0, y) != Bar(p) || IndexAt(p, 7 * ItemWidth(), y) != Bar(p)) return false;
        }
        return IndexAt(p, 1, s.barTop + 2) != Bar(p);
    }
    // The one item whose face is white, or 0 (none) or -1 (several).
    int Highlighted(const PngImage& p) const {
        int found = 0;
        for (int i = 1; i <= 8; ++i) {
            if (IndexAt(p, (i - 1) * ItemWidth() + 2, GetParam().barTop + 2) == Bar(p)) found = found ? -1 : i;
        }
        return found;
    }
    // The same picture above the bar and its labels.
    bool SameScreen(const PngImage& a, const PngImage& b) const {
        for (int y = 0; y < GetParam().barTop - 4; ++y) {
            for (int x = 0; x < GetParam().width; ++x) {
                if (IndexAt(a, x, y) != IndexAt(b, x, y)) return false;
            }
        }
        return true;
    }

    TempDir dir_;
};

TEST_P(Navigation, TheBarIsDrawnOverTheScreenWithNextHighlighted) {
    const Screen& s = GetParam();
    RunResult r = Run("key Space\nsnap bar.png\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage p = Snap("bar.png");
    ASSERT_TRUE(BarShown(p));
    EXPECT_EQ(Highlighted(p), 3);
    for (int y = s.barTop; y <= MaxY(); ++y) {
        EXPECT_EQ(IndexAt(p, s.width - 1, y), Bar(p)) << "right edge, row " << y;
        for (int i = 1; i < 8; ++i) EXPECT_EQ(IndexAt(p, i * ItemWidth(), y), Bar(p)) << "separator " << i;
    }
    EXPECT_NE(IndexAt(p, 5, s.barTop - 1), Bar(p)) << "the bar reaches above its top";
    // Some label ink in every item: white on black, black on the highlight.
    for (int i = 1; i <= 8; ++i) {
        int ink = 0;
        for (int y = s.barTop + 2; y <= MaxY() - 2; ++y) {
            for (int x = (i - 1) * ItemWidth() + 3; x <= i * ItemWidth() - 4; ++x) {
                ink += (IndexAt(p, x, y) == Bar(p)) != (i == 3);
            }
        }
        EXPECT_GT(ink, 10) << "no label on item " << i;
    }
}

// Back on the first screen and Next on the last show the same screen again
// (it waits anew: no bar yet); Enter takes the highlighted command.
TEST_P(Navigation, BackOnTheFirstAndNextOnTheLastShowThatScreenAgain) {
    RunResult r = Run(
        "key Space\n"
        "key b\nsnap back.png\nkey Space\nsnap back_bar.png\n"
        "key N\nkey Space\n"
        "key Right\nkey Left\nkey Enter\nsnap three.png\nkey Space\n"
        "key n\nsnap again.png\nkey Space\nsnap again_bar.png\n"
        "key q\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(BarShown(Snap("back.png")));
    EXPECT_EQ(Highlighted(Snap("back_bar.png")), 2);
    EXPECT_FALSE(BarShown(Snap("three.png")));
    EXPECT_FALSE(BarShown(Snap("again.png")));
    EXPECT_EQ(Highlighted(Snap("again_bar.png")), 3);
    if (GetParam().colors > 2) {
        EXPECT_EQ(IndexAt(Snap("back.png"), 100, 100), 1);
        EXPECT_EQ(IndexAt(Snap("three.png"), 100, 100), 4);
        EXPECT_EQ(IndexAt(Snap("again.png"), 100, 100), 4);
    }
    EXPECT_EQ(dir_.Read("resume"), "3\r\n");
}

// Help shows its box and, closed, leaves the screen as it was: the screen
// is not drawn again and the bar comes back with Help highlighted. The Up
// arrow, whose code is that of H, does not open it.
TEST_P(Navigation, HelpLeavesTheScreenAsItWasAndUpDoesNotOpenIt) {
    RunResult r = Run(
        "key Space\nsnap before.png\n"
        "key Up\nsnap up.png\n"
        "key h\nsnap help.png\nkey x\nsnap after.png\n"
        "key Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage before = Snap("before.png"), up = Snap("up.png"), help = Snap("help.png"), after = Snap("after.png");
    EXPECT_TRUE(SameScreen(before, up)) << "Up changed the screen";
    EXPECT_EQ(Highlighted(up), 3);
    EXPECT_FALSE(SameScreen(before, help)) << "no help box";
    EXPECT_TRUE(BarShown(after)) << "the screen was drawn again after Help";
    EXPECT_TRUE(SameScreen(before, after));
    EXPECT_EQ(Highlighted(after), 1);
}

// Esc and the right button ask "Quit? (y/n)"; N puts the box away, draws
// the screen again and highlights Quit; Y ends the player.
TEST_P(Navigation, EscAndTheRightButtonAskToQuit) {
    RunResult r = Run(
        "key Space\nsnap before.png\n"
        "key Esc\nsnap asked.png\nkey n\nsnap redrawn.png\nkey Space\nsnap quit_lit.png\n"
        "click right\nwait 100\nsnap asked_again.png\nkey x\nkey Y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(SameScreen(Snap("before.png"), Snap("asked.png"))) << "no quit box";
    EXPECT_FALSE(BarShown(Snap("redrawn.png"))) << "N did not draw the screen again";
    EXPECT_EQ(Highlighted(Snap("quit_lit.png")), 8);
    EXPECT_TRUE(SameScreen(Snap("asked.png"), Snap("asked_again.png")));
    EXPECT_NE(r.out.find("KALDER"), std::string::npos);
    EXPECT_EQ(dir_.Read("resume"), "1\r\n");
}

// The pointer's column moves the highlight even at the top of the screen,
// and a left click there chooses that column's command.
TEST_P(Navigation, ThePointersColumnChoosesAtTheTopOfTheScreen) {
    const int w = ItemWidth();
    RunResult r = Run(
        "key Space\n"
        "mouse " + std::to_string(5 * w + 3) + " 0\nsnap sixth.png\n"
        "mouse " + std::to_string(7 * w + 3) + " 0\nsnap eighth.png\n"
        "mouse " + std::to_string(w + w / 2) + " 0\nclick left\nwait 100\nsnap back.png\nkey Space\n"
        "key Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Highlighted(Snap("sixth.png")), 6);
    EXPECT_EQ(Highlighted(Snap("eighth.png")), 8);
    EXPECT_FALSE(BarShown(Snap("back.png"))) << "the click did not choose Back";
}

INSTANTIATE_TEST_SUITE_P(Adapters, Navigation, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.adapter); });

TEST(NavigationEnd, QuittingOnTheSeventhScreenResumesThere) {
    TempDir dir;
    std::string list;
    for (int i = 1; i <= 9; ++i) {
        std::string name = "p" + std::to_string(i) + ".scr";
        dir.Write(name, FillScreen(i));
        list += name + "\r\n";
    }
    dir.Write("kalder.cfg", list);
    std::string script;
    for (int i = 0; i < 6; ++i) script += "key n\n";
    script += "snap seven.png\nkey q\nkey y\n";
    RunResult r = RunPlayer(dir, script, {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(IndexAt(Snapshot(dir, "seven.png"), 320, 175), 7);
    EXPECT_EQ(dir.Read("resume"), "7\r\n");
}

// A screen's "r" puts its text in the status bar along the top.
TEST(NavigationEnd, AScreensStatusMessageShowsAlongTheTop) {
    TempDir dir;
    dir.Write("r.scr", FillScreen(1) + "rHello there\r\n");
    dir.Write("kalder.cfg", "r.scr\r\n");
    RunResult r = RunPlayer(dir, "snap status.png\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage p = Snapshot(dir, "status.png");
    EXPECT_EQ(IndexAt(p, 0, 0), 15);
    EXPECT_EQ(IndexAt(p, 600, 15), 15) << "the band is 16 rows deep in a mode of 15-pixel lines";
    EXPECT_EQ(IndexAt(p, 600, 16), 1);
    int ink = 0;
    for (int y = 1; y < 15; ++y) {
        for (int x = 4; x < 4 + 11 * 8; ++x) ink += IndexAt(p, x, y) == 0;
    }
    EXPECT_GT(ink, 40) << "no text in the band";
}

// The band under a screen's message belongs to that screen and to the mode
// it was saved in: a box closed later (Help here) must never paste it back
// over another screen, however that screen came (the menu bar, a key
// hotspot, a "J" jump, a typed answer), nor in another mode of the same
// screen, where its bytes mean other pixels. Every case ends on a screen
// whose top rows are green (colour 2).
TEST(NavigationEnd, AStatusBandNeverOutlivesItsScreenOrItsMode) {
    const std::string message = "rHello there\r\n";
    const std::string green = FillScreen(2);
    const std::string greenVga = "O2\r\nRF0 0 639 479\r\n";
    const struct {
        const char* name;
        std::string first;  // the listed screen; b.scr is green
        std::string keys;   // before Help
    } cases[] = {
        {"Next in the menu bar", FillScreen(4) + message, "key n\n"},
        {"a key hotspot", FillScreen(4) + message + "yXb.scr\r\n", "key x\n"},
        {"a J line", FillScreen(4) + message + "J b.scr\r\n", ""},
        {"a typed answer", FillScreen(4) + message + "Yi320 100 20 YES\r\nDEFAULT\r\nb.scr\r\n",
         "type yes\nkey Enter\n"},
        {"from mode 16 to mode 25", FillScreen(4) + message + "m25\r\n" + greenVga, ""},
        {"from mode 19 to mode 18", "m19\r\nO4\r\nRF0 0 319 199\r\n" + message + "m18\r\n" + greenVga, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("a.scr", c.first);
        dir.Write("b.scr", green);
        dir.Write("kalder.cfg", "a.scr\r\nb.scr\r\n");
        RunResult r = RunPlayer(dir, c.keys + "key h\nkey x\nsnap after.png\nkey Esc\nkey y\n", {});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        PngImage p = Snapshot(dir, "after.png");
        EXPECT_EQ(p.width, 640);
        // Down to below the deepest band (17 rows, in the 640 x 480 modes).
        int wrong = 0;
        std::string first;
        for (int y = 0; y <= 20 && p.width > 0; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (IndexAt(p, x, y) == 2) continue;
                if (wrong++ == 0) first = std::to_string(IndexAt(p, x, y)) + " at " + std::to_string(x) + ", " + std::to_string(y);
            }
        }
        EXPECT_EQ(wrong, 0) << "first: " << first;
    }
}

}  // namespace
