// Hotspots and typed answers seen from outside: a screen offers choices, the
// script makes one, and the chosen screen (a colour of its own, waiting for
// a key) shows in the snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "scenario/player_scenario.h"

namespace {

// Targets t1.scr .. t5.scr fill the screen with their number as colour and
// wait for a key, so that the script can take a snapshot of them.
void WriteTargets(const TempDir& dir) {
    for (int i = 1; i <= 5; ++i) dir.Write("t" + std::to_string(i) + ".scr", FillScreen(i) + "U\r\n");
}

// Runs a.scr (in colour 8 under its hotspot lines) in single-screen mode,
// takes a snapshot after `script`, and returns the colour in the top-left
// corner: the chosen target's number, or 8 when nothing was chosen.
int Chosen(const std::string& lines, const std::string& script, std::vector<std::string> options = {}) {
    TempDir dir;
    WriteTargets(dir);
    dir.Write("a.scr", FillScreen(8) + lines);
    // The wait lets a click's release pass before the snapshot.
    RunResult r = RunPlayer(dir, script + "wait 200\nsnap out.png\nkey Esc\nkey Esc\n", {"a.scr"}, options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return IndexAt(Snapshot(dir, "out.png"), 2, 2);
}

TEST(Hotspots, ChoicesAmongKeysAndRectangles) {
    const std::string enter = "y\x1et2.scr\r\n", esc = "y\x1ft3.scr\r\n";
    const struct {
        const char* name;
        std::string lines, script;
        int chosen;
    } cases[] = {
        {"code 30 by Enter", enter + esc, "key Enter\n", 2},
        {"code 30 by a left click anywhere", enter + esc, "mouse 5 5\nclick left\n", 2},
        {"code 31 by Esc", enter + esc, "key Esc\n", 3},
        {"code 31 by a right click anywhere", enter + esc, "mouse 600 300\nclick right\n", 3},
        // Up's scan code is 72, the character code of H.
        {"an arrow key never chooses", "yHt4.scr\r\n" + enter, "key Up\nkey Enter\n", 2},
        {"a letter key in either case", "yHt4.scr\r\n" + enter, "key h\n", 4},
        {"a lower-case key hotspot never", "yht4.scr\r\n" + enter, "key h\nkey H\nkey Enter\n", 2},
        {"overlap: the later rectangle", "j0 0 639 349 t2.scr\r\nj300 150 340 200 t4.scr\r\n",
         "mouse 320 175\nclick left\n", 4},
        {"overlap: outside the later one", "j0 0 639 349 t2.scr\r\nj300 150 340 200 t4.scr\r\n",
         "mouse 10 10\nclick left\n", 2},
        {"Enter inside a rectangle", "j300 150 340 200 t4.scr\r\n" + esc, "mouse 310 160\nkey Enter\n", 4},
        {"right click inside a rectangle", "j300 150 340 200 t4.scr\r\n", "mouse 310 160\nclick right\n", 4},
        {"a click outside every rectangle", "j300 150 340 200 t4.scr\r\n" + esc,
         "mouse 10 10\nclick left\nwait 200\nkey Esc\n", 3},
        {"hotspots before a J line", "J t5.scr\r\nj0 0 639 349 t2.scr\r\n", "click left\n", 2},
        {"a J line alone", "J t5.scr\r\n", "", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(Chosen(c.lines, c.script), c.chosen) << c.name;
}

TEST(Hotspots, TheFiftyFirstLineIsIgnored) {
    std::string lines;
    for (int i = 0; i < 50; ++i) lines += "yBt2.scr\r\n";
    EXPECT_EQ(Chosen(lines + "yAt4.scr\r\n", "key a\nkey b\n"), 2);
}

TEST(Hotspots, KeypadAndArrowsMoveThePointerWithoutAMouse) {
    // The pointer starts at the centre (319, 174), one pixel left of the
    // rectangle; Enter there chooses nothing until Right has moved it.
    const std::string lines = "j320 0 639 349 t4.scr\r\ny\x1ft3.scr\r\n";
    EXPECT_EQ(Chosen(lines, "key Right\nkey Enter\n", {"--no-mouse"}), 4);
    EXPECT_EQ(Chosen(lines, "key Enter\nkey Esc\n", {"--no-mouse"}), 3);
    EXPECT_EQ(Chosen("j330 0 639 349 t4.scr\r\ny\x1ft3.scr\r\n", "key 6\nkey Enter\n", {"--no-mouse"}), 4);
}

// Without a mouse the pointer is drawn into the picture: a screen with only
// key hotspots shows none, a rectangle shows it at the centre, and moving it
// leaves the picture under its old place as it was.
TEST(Hotspots, DrawnPointerShowsOnlyWithRectanglesAndLeavesNoTrace) {
    TempDir dir;
    WriteTargets(dir);
    // Stripes, so a trace in any colour shows.
    std::string picture = FillScreen(1);
    for (int x = 0; x < 640; x += 3) picture += "O" + std::to_string(2 + x % 5) + "\r\nL" + std::to_string(x) + " 0 " + std::to_string(x) + " 349\r\n";
    dir.Write("keys.scr", picture + "y\x1ft3.scr\r\n");
    dir.Write("rect.scr", picture + "j0 0 9 9 t2.scr\r\ny\x1ft3.scr\r\n");
    dir.Write("plain.scr", picture + "U\r\n");
    RunResult r = RunPlayer(dir, "snap plain.png\nkey Esc\nkey Esc\n", {"plain.scr"}, {"--no-mouse"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = RunPlayer(dir, "snap keys.png\nkey Esc\nkey Esc\n", {"keys.scr"}, {"--no-mouse"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = RunPlayer(dir, "snap centre.png\nkey 6\nkey 6\nkey 2\nsnap moved.png\nkey Esc\nkey Esc\n", {"rect.scr"},
                  {"--no-mouse"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage plain = Snapshot(dir, "plain.png"), keys = Snapshot(dir, "keys.png");
    PngImage centre = Snapshot(dir, "centre.png"), moved = Snapshot(dir, "moved.png");
    int differentKeys = 0, differentCentre = 0, strayMoved = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            int p = IndexAt(plain, x, y);
            differentKeys += IndexAt(keys, x, y) != p;
            differentCentre += IndexAt(centre, x, y) != p;
            // The arrow now lies at (319 + 24, 174 + 8), 12 x 16 at most.
            bool underArrow = x >= 343 && x < 355 && y >= 182 && y < 198;
            strayMoved += !underArrow && IndexAt(moved, x, y) != p;
        }
    }
    EXPECT_EQ(differentKeys, 0);
    EXPECT_GT(differentCentre, 0);
    EXPECT_EQ(strayMoved, 0);
}

TEST(Hotspots, StopErasesAndReturnsToTheMenuBar) {
    TempDir dir;
    dir.Write("one.scr", FillScreen(4) + "y\x1eSTOP\r\n");
    dir.Write("kalder.cfg", "one.scr\r\n");
    RunResult r = RunPlayer(dir, "key Enter\nsnap menu.png\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage menu = Snapshot(dir, "menu.png");
    EXPECT_EQ(IndexAt(menu, 320, 100), 0);   // erased
    EXPECT_EQ(IndexAt(menu, 0, 349), 15);    // the menu bar's frame
}

// --- Typed answers -----------------------------------------------------------

// q.scr asks at (320, 100) for at most `length` characters and branches to
// t2.scr on `expected`; returns what the answer led to (8: nothing).
int Answered(const std::string& groups, const std::string& typed) {
    return Chosen(groups, "type " + typed + "\nkey Enter\n");
}

std::string Group(const std::string& expected, const std::string& target, int x = 320, int length = 20) {
    return "Yi" + std::to_string(x) + " 100 " + std::to_string(length) + " " + expected + "\r\nDEFAULT\r\n" + target +
           "\r\n";
}

TEST(TypedAnswers, BranchOnAnUpperCaseSubstring) {
    const struct {
        std::string groups, typed;
        int chosen;
    } cases[] = {
        {Group("CAT", "t2.scr"), "CAT", 2},
        {Group("CAT", "t2.scr"), "BOBCAT", 2},
        {Group("CAT", "t2.scr"), "CATS", 2},
        {Group("CAT", "t2.scr"), "cat", 2},
        {Group("CAT", "t2.scr"), "DOG", 8},
        {Group("Cat", "t2.scr"), "Cat", 8},  // the answer is upper case
        // The second group compares without asking; the last match wins.
        {Group("DOG", "t3.scr") + Group("CAT", "t2.scr"), "CAT", 2},
        {Group("CA", "t3.scr") + Group("CAT", "t2.scr"), "CAT", 2},
        {Group("CAT", "t2.scr") + Group("CA", "t3.scr"), "CAT", 3},
        // No more than maxLength characters...
        {Group("ABC", "t2.scr", 320, 3) + Group("ABCD", "t3.scr", 320, 3), "ABCDE", 2},
        // ... and none past the screen's left edge (8 pixels a character).
        {Group("WW", "t2.scr", 10) + Group("WWW", "t3.scr", 10), "WWWWW", 2},
        {Group("WW", "t2.scr", 630) + Group("WWW", "t3.scr", 630), "WWWWW", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Answered(c.groups, c.typed), c.chosen) << c.groups << c.typed;
}

TEST(TypedAnswers, TheScreenUnderTheAnswerStaysIntact) {
    TempDir dir;
    std::string picture = FillScreen(1) + "O14\r\nL0 100 639 100\r\nL320 0 320 349\r\n";
    dir.Write("q.scr", picture + "O15\r\n" + Group("XYZ", "t2.scr"));
    RunResult r = RunPlayer(dir, "snap before.png\nkey W\nsnap w.png\nkey I\nsnap wi.png\nkey Backspace\nsnap w2.png\n"
                                 "key Backspace\nsnap empty.png\nkey Enter\nkey Esc\n",
                            {"q.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage before = Snapshot(dir, "before.png"), empty = Snapshot(dir, "empty.png");
    PngImage w = Snapshot(dir, "w.png"), w2 = Snapshot(dir, "w2.png"), wi = Snapshot(dir, "wi.png");
    int changedEmpty = 0, changedW = 0, wiAgain = 0, outside = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            changedEmpty += IndexAt(empty, x, y) != IndexAt(before, x, y);
            changedW += IndexAt(w, x, y) != IndexAt(before, x, y);
            wiAgain += IndexAt(w2, x, y) != IndexAt(w, x, y);
            bool nearText = x >= 300 && x <= 340 && y >= 90 && y <= 110;
            outside += !nearText && IndexAt(wi, x, y) != IndexAt(before, x, y);
        }
    }
    EXPECT_GT(changedW, 0);        // the W was drawn
    EXPECT_EQ(wiAgain, 0);         // back to W: the I left nothing
    EXPECT_EQ(changedEmpty, 0);    // back to nothing: the screen as it was
    EXPECT_EQ(outside, 0);
}

}  // namespace

// The tour's contents, buttons and quiz: keys, clicks and the Enter key
// hotspot lead to their screens, the typed answer picks the screen that
// follows, and a wrong answer can try again or be told. A chain that ends
// on a screen without buttons leaves the bar's Next and Back counting from
// the list's screen.
namespace {

std::string DemoFile(const std::string& name) {
    std::ifstream in(std::string(KALDER_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The same picture above the menu bar, which only the list draws.
bool SameAboveTheBar(const PngImage& a, const PngImage& b) {
    if (a.width != b.width || a.height != b.height) return false;
    const size_t above = static_cast<size_t>(a.width) * static_cast<size_t>(a.height - 20);
    return std::equal(a.indices.begin(), a.indices.begin() + static_cast<std::ptrdiff_t>(above), b.indices.begin());
}

TEST(DemoContents, ButtonsAndTheQuizLeadToTheirScreens) {
    TempDir dir;
    for (const char* name : {"contents.scr", "drawing.scr", "buttons.scr", "byday.scr", "bynight.scr", "quiz.scr",
                             "right.scr", "wrong.scr", "answer.scr", "SUNSET.GIF", "NIGHT.PCX", "BIG20.KGL",
                             "BOLD13.KGL"}) {
        const std::string bytes = DemoFile(name);
        ASSERT_FALSE(bytes.empty()) << name;
        dir.Write(name, bytes);
    }
    // Each screen on its own, as the reference; the ones with buttons are
    // left by one of them.
    const struct {
        const char* name;
        const char* leave;
    } references[] = {{"contents", "key n\n"}, {"buttons", "key d\n"}, {"wrong", "key m\n"},
                      {"drawing", ""},         {"byday", ""},          {"bynight", ""},
                      {"right", ""},           {"answer", ""}};
    for (const auto& ref : references) {
        const std::string name = ref.name;
        RunResult r = RunPlayer(dir, "wait 500\nsnap " + name + ".png\n" + ref.leave + "wait 500\nkey Esc\n",
                                {name + ".scr"});
        ASSERT_EQ(r.exitCode, 0) << name << r.err;
    }
    dir.Write("kalder.cfg", "contents.scr\r\nquiz.scr\r\n");
    RunResult r = RunPlayer(dir,
                            "wait 500\nsnap 1.png\n"
                            "key b\nwait 500\nsnap 2.png\nkey d\nwait 500\nsnap 3.png\n"    // by key: buttons, day
                            "key n\nwait 500\ntype lamp\nkey Enter\nwait 500\nsnap 4.png\n"  // Next: the quiz
                            "key b\nwait 500\nmouse 400 86\nclick left\nwait 500\n"          // Back, click: buttons
                            "mouse 440 190\nclick left\nwait 500\nsnap 5.png\n"               // click: night
                            "key n\nwait 500\ntype oil\nkey Enter\nwait 500\nsnap 6.png\n"   // a wrong answer
                            "key m\nwait 500\nsnap 7.png\n"                                   // tell me
                            "key n\nwait 500\ntype the light\nkey Enter\nwait 500\nsnap 8.png\n"
                            "key b\nwait 500\nkey Enter\nwait 500\nsnap 9.png\nkey Esc\nkey y\n",
                            {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const struct {
        const char* shot;
        const char* screen;
    } seen[] = {{"1", "contents"}, {"2", "buttons"}, {"3", "byday"}, {"4", "right"}, {"5", "bynight"},
                {"6", "wrong"},    {"7", "answer"},  {"8", "right"}, {"9", "drawing"}};
    for (const auto& s : seen) {
        EXPECT_TRUE(SameAboveTheBar(Snapshot(dir, std::string(s.shot) + ".png"),
                                    Snapshot(dir, std::string(s.screen) + ".png")))
            << "snapshot " << s.shot << " is not the screen " << s.screen;
    }
}

}  // namespace
