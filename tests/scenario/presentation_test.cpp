// The player's start-up, screen list, single-screen mode, resume file and
// closing banner, seen from outside: a fixture folder, a script, snapshots.
#include <gtest/gtest.h>

#include "scenario/player_scenario.h"

namespace {

constexpr int kSkipWaitExit = 0;

std::string ThreeScreenList() {
    // Blank lines between names are skipped; numbering has no gaps.
    return "one.scr\r\n\r\n\r\ntwo.scr\r\n\r\nthree.scr\r\n";
}

// The three colours differ from each other and from the empty screen's 0, so one pixel tells which
// screen a snapshot caught.
void WriteThreeScreens(const TempDir& dir) {
    dir.Write("one.scr", FillScreen(1));
    dir.Write("two.scr", FillScreen(2));
    dir.Write("three.scr", FillScreen(4));
}

}  // namespace

// Each "key n" steps one screen forward, and Esc followed by y quits the list. The resume file
// then holds the number of the screen quit on, counted from 1 over the names and not over the
// lines of the list.
TEST(Presentation, ShowsTheListedScreensInOrderAndWritesTheResumeFile) {
    TempDir dir;
    WriteThreeScreens(dir);
    dir.Write("kalder.cfg", ThreeScreenList());
    RunResult r = RunPlayer(dir, "snap 1.png\nkey n\nsnap 2.png\nkey n\nsnap 3.png\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(IndexAt(Snapshot(dir, "1.png"), 320, 175), 1);
    EXPECT_EQ(IndexAt(Snapshot(dir, "2.png"), 320, 175), 2);
    EXPECT_EQ(IndexAt(Snapshot(dir, "3.png"), 320, 175), 4);
    EXPECT_EQ(dir.Read("resume"), "3\r\n");
    EXPECT_NE(r.out.find("KALDER"), std::string::npos) << r.out;
}

// One step forward and then a quit: the number written is that of the current screen, 2, not the
// length of the list.
TEST(Presentation, QuittingOnTheSecondScreenResumesThere) {
    TempDir dir;
    WriteThreeScreens(dir);
    dir.Write("kalder.cfg", ThreeScreenList());
    RunResult r = RunPlayer(dir, "key n\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("resume"), "2\r\n");
}

TEST(Presentation, ALongLineNamesItsFirstTwelveCharacters) {
    TempDir dir;
    dir.Write("abcdefgh.scr", FillScreen(5));   // 12 characters
    // The first twelve characters are exactly "abcdefgh.scr"; taken whole, the line would name a
    // file that does not exist. It also ends in a bare line feed, unlike the other lists here.
    dir.Write("show.cfg", "abcdefgh.scr-and-more\n");
    RunResult r = RunPlayer(dir, "snap s.png\nkey Esc\nkey y\n", {"show.cfg"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(IndexAt(Snapshot(dir, "s.png"), 10, 10), 5);
}

// The colour shows which way the argument was taken: 3 is reached through a list naming
// listed.scr, 6 by playing the argument itself as a screen.
TEST(Presentation, CommandLineDecidesBetweenListAndScreen) {
    struct Case {
        const char* arg;
        const char* listFile;     // written with one screen, colour 3
        const char* screenFile;   // written as a screen of colour 6
        int expectedColor;
    };
    const Case cases[] = {
        {"x.cfg", "x.cfg", nullptr, 3},                       // case ignored
        {"LIST.Cfg", "LIST.Cfg", nullptr, 3},
        {"SHOW.CFG.BAK", "SHOW.CFG.BAK", nullptr, 3},         // ".CFG" anywhere after the first character
        {".CFG", nullptr, ".CFG", 6},                         // at position 1: a screen file
        {"plain.scr", nullptr, "plain.scr", 6},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("listed.scr", FillScreen(3));
        if (c.listFile) dir.Write(c.listFile, "listed.scr\r\n");
        if (c.screenFile) dir.Write(c.screenFile, FillScreen(6));
        // One script serves both ways: a single screen is left by Esc alone, a list also needs the
        // y.
        RunResult r = RunPlayer(dir, "snap s.png\nkey Esc\nkey y\n", {c.arg});
        ASSERT_EQ(r.exitCode, 0) << c.arg << ": " << r.err;
        EXPECT_EQ(IndexAt(Snapshot(dir, "s.png"), 100, 100), c.expectedColor) << c.arg;
        // A resume file belongs to list runs, so it must be empty or absent exactly when the case
        // wrote no list.
        EXPECT_EQ(dir.Read("resume").empty(), c.listFile == nullptr) << c.arg;
    }
}

TEST(Presentation, NoUsableListEndsAtOnceWithTheBanner) {
    // The last list is an end-of-file byte before a screen's name.
    const char* lists[] = {"", "\r\n", "\n\n\r\n", ("\x1A" "one.scr\r\n")};
    // The script is empty, so a player that stopped to wait for a key would end with status 3.
    // Status 0 shows that it ended by itself.
    for (const char* list : lists) {
        TempDir dir;
        dir.Write("kalder.cfg", list);
        RunResult r = RunPlayer(dir, "", {});
        EXPECT_EQ(r.exitCode, 0) << list << r.err;
        EXPECT_NE(r.out.find("KALDER"), std::string::npos);
        EXPECT_EQ(dir.Read("resume"), "");
    }
}

// Nothing to show is a failure the viewer hears of: one line on standard
// error and status 1, after the banner as before.
TEST(Presentation, AMissingListIsSaidAndEndsWithStatus1) {
    TempDir dir;
    RunResult r = RunPlayer(dir, "", {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "kalder: no screen list: kalder.cfg not found in " + dir.path() + "\n");
    EXPECT_NE(r.out.find("KALDER"), std::string::npos);
    EXPECT_EQ(dir.Read("resume"), "");

    // A list named on the command line fails with the same message as the default kalder.cfg,
    // under its own name.
    r = RunPlayer(dir, "", {"show.cfg"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "kalder: no screen list: show.cfg not found in " + dir.path() + "\n");
}

TEST(SingleScreen, WaitsForAKeyUnlessTheScreenSkipsTheWait) {
    TempDir dir;
    dir.Write("wait.scr", FillScreen(2));
    dir.Write("nowait.scr", FillScreen(2) + "u\r\n");

    // No key in the script: a waiting player is given up on (status 3).
    EXPECT_EQ(RunPlayer(dir, "", {"wait.scr"}).exitCode, 3);
    EXPECT_EQ(RunPlayer(dir, "key x\n", {"wait.scr"}).exitCode, 0);
    EXPECT_EQ(RunPlayer(dir, "click left\n", {"wait.scr"}).exitCode, 0);
    // The trailing "u" command is the sole difference from wait.scr apart from the colour, and it
    // lets the run end with no input.
    EXPECT_EQ(RunPlayer(dir, "", {"nowait.scr"}).exitCode, kSkipWaitExit);
}

TEST(SingleScreen, AJumpToAnotherScreenEndsWithoutWaiting) {
    TempDir dir;
    // There is no "u" in either screen and no key in the script, so status 0 means the jump itself
    // ended the run without a wait.
    dir.Write("first.scr", FillScreen(2) + "Jsecond.scr\r\n");
    dir.Write("second.scr", FillScreen(9));
    RunResult r = RunPlayer(dir, "", {"first.scr"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(SingleScreen, AMissingScreenStillWaitsOnAnErasedScreen) {
    TempDir dir;
    RunResult r = RunPlayer(dir, "snap s.png\nkey Enter\n", {"nothere.scr"});
    // Status 1 reports the missing file. A run left waiting would give 3, so the Enter in the
    // script was needed and was taken.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "kalder: screen file nothere.scr not found in " + dir.path() + "\n");
    PngImage s = Snapshot(dir, "s.png");
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(IndexAt(s, 320, 175), 0);
}

TEST(Shutdown, QuietExitLeavesNoBanner) {
    TempDir dir;
    // Both screens end with "u" so that neither needs a key; the "A" line is what silences the
    // banner.
    dir.Write("quiet.scr", FillScreen(2) + "A\r\nu\r\n");
    dir.Write("loud.scr", FillScreen(2) + "u\r\n");
    RunResult quiet = RunPlayer(dir, "", {"quiet.scr"});
    RunResult loud = RunPlayer(dir, "", {"loud.scr"});
    ASSERT_EQ(quiet.exitCode, 0);
    ASSERT_EQ(loud.exitCode, 0);
    EXPECT_EQ(quiet.out, "");
    // The banner: seven lines at column 14 from row 6, the box in UTF-8.
    std::vector<std::string> lines;
    for (size_t at = 0; at < loud.out.size();) {
        size_t nl = loud.out.find('\n', at);
        lines.push_back(loud.out.substr(at, nl - at));
        at = nl + 1;
    }
    // Five empty rows above the box plus its seven lines make twelve.
    ASSERT_EQ(lines.size(), 12u) << loud.out;
    for (int row = 0; row < 5; ++row) EXPECT_EQ(lines[static_cast<size_t>(row)], "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // 13 blanks put the corner in column 14.
    EXPECT_EQ(lines[5].rfind(std::string(13, ' ') + "╔═", 0), 0u) << lines[5];
    EXPECT_NE(lines[11].find("═╝"), std::string::npos);
}

TEST(StartUp, TheFirstModeFollowsTheAdapter) {
    struct Case { const char* adapter; int width, height; };
    const Case cases[] = {
        {"svga", 640, 350}, {"ega", 640, 350}, {"cga", 640, 200}, {"hercules", 720, 348},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The line ends far outside each of the modes tested and runs at 45 degrees, so (5, 5)
        // lies on it whatever the screen size.
        dir.Write("s.scr", "O15\r\nL0 0 2000 2000\r\n");
        RunResult r = RunPlayer(dir, "snap s.png\nkey Esc\n", {"s.scr"}, {"--adapter", c.adapter});
        ASSERT_EQ(r.exitCode, 0) << c.adapter << r.err;
        PngImage s = Snapshot(dir, "s.png");
        EXPECT_EQ(s.width, c.width) << c.adapter;
        EXPECT_EQ(s.height, c.height) << c.adapter;
        // The index itself is not compared with 15, since a two-colour mode has no such index; the
        // palette entry it leads to must be white.
        EXPECT_NE(IndexAt(s, 5, 5), 0) << c.adapter;   // the diagonal drawn in white
        EXPECT_EQ(s.palette[IndexAt(s, 5, 5)], (Rgb888{255, 255, 255})) << c.adapter;
    }
}

TEST(Presentation, OnlyTheFirst132Of140NamesAreShown) {
    TempDir dir;
    std::string list;
    for (int i = 1; i <= 140; ++i) {
        std::string name = "s" + std::to_string(i) + ".scr";
        list += name + "\r\n";
        // Neighbouring screens differ in colour: screen 132 is 132 % 16 = 4, and screen 133 would
        // be 5, so one step too many would show.
        dir.Write(name, FillScreen(i % 16));
    }
    dir.Write("kalder.cfg", list);
    // 131 steps forward reach screen 132; one more step would show screen
    // 133 if it had been read.
    std::string script;
    for (int i = 0; i < 131; ++i) script += "key n\n";
    // The extra "key n" on the last screen must change nothing, which is why both snapshots expect
    // the same colour. This run quits with q and y in place of Esc and y.
    script += "snap last.png\nkey n\nsnap after.png\nkey q\nkey y\n";
    RunResult r = RunPlayer(dir, script, {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(IndexAt(Snapshot(dir, "last.png"), 320, 175), 132 % 16);
    EXPECT_EQ(IndexAt(Snapshot(dir, "after.png"), 320, 175), 132 % 16);
    EXPECT_EQ(dir.Read("resume"), "132\r\n");
}

TEST(Scrambling, AScrambledScreenPlaysLikeItsPlainTwinPixelForPixel) {
    TempDir dir;
    const std::string plain =
        " a scrambled screen starts with a blank\r\n"
        "O12\r\nT3\r\nC320 175 100\r\nO9\r\nF320 175\r\nO14\r\nd0 10 639 10 $F00F\r\n"
        "B320 175 150 60 350 10\r\nO2\r\nRB20 20 619 329\r\n";
    dir.Write("plain.scr", plain);
    RunResult tool = RunProgram(BinPath("kalder-scramble"), {dir.File("plain.scr"), dir.File("secret.scr")});
    ASSERT_EQ(tool.exitCode, 0) << tool.err;
    // Without this check a tool that merely copied its input would pass the comparison of the two
    // images below.
    ASSERT_NE(dir.Read("secret.scr"), plain);
    ASSERT_EQ(dir.Read("secret.scr")[0], '\xD1');

    // The two files are played in separate runs with the same steps, so a difference between the
    // snapshots can come only from the screen file.
    ASSERT_EQ(RunPlayer(dir, "snap plain.png\nkey Esc\n", {"plain.scr"}).exitCode, 0);
    ASSERT_EQ(RunPlayer(dir, "snap secret.png\nkey Esc\n", {"secret.scr"}).exitCode, 0);
    PngImage a = Snapshot(dir, "plain.png"), b = Snapshot(dir, "secret.png");
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_EQ(a.palette, b.palette);
    // Two empty screens would also be equal. The centre of the circle is where "F320 175" fills
    // after "O9", so a 9 there proves the commands ran.
    EXPECT_EQ(IndexAt(a, 320, 175), 9);   // the drawing really happened
}
